#pragma once

#include <functional>
#include <vector>

#include "core/Zavolo.h"
#include "engine/math/Geometry.h"

namespace engine {
class CheckBox;
class Text;
}  // namespace engine

namespace zavolo {

// A row of tabs, each a check box with its label, of which one is chosen at a time. Tapping a box or its label
// chooses that tab, also when it is chosen already; the chosen box is ticked and its label takes the chosen colour,
// the others are cleared and take the normal one. A tab's key is its place in the row, which its box also carries
// as its tag. The boxes and labels belong to the screen's tree; the bar only binds them. GL thread only.
class TabBar {
public:
    struct Colours {
        Color normal;
        Color chosen;
    };

    explicit TabBar(Colours colours) : m_colours(colours) {}

    // Adds the next tab; its key is the number of tabs before it. A label is optional.
    int addTab(CheckBox* box, Text* label);
    // Heard after each choice, with the chosen key.
    void onChoose(std::function<void(int key)> handler) { m_onChoose = std::move(handler); }

    // Chooses the tab as a tap on its box would; a key outside the row is ignored.
    void choose(int key);
    // The chosen key, -1 before the first choice.
    int chosen() const { return m_chosen; }
    int count() const { return static_cast<int>(m_tabs.size()); }
    CheckBox* box(int key) const;
    Text* label(int key) const;

private:
    struct Tab {
        CheckBox* box;
        Text* label;
    };

    Colours m_colours;
    std::vector<Tab> m_tabs;
    int m_chosen = -1;
    std::function<void(int)> m_onChoose;
};

}  // namespace zavolo
