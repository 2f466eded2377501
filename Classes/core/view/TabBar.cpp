#include "core/view/TabBar.h"

#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"

namespace zavolo {

int TabBar::addTab(CheckBox* box, Text* label) {
    const int key = count();
    m_tabs.push_back({box, label});
    if (box) {
        box->setTag(key);
        box->onClick([this, key] { choose(key); });
    }
    if (label) {
        label->setTouchEnabled(true);
        label->onClick([this, key] { choose(key); });
    }
    return key;
}

void TabBar::choose(int key) {
    if (key < 0 || key >= count())
        return;
    for (const Tab& tab : m_tabs) {
        if (tab.box)
            tab.box->setSelected(false);
        if (tab.label)
            tab.label->setTextColor(m_colours.normal);
    }
    const Tab& tab = m_tabs[key];
    if (tab.box)
        tab.box->setSelected(true);
    if (tab.label)
        tab.label->setTextColor(m_colours.chosen);
    m_chosen = key;
    if (m_onChoose)
        m_onChoose(key);
}

CheckBox* TabBar::box(int key) const {
    return key >= 0 && key < count() ? m_tabs[key].box : nullptr;
}

Text* TabBar::label(int key) const {
    return key >= 0 && key < count() ? m_tabs[key].label : nullptr;
}

}  // namespace zavolo
