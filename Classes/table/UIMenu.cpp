/*
 * Opens and closes a five-entry menu and passes each pick on to a callback. Creation goes through
 * initRootNode, which calls ownInit straight away so that the entries are set up before the table
 * first opens the menu. The root layout's visibility is the only record of whether the menu is
 * open: actionShow reads it to tell opening from closing. The MenuButton values index the buttons
 * and the callbacks alike.
 */
#include "table/UIMenu.h"

#include <memory>
#include <string>

#include "core/Languages.h"
#include "core/util/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace zavolo {

UIMenu* UIMenu::create(Layout* layout) {
    if (!layout)
        return nullptr;
    auto* menu = make<UIMenu>();
    if (!menu)
        return nullptr;
    menu->initRootNode(layout);
    return menu;
}

UIMenu::~UIMenu() {
    for (auto& callback : m_callbacks)
        callback = nullptr;
}

void UIMenu::initRootNode(Layout* layout) {
    UIBase::initRootNode(layout);
    ownInit();
}

void UIMenu::delayInit() {
    Layout* root = getRootLayout();
    if (!root)
        return;
    root->onClick([this] { hidden(); });
    m_content = child<Layout>(root, "ly_content");
    Layout* content = m_content;
    for (int i = 0; i < kButtonCount; ++i) {
        Button* button = child<Button>(content, formatText("btn_menu_%d", i + 1));
        m_buttons[i] = button;
        if (!button)
            continue;
        button->setTitleText(Languages::getInstance()->getStringForKey(formatText("GameMenu%d", i + 1)));
        // The menu is hidden before the callback runs, so a callback finds it closed. The callback
        // is looked up at the click, so it may be set after this point.
        button->onClick([this, i] {
            getRootLayout()->setVisible(false);
            if (m_callbacks[i])
                m_callbacks[i]();
        });
    }
    for (int i = 0; i < kButtonCount - 1; ++i)
        m_splits[i] = child<ImageView>(content, formatText("img_split_%d", i + 1));
    root->setVisible(false);
}

void UIMenu::actionShow(void* data) {
    // Taken over before the early return below, so the flags are freed even when this call only
    // closes the menu. Null flags leave the entries enabled as they were.
    const std::unique_ptr<MenuShowFlags> flags(static_cast<MenuShowFlags*>(data));
    Layout* root = getRootLayout();
    if (root->isVisible()) {
        actionHidden();
        return;
    }
    if (flags) {
        // Leaving and standing up wait while a paused hand holds the player; each opening decides anew, so that a
        // pause that ended after the player stood up cannot leave the exit disabled.
        const bool heldByPause = flags->handInProgress && flags->paused;
        setMenuButtonEnabled(Stand, flags->seated && !heldByPause);
        setMenuButtonEnabled(BuyScore, flags->seated);
        setMenuButtonEnabled(ExitGame, !heldByPause);
    }
    root->setVisible(true);
    actionFinished();
}

void UIMenu::actionHidden() {
    getRootLayout()->setVisible(false);
    actionFinished();
}

void UIMenu::setMenuButtonEnabled(int button, bool enabled) {
    if (Button* entry = getMenuButton(button))
        entry->setEnabled(enabled);
}

Button* UIMenu::getMenuButton(int button) const {
    return button >= 0 && button < kButtonCount ? m_buttons[button] : nullptr;
}

void UIMenu::hideHostSetting() {
    if (!m_buttons[HostSetting] || !m_buttons[HostSetting]->isVisible())
        return;
    // Measured before anything moves: once entry 2 has taken entry 1's place the difference would
    // be zero. The visibility check above keeps a second call from shrinking the card again.
    const float step = m_buttons[1] && m_buttons[2] ? m_buttons[1]->position().y - m_buttons[2]->position().y : 0;
    if (Button* host = m_buttons[HostSetting]) {
        host->setEnabled(false);
        host->setVisible(false);
    }
    if (m_splits[0])
        m_splits[0]->setVisible(false);
    // From the bottom up, so that each entry takes its upper neighbour's old place.
    for (int i = kButtonCount - 2; i >= 1; --i) {
        if (m_splits[i] && m_splits[i - 1])
            m_splits[i]->setPosition(m_splits[i - 1]->position());
    }
    for (int i = kButtonCount - 1; i >= 2; --i) {
        if (m_buttons[i] && m_buttons[i - 1])
            m_buttons[i]->setPosition(m_buttons[i - 1]->position());
    }
    // The card loses the height of one entry; its top edge stays under the menu button.
    if (m_content && step > 0) {
        // The children drop by as much as the card shrinks, which keeps their distance from its
        // top. With a height of 500 and a step of 80, an entry at 420 goes to 340 in a card of
        // 420, still 80 below the top.
        const Size size = m_content->contentSize();
        m_content->setContentSize({size.width, size.height - step});
        for (const RefPtr<Node>& entry : m_content->children())
            entry->setPosition(entry->position().x, entry->position().y - step);
    }
}

}  // namespace zavolo
