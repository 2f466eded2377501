/*
 * Fetches words and fills text widgets for the table's panels.
 */
#include "table/panels/PanelText.h"

#include "core/Languages.h"
#include "core/util/Format.h"
#include "core/util/Util.h"
#include "engine/ui/Text.h"
#include "table/panels/PanelColors.h"

namespace zavolo::panel_text {

std::string word(const char* key) {
    return Languages::getInstance()->getStringForKey(key);
}

// Measures with the widget's own font and size, so both must be set before this call.
void showWithin(Text& text, const std::string& value, float width) {
    text.setString(Util::getStrWithWidthLimit(value, text.fontName(), text.fontSize(), width));
}

// Zero takes the second branch, so it has no plus sign and gets kLoss.
void showResult(Text& text, int amount) {
    if (amount > 0) {
        text.setString(formatText("+%d", amount));
        text.setTextColor(panel_colors::kWin);
    } else {
        text.setString(formatText("%d", amount));
        text.setTextColor(panel_colors::kLoss);
    }
}

}  // namespace zavolo::panel_text
