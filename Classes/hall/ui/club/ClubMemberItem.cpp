/*
 * Builds one row of a club's member list and turns taps on it into a profile visit or a removal
 * request. initWithInfo works out m_role first, because slides(), the delete button and doClick
 * all decide by it. A removal is only asked of the server here; the row itself is taken out of the
 * list by ClubMemberLayer when the confirmation comes.
 */
#include "hall/ui/club/ClubMemberItem.h"

#include "core/Languages.h"
#include "core/util/DateTime.h"
#include "core/view/ViewManager.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "hall/data/friends/friendLayerInfo.h"
#include "net/pictures/IconView.h"
#include "protocol/hall/SendHallMsg.h"

namespace zavolo {
namespace {

constexpr int kHeadZ = 4;
// Above kHeadZ, so the picture cannot cover the creator's mark.
constexpr int kCreatorMarkZ = 5;

}  // namespace

ClubMemberItem* ClubMemberItem::create(clubMemberItemInfo* info) {
    auto* row = new ClubMemberItem();
    if (!row->initWithInfo(info)) {
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

ClubMemberItem::~ClubMemberItem() = default;

bool ClubMemberItem::initWithInfo(clubMemberItemInfo* info) {
    if (!Layout::init() || !info)
        return false;
    m_info = info;
    const int userID = getFriendId();
    // Two independent bits: for a row of user 7 in a club created by 7, seen by 7, this gives 2 |
    // 1 = ViewerCreator; seen by user 9 it gives Creator. Plain Member means that the row is
    // neither the viewer's nor the creator's.
    m_role = static_cast<Role>((UserData::getInstance()->isSelf(userID) ? Viewer : Member) |
                               (userID == info->m_createrID ? Creator : Member));

    m_root = loadLayout(kLayout);
    m_item = m_root ? child<Node>(m_root, "imgItem") : nullptr;
    if (!m_item)
        return false;
    setAnchor({0, 0});
    setContentSize(m_root->contentSize());
    // Negative when the layout is wider than the screen: 880 on a screen of 720 gives -160, the
    // strip that lies past the right edge.
    m_swipe.bind(*m_root, director().visibleSize().width - m_root->contentSize().width);
    m_item->setTag(userID);

    if (auto* place = child<Node>(m_item, "imgHeadIcon")) {
        if (IconView* head = IconView::createInPlaceOf(*place, {.id = userID, .type = IconTypeUser}))
            head->setZ(kHeadZ);
    }
    child<Text>(m_item, "tfName")->setString(info->m_member.name.str());
    child<Text>(m_item, "tfLoginTime")
        ->setString(DateTime::Parse(info->m_member.lastSignIn.str()).ToShortCustomeString());

    auto* remove = child<Button>(m_item, "btnDelete");
    remove->setTag(userID);
    remove->setTitleText(text("Delete"));
    remove->onClick([this] { onClickDelete(); });
    // slides() reads m_info and m_role, so both must be set before this call.
    remove->setVisible(slides());

    auto* creatorMark = child<Node>(m_item, "imgAdminIcon");
    creatorMark->setVisible((m_role & Creator) != 0);
    creatorMark->setZ(kCreatorMarkZ);
    addChild(m_root);
    return true;
}

// Only the creator may remove a member, and never the creator.
bool ClubMemberItem::slides() const {
    return m_info && m_role == Member && UserData::getInstance()->isSelf(m_info->m_createrID);
}

// The delete button takes its own taps.
void ClubMemberItem::doClick(Vec2 point) {
    if (const auto* remove = child<Node>(m_item, "btnDelete"); remove && remove->worldBox().contains(point))
        return;
    if (m_swipe.isOpen()) {
        moveRecover();
        return;
    }
    // Tests the one bit, so the creator's row still opens a profile for other people, while the
    // viewer's own row opens nothing.
    if ((m_role & Viewer) == 0)
        openProfile();
}

void ClubMemberItem::onClickDelete() {
    // Asks the same rule that shows the button, so no request goes out for a row that may not be
    // removed.
    if (slides())
        SendHallMsg::sendDeleteClubMemberReq(getFriendId(), m_info->m_clubID);
}

void ClubMemberItem::openProfile() const {
    friendLayerInfo* profile = friendLayerInfo::create(getFriendId());
    profile->m_firstValue = m_info->m_member.headFirst;
    profile->m_secondValue = m_info->m_member.headSecond;
    profile->setOrigin(kOrigin);
    ViewManager::getInstance()->GotoView("UserInfoLayer", profile, ViewManager::Default, kSeconds);
}

}  // namespace zavolo
