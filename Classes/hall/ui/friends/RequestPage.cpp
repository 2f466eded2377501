/*
 * Builds the page for writing a request, reads the words back within the byte limit and shows the
 * prompt after sending. Nothing is kept between calls: the field that the build step returns is
 * what the reading step takes, and the caller's two callbacks move into the bar's words.
 */
#include "hall/ui/friends/RequestPage.h"

#include "core/Languages.h"
#include "core/util/Format.h"
#include "core/util/Util.h"
#include "core/view/MenuItemWord.h"
#include "core/view/TopBar.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/data/UserData.h"
#include "hall/ui/friends/ApplyAddPromptLayer.h"

namespace zavolo {
namespace {

// Handed to the prompt, which shows no picture.
constexpr const char* kPromptIcon = "res/common/clubitem/CLUB-6@2x.png";
// Lifts the prompt above the page's content, which is added without an order of its own.
constexpr int kPromptZ = 100;

}  // namespace

TextField* RequestPage::build(Node& page, const std::string& title, std::function<void()> cancel,
                              std::function<void()> send) {
    Node* root = loadLayout(kLayout);
    if (!root)
        return nullptr;
    page.addChild(root);

    auto* field = child<TextField>(root, "editVerification");
    if (field)
        field->setString(formatText("%s%s", text("VerifyClubMessage"), UserData::getInstance()->getUserName()));
    if (auto* prompt = child<Text>(root, "tfPrompt"))
        prompt->setString(text("FriendsRequest"));
    if (Node* bar = child<Node>(root, "imgTopBack")) {
        TopBar top(*bar, TopBar::kSocialNames);
        top.setTitle(title);
        MenuItemWord* cancelWord = top.addBackWord(std::move(cancel), text("Cancel"));
        // Only the horizontal place is changed; the height stays as the bar set it.
        cancelWord->setPosition(kCancelX, cancelWord->position().y);
        top.addActionWord(text("Send"), std::move(send));
    }
    return field;
}

std::string RequestPage::words(const TextField* field) {
    // A null field reads as empty text. The limit counts bytes, not characters: of 31 characters
    // of three bytes each, 93 in all, 30 remain.
    return Util::getStrWithCountLimit(field ? field->string() : "", kMostTextBytes);
}

void RequestPage::showSent(Node& page, const std::string& name, const std::string& prompt,
                           std::function<void()> onClose) {
    ApplyAddPromptLayer* sent = ApplyAddPromptLayer::create();
    if (!sent)
        return;
    sent->initPromptInfo(kPromptIcon, name.c_str(), prompt.c_str());
    sent->addPromptCloseHandle(std::move(onClose));
    page.addChild(sent, kPromptZ);
}

}  // namespace zavolo
