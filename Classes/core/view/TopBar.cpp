/*
 * Binds a screen's title and arrow and lays clickable words beside them. The words go into one
 * menu, made with the first of them, and adding a word ends in fitTitle(), which narrows the title
 * and then sets its text again. The unshortened title is kept in m_titleText, so a later fit
 * starts from the full text and not from one already cut.
 */
#include "core/view/TopBar.h"

#include <algorithm>

#include "core/Languages.h"
#include "core/util/Util.h"
#include "core/view/MenuItemWord.h"
#include "core/view/ViewManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Text.h"

namespace zavolo {
namespace {

constexpr int kOverBar = 100;
constexpr float kTitleGap = 16;

}  // namespace

void TopBar::goBack() {
    ViewManager::getInstance()->Back(ViewManager::Default, kBackSeconds);
}

TopBar::TopBar(Node& bar, Names names) : m_bar(bar), m_names(names), m_title(child<Text>(bar, names.title)) {}

void TopBar::setTitle(const std::string& title) {
    m_titleText = title;
    if (m_title)
        m_title->setString(Util::getStrFittingWidth(*m_title, title));
}

MenuItemWord* TopBar::addBackWord(std::function<void()> onBack, const std::string& word) {
    // The arrow takes a copy of the handler before the word takes it by move; the other order
    // would leave the arrow with an emptied one.
    if (auto* arrow = child<Button>(m_bar, m_names.back))
        arrow->onClick(onBack);
    m_backWord = addWord(word.empty() ? text("Back") : word, std::move(onBack), kBackWordName);
    m_backWord->setAnchor({0, 0.5F});
    m_backWord->setPosition(kBackWordX, m_backWord->position().y);
    fitTitle();
    return m_backWord;
}

MenuItemWord* TopBar::addActionWord(const std::string& word, std::function<void()> onAction) {
    m_actionWord = addWord(word, std::move(onAction), kActionWordName);
    m_actionWord->setAnchor({1, 0.5F});
    m_actionWord->setPosition(kActionWordX, m_actionWord->position().y);
    fitTitle();
    return m_actionWord;
}

MenuItemWord* TopBar::addWord(const std::string& word, std::function<void()> onClick, const char* name) {
    auto* item = MenuItemWord::create(word, [onClick = std::move(onClick)](MenuItem&) {
        if (onClick)
            onClick();
    });
    item->setName(name);
    item->setFontSizeObj(kWordFontSize);
    // The words stand level with the arrow, or with the title on a bar without one.
    const Node* level = findWidget(m_bar, m_names.back);
    if (!level)
        level = m_title;
    // Only the height counts here; the callers set x and read this y back.
    item->setPosition(0, level ? level->position().y : m_bar.contentSize().height / 2);
    menu().addChild(item);
    return item;
}

Menu& TopBar::menu() {
    if (!m_menu) {
        m_menu = make<Menu>();
        m_menu->setPosition(0, 0);
        m_bar.addChild(m_menu, kOverBar);
    }
    return *m_menu;
}

void TopBar::fitTitle() {
    if (!m_title)
        return;
    // With a bar 750 wide, a back word of 80 needs 74 + 80 + 16 = 170 and an action word of 100
    // needs 20 + 100 + 16 = 136. The larger, 170, is left free on both sides, which keeps the
    // title centred, 410 wide.
    const float width = m_bar.contentSize().width;
    float clearance = 0;
    if (m_backWord)
        clearance = std::max(clearance, kBackWordX + m_backWord->contentSize().width + kTitleGap);
    if (m_actionWord)
        clearance = std::max(clearance, width - kActionWordX + m_actionWord->contentSize().width + kTitleGap);
    m_title->setPosition(width / 2, m_title->position().y);
    m_title->setContentSize({width - 2 * clearance, m_title->contentSize().height});
    setTitle(m_titleText.empty() ? m_title->string() : m_titleText);
}

}  // namespace zavolo
