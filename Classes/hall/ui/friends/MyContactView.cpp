/*
 * Sets up a page of three entries to other screens, with club sections below that arrive later
 * from the network. Each badge is drawn once from the count already held and again on its
 * notification. The two club lists share one handler, which appends a section and remembers its
 * rows by club id.
 */
#include "hall/ui/friends/MyContactView.h"

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/view/RedSign.h"
#include "core/view/RowTapGuard.h"
#include "core/view/TopBar.h"
#include "core/view/ViewManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/data/ReceivedRecords.h"
#include "hall/data/clubs/ClubDataManager.h"
#include "hall/data/clubs/ClubMessages.h"
#include "hall/data/friends/ContactsDataManager.h"
#include "hall/ui/club/RecommendClubItem.h"
#include "protocol/hall/SendHallMsg.h"

namespace zavolo {
namespace {

namespace note = notification;

constexpr float kSeconds = 0.35F;

}  // namespace

MyContactView* MyContactView::create() {
    return make<MyContactView>();
}

MyContactView::~MyContactView() = default;

bool MyContactView::init() {
    if (!Layer::init())
        return false;
    m_root = loadLayout(kLayout);
    if (!m_root)
        return false;
    addChild(m_root);
    m_list = child<ListView>(m_root, "friendList");
    // Only the list is required; a missing entry or title bar is skipped and the rest of the page
    // still works.
    if (!m_list)
        return false;
    m_list->setScrollBarEnabled(false);

    bindEntry("btnAddFriendBack", "btnAddFriend", "tfAddFriend", "AddFriend", "AddFriendView");
    bindEntry("btnFriendBack", "btnFriend", "tfFriend", "MyFriend", "FriendsLayer");
    bindEntry("btnClubBack", "btnClub", "tfClub", "ContactsClub", "MyClubView");
    m_friendSign = RedSign::create(child<Widget>(m_root, "btnFriend"));
    m_clubSign = RedSign::create(child<Widget>(m_root, "btnClub"));
    onNewFriendNewMsgBack();
    onClubNewMsgBack();
    if (Node* bar = child<Node>(m_root, "imgTopBack"))
        TopBar(*bar, TopBar::kSocialNames).setTitle(text("ContactsTitle"));

    observe(note::kFriendNewMsgUpdate, [this] { onNewFriendNewMsgBack(); });
    observe(note::kClubNewMsgUpdate, [this] { onClubNewMsgBack(); });
    // The two sections have no fixed order: whichever list is announced first stands above the
    // other.
    observe(note::kClubOfficialUpdate,
            [this](const Payload& payload) { addSection(note::kClubOfficialUpdate, "ClubOfficialClub", payload); });
    observe(note::kClubRecommendUpdate,
            [this](const Payload& payload) { addSection(note::kClubRecommendUpdate, "ClubFeatured", payload); });
    // The requests go out last, once the observers that take their answers are in place.
    SendHallMsg::sendClubRecommendReq();
    SendHallMsg::sendRedSignReq();
    return true;
}

// An entry is a row with a picture button and a word in it; the row and the picture open the same screen.
void MyContactView::bindEntry(const char* ground, const char* button, const char* word, const char* textKey,
                              const char* view) {
    auto* row = child<Button>(m_root, ground);
    if (!row)
        return;
    // The lambda keeps the pointer, not a copy of the name, so view must outlive the buttons; the
    // callers in init pass string literals.
    const auto open = [view] { ViewManager::getInstance()->GotoView(view, ViewManager::Default, kSeconds); };
    row->onClick(open);
    if (auto* picture = child<Button>(row, button)) {
        picture->onClick(open);
        // The picture lies inside the row and both have the same handler. Swallowing the touch
        // keeps one tap on the picture from reaching the row too and opening the screen twice.
        picture->setSwallowTouches(true);
    }
    if (auto* label = child<Text>(row, word))
        label->setString(text(textKey));
}

void MyContactView::onNewFriendNewMsgBack() {
    if (m_friendSign)
        m_friendSign->setMsgCount(ContactsDataManager::getInstance()->getFriendNewMsgCount());
}

void MyContactView::onClubNewMsgBack() {
    if (m_clubSign)
        m_clubSign->setMsgCount(ClubDataManager::getInstance()->getClubNewMsgCount());
}

// Each list comes once: its header, and its clubs in the order received, at the end of the list.
void MyContactView::addSection(std::string_view notificationName, const char* textKey, const Payload& payload) {
    // Observing ends with the first announcement, so a second one under the same name cannot
    // append the section again; the other list's observer stays.
    stopObserving(notificationName);
    // A club present in both sections has a row in each, but try_emplace leaves the first one in
    // m_clubRows.
    for (RecommendClubItem* row :
         RecommendClubItem::appendSection(*m_list, text(textKey), payload, [this] { return getClickItemFlag(); }))
        m_clubRows.try_emplace(row->clubID(), row);
}

bool MyContactView::getClickItemFlag() const {
    return RowTapGuard::allowsTap(*m_list);
}

}  // namespace zavolo
