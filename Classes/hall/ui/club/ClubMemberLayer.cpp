#include "hall/ui/club/ClubMemberLayer.h"

#include <fmt/format.h>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/view/TopBar.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "hall/data/ReceivedRecords.h"
#include "hall/ui/club/ClubMemberItem.h"
#include "protocol/hall/SendHallMsg.h"

namespace zavolo {
namespace {

namespace note = notification;

constexpr int kBarZ = 2;
// Once a page has come, the row this many above the first that came stands in the middle of the list.
constexpr int kRowsKeptInSight = 4;

}  // namespace

ClubMemberLayer* ClubMemberLayer::create() {
    return make<ClubMemberLayer>();
}

ClubMemberLayer::~ClubMemberLayer() = default;

bool ClubMemberLayer::init() {
    if (!ViewBase::init())
        return false;
    m_root = loadLayout(kLayout);
    if (!m_root)
        return false;
    addChild(m_root);
    m_bar = child<Node>(m_root, "imgTopBack");
    m_list = child<ListView>(m_root, "listNewFriend");
    if (!m_bar || !m_list)
        return false;
    m_bar->setZ(kBarZ);
    m_list->setScrollBarEnabled(false);
    TopBar(*m_bar, TopBar::kSocialNames).addBackWord();
    return true;
}

void ClubMemberLayer::onEnter() {
    ViewBase::onEnter();
    m_swipe.start(*this);
    if (!m_club)
        takePayload();
}

void ClubMemberLayer::onExit() {
    m_swipe.stop();
    ViewBase::onExit();
}

// The first entry takes the club; a screen revealed by Back keeps its rows.
void ClubMemberLayer::takePayload() {
    auto* club = dynamic_cast<clubMemberInfo*>(handedData());
    if (!club)
        return;
    m_club = club;
    m_memberCount = club->m_memberCount;
    // Pages are asked for only for a club: opened by its name alone the screen lists nobody.
    m_paging.bind(*m_list);
    observe(note::kClubDelUserUpdate, [this](const Payload& payload) { delClubMemberCallBack(payload); });
    observe(note::kClubGetMemberUpdate, [this](const Payload& payload) { initClubMemberCallBack(payload); });
    showTitle();
    loadClubMemberListFinish();
}

void ClubMemberLayer::showTitle() {
    TopBar(*m_bar, TopBar::kSocialNames)
        .setTitle(fmt::format("{}({}/{})", text("MemberManagement"), m_memberCount, m_club->m_memberLimit));
}

// The members that came with the screen are in no known order: the club's screen adds those who join at the end.
// Paging therefore walks the server's list from its start, skipping those already listed, so that nobody is missed.
void ClubMemberLayer::loadClubMemberListFinish() {
    m_paging.setTotal(m_memberCount);
    addMembers(m_club->m_memberList);
}

int ClubMemberLayer::addMembers(const std::vector<wire::CMD_SC_GetClubMemberInfoBack>& members) {
    int added = 0;
    for (const auto& member : members) {
        if (rowOf(member.userID))
            continue;
        clubMemberItemInfo* info = clubMemberItemInfo::create();
        info->m_clubID = m_club->m_clubID;
        info->m_clubName = m_club->m_clubName;
        info->m_createrID = m_club->m_createrID;
        info->m_member = member;
        if (ClubMemberItem* row = ClubMemberItem::create(info)) {
            m_list->pushBackItem(row);
            ++added;
        }
    }
    return added;
}

void ClubMemberLayer::requestPage(int offset, int count) {
    logInfo("ClubMemberLayer::listSrollTouchCallBack  begin = {}", offset);
    SendHallMsg::sendGetClubMember(m_club->m_clubID, offset, count);
}

void ClubMemberLayer::initClubMemberCallBack(const Payload& payload) {
    const auto* reply = payload.object<ReceivedRecords>();
    const ByteView bytes = reply ? reply->bytes() : ByteView();
    if (bytes.size() % sizeof(wire::CMD_SC_GetClubMemberInfoBack) != 0) {
        logError(
            "[error] ClubMemberLayer::initClubMemberCallBack failed "
            "\"strlength % sizeof(CMD_SC_GetClubMemberInfoBack) == 0\" ({} bytes)",
            bytes.size());
        return;
    }
    const auto members = readRecords<wire::CMD_SC_GetClubMemberInfoBack>(bytes);
    const int shown = m_list->itemCount();
    const int added = addMembers(members);
    // A page that the club's screen asked for before this one opened brings members, but no place in the list.
    if (!m_paging.awaitsAnswer())
        return;
    m_paging.pageArrived(static_cast<int>(members.size()));
    // The list moves up to the last few members it showed before, above the ones that came.
    if (shown - kRowsKeptInSight > 0)
        m_list->jumpToItemCentre(shown - kRowsKeptInSight);
    // A page of members listed already shows nothing new: the next one is asked for at once.
    if (added == 0)
        m_paging.requestNext();
}

void ClubMemberLayer::delClubMemberCallBack(const Payload& payload) {
    const auto removed = payload.record<wire::ClubMemberRemovedBack>();
    if (!removed || removed->clubID != m_club->m_clubID)
        return;
    while (ClubMemberItem* row = rowOf(removed->userID)) {
        m_swipe.forget(row);
        m_list->removeItem(m_list->indexOf(row));
        m_paging.rowRemoved();
        if (m_memberCount > 0)
            --m_memberCount;
    }
    showTitle();
}

ClubMemberItem* ClubMemberLayer::rowOf(int userID) const {
    for (int index = 0; index < m_list->itemCount(); ++index) {
        auto* row = dynamic_cast<ClubMemberItem*>(m_list->item(index));
        if (row && row->getFriendId() == userID)
            return row;
    }
    return nullptr;
}

}  // namespace zavolo
