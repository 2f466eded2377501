#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/Zavolo.h"

namespace engine {
class Button;
class Menu;
class Node;
class Text;
}  // namespace engine

namespace zavolo {

class MenuItemWord;

// The slate bar along the top of a full-screen view, as its layout drew it: the title in the middle, at the left the
// arrow with the word "Back" beside it, at the right an optional word for the screen's own action. It binds the
// bar's widgets by name (the two families of names that the screens' layouts use) and adds the words in a menu of
// their own; the bar, in the screen's tree, owns them all. The title stays on one line, clear of both words. GL
// thread only.
class TopBar {
public:
    struct Names {
        std::string_view title;
        std::string_view back;
    };
    // The account, hall and web screens: "txt_title" and "btn_back" in "img_top_bg".
    static constexpr Names kAccountNames{"txt_title", "btn_back"};
    // The chat, club, friend and notice screens: "tfTtile" and "btnBack" in "imgTopBack".
    static constexpr Names kSocialNames{"tfTtile", "btnBack"};

    static constexpr float kBackWordX = 74;
    static constexpr float kActionWordX = 730;
    static constexpr int kWordFontSize = 34;
    static constexpr float kBackSeconds = 0.35F;
    static constexpr const char* kBackWordName = "item_back";
    static constexpr const char* kActionWordName = "item_action";

    // Goes back one view, as the arrow and the word do unless a screen says otherwise.
    static void goBack();

    // Binds the title of `bar`; a bar without its title reports it and is not valid.
    explicit TopBar(Node& bar, Names names = kAccountNames);

    bool isValid() const { return m_title != nullptr; }
    Node& bar() const { return m_bar; }
    Text* title() const { return m_title; }

    // Shows `title`, ending in "..." when it does not fit.
    void setTitle(const std::string& title);
    // The arrow and the word `word` (by default the text of "Back") both run `onBack`, by default goBack().
    MenuItemWord* addBackWord(std::function<void()> onBack = goBack, const std::string& word = {});
    // The screen's action, as a word at the right.
    MenuItemWord* addActionWord(const std::string& word, std::function<void()> onAction);

private:
    MenuItemWord* addWord(const std::string& word, std::function<void()> onClick, const char* name);
    Menu& menu();
    // Keeps the title centred and clear of the words on both sides.
    void fitTitle();

    Node& m_bar;
    Names m_names;
    Text* m_title = nullptr;
    Menu* m_menu = nullptr;
    MenuItemWord* m_backWord = nullptr;
    MenuItemWord* m_actionWord = nullptr;
    std::string m_titleText;
};

}  // namespace zavolo
