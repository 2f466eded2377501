#include "hall/ui/friends/PeopleList.h"

#include "core/view/TopBar.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"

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

}  // namespace zavolo
