/*
 * Puts the shared people layout on a screen and later switches the picture and words for an empty
 * list. No state is kept between the two: the second function finds its widgets by name anywhere
 * below the screen, so the layout must have been added first.
 */
#include "hall/ui/friends/PeopleList.h"

#include "core/view/TopBar.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace zavolo {

namespace {

constexpr const char* kLayout = "res/NewFriendLayer.csb";

}  // namespace

ListView* addPeopleList(Node& screen, const std::string& title) {
    Node* root = loadLayout(kLayout);
    if (!root)
        return nullptr;
    screen.addChild(root);
    auto* list = child<ListView>(root, "listNewFriend");
    Node* bar = child<Node>(root, "imgTopBack");
    if (!list || !bar)
        return nullptr;
    list->setScrollBarEnabled(false);

    TopBar top(*bar, TopBar::kSocialNames);
    top.setTitle(title);
    top.addBackWord();
    return list;
}

void showEmptyPeopleList(Node& screen, bool empty, const char* picture, const std::string& words) {
    if (auto* image = dynamic_cast<ImageView*>(screen.descendantByName("imgEmpty"))) {
        // The picture, like the words below, is set only when it is about to be seen; either
        // widget may be absent.
        if (empty)
            image->setPicture(picture);
        image->setVisible(empty);
    }
    if (auto* text = dynamic_cast<Text*>(screen.descendantByName("tfEmpty"))) {
        if (empty)
            text->setString(words);
        text->setVisible(empty);
    }
}

}  // namespace zavolo
