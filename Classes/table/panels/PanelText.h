#pragma once

#include <string>

#include "core/Zavolo.h"

namespace engine {
class Text;
}  // namespace engine

namespace zavolo {

// What the table's panels write in their texts: words of the player's language, and results, which read as a gain
// or a loss at a glance.
namespace panel_text {

// The text of `key` in the current language.
std::string word(const char* key);
// Sets `value`, cut short with "..." where it would run wider than `width`, in the text's own font.
void showWithin(Text& text, const std::string& value, float width);
// A result above 0 as "+120" in yellow; nothing or a loss as "0" or "-35" in red.
void showResult(Text& text, int amount);

}  // namespace panel_text
}  // namespace zavolo
