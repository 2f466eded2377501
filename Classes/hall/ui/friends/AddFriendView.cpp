/*
 * Sets up the friend-finding hub by binding each entry of the layout to its action: opening
 * another screen, inviting through the device, or searching by the typed key. The scroll view and
 * the title bar are required, while a missing search field or entry is passed over. The last step
 * of the setup asks the contacts store for the friend list.
 */
#include "hall/ui/friends/AddFriendView.h"

#include "core/Languages.h"
#include "core/util/Util.h"
#include "core/view/TopBar.h"
#include "core/view/ViewManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/data/friends/ContactsDataManager.h"
#include "platform/Invite.h"
#include "platform/SDKCenter.h"
#include "protocol/hall/SendHallMsg.h"

namespace zavolo {
namespace {

constexpr float kSeconds = 0.35F;
constexpr Color kPlaceholderColor{157, 157, 157, 255};

void open(const char* view) {
    ViewManager::getInstance()->GotoView(view, ViewManager::Default, kSeconds);
}

}  // namespace

AddFriendView* AddFriendView::create() {
    return make<AddFriendView>();
}

bool AddFriendView::init() {
    if (!ViewBase::init())
        return false;
    Node* root = loadLayout(kLayout);
    if (!root)
        return false;
    addChild(root);
    m_scroll = child<ScrollView>(root, "scrollAddFriend");
    Node* bar = child<Node>(root, "imgTopBack");
    if (!m_scroll || !bar)
        return false;
    m_scroll->setScrollBarEnabled(false);
    // The inner container is made as large as the view itself, which leaves no further content to
    // scroll to.
    m_scroll->setInnerContainerSize(m_scroll->contentSize());

    m_searchField = child<TextField>(m_scroll, "editSearchFriend");
    if (m_searchField) {
        m_searchField->setPlaceholder(text("FriendsSearch"));
        m_searchField->setPlaceholderColor(kPlaceholderColor);
    }
    if (auto* search = child<Button>(m_scroll, "btnSearch"))
        search->onClick([this] { onClickSearchFriend(); });
    bindEntry("btnAddPhoneFriend", "tfPhone", "FriendsAddFBFriends", [] { open("FaceBookFriendLayer"); });
    bindEntry("btnShareFriend", "tfShareTitle", "FriendsRecruitmentOrder",
              [] { SDKCenter::getInvite()->inviteFriendApp(); });
    bindEntry("btnContactMail", "tfContactMailTitle", "FriendsAddMailFriends", [] { open("ContactMailLayer"); });

    TopBar top(*bar, TopBar::kSocialNames);
    top.setTitle(text("FriendsAddfriends"));
    top.addBackWord();

    ContactsDataManager::getInstance()->sendFriendList();
    return true;
}

// Binds one button and its caption. Without the button nothing is bound; without the caption the
// button still works and only the text is left as it was.
void AddFriendView::bindEntry(const char* entry, const char* word, const char* textKey, std::function<void()> action) {
    auto* button = child<Button>(m_scroll, entry);
    if (!button)
        return;
    button->onClick(std::move(action));
    if (auto* label = child<Text>(button, word))
        label->setString(text(textKey));
}

// Any text counts, blanks too; the server decides what the key matches.
void AddFriendView::onClickSearchFriend() {
    // Copies the text before the other screen opens, so the request does not depend on the field
    // afterwards. A missing field counts as empty text, and then neither the screen nor the
    // request follows.
    const std::string key = m_searchField ? m_searchField->string() : "";
    if (key.empty())
        return;
    // The screen is opened before the request is sent, so an answer cannot come ahead of the call
    // that opens it.
    open("SearchFriendLayer");
    // The limit applies to the key that is sent; the text in the field is not changed.
    SendHallMsg::sendSearchFriendReq(Util::getStrWithCountLimit(key, kMostKeyBytes));
}

}  // namespace zavolo
