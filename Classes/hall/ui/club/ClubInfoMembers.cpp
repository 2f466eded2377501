// The member strip of the club detail screen: up to five heads of the members received so far, the member payload
// that the members screen is opened with, and the count of the club line as members join and leave.
#include <algorithm>
#include <limits>

#include "core/util/Format.h"
#include "core/view/ViewManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hall/data/ReceivedRecords.h"
#include "hall/data/clubs/clubMemberInfo.h"
#include "hall/ui/club/ClubInfoLayer.h"
#include "hall/ui/club/clubMemberHeadItem.h"

namespace zavolo {

void ClubInfoLayer::initMemberSetup() {
    cleanMemberInfo();
    if (!m_full)
        return;
    m_members = clubMemberInfo::create();
    m_members->m_clubID = m_full->clubID;
    m_members->m_clubName = m_full->clubName.str();
    m_members->m_createrID = m_full->createrID;
    m_members->m_memberCount = m_full->memberCount;
    m_members->m_memberLimit = m_full->memberLimit;
}

void ClubInfoLayer::initClubMemberCallBack(const Payload& payload) {
    const auto* reply = payload.object<ReceivedRecords>();
    const ByteView bytes = reply ? reply->bytes() : ByteView();
    if (bytes.size() % sizeof(wire::CMD_SC_GetClubMemberInfoBack) != 0) {
        logError(
            "[error] ClubInfoLayer::initClubMemberCallBack failed \"strlength % "
            "sizeof(CMD_SC_GetClubMemberInfoBack) == 0\" ({} bytes)",
            bytes.size());
        return;
    }
    if (!m_members)
        return;
    for (const auto& member : readRecords<wire::CMD_SC_GetClubMemberInfoBack>(bytes))
        listMember(member);
    initMemberInfo();
}

// The members list walks the server's pages from the start again, and this screen hears them too: a member already
// held is held once, so that the strip never shows one head twice.
bool ClubInfoLayer::listMember(const wire::CMD_SC_GetClubMemberInfoBack& member) {
    auto& list = m_members->m_memberList;
    if (std::ranges::any_of(list, [&member](const auto& each) { return each.userID == member.userID; }))
        return false;
    list.push_back(member);
    return true;
}

void ClubInfoLayer::addMemberCallBack(const Payload& payload) {
    const auto member = payload.record<wire::CMD_SC_GetClubMemberInfoBack>();
    if (!member)
        return;
    if (m_members && listMember(*member)) {
        if (m_heads.size() < kMostHeads) {
            addHead(*member);
            refreshMemberPos();
        }
    }
    // The count is the server's: it grows up to the most an int holds.
    if (WireInt* count = heldMemberCount()) {
        if (*count < std::numeric_limits<int>::max())
            *count = *count + 1;
        showMemberCount();
    }
}

void ClubInfoLayer::delMemberCallBack(int userID) {
    const auto head =
        std::ranges::find_if(m_heads, [userID](const clubMemberHeadItem* each) { return each->getUserID() == userID; });
    if (head != m_heads.end()) {
        (*head)->removeFromParent();
        m_heads.erase(head);
    }
    if (m_members) {
        std::erase_if(m_members->m_memberList,
                      [userID](const wire::CMD_SC_GetClubMemberInfoBack& each) { return each.userID == userID; });
        const auto& list = m_members->m_memberList;
        if (m_heads.size() != list.size() && m_heads.size() < kMostHeads && list.size() >= kMostHeads) {
            addHead(list[kMostHeads - 1]);
            refreshMemberPos();
        }
    }
    // A club does not count fewer than no members.
    if (WireInt* count = heldMemberCount()) {
        if (*count > 0)
            *count = *count - 1;
        showMemberCount();
    }
}

// Heads for the first members without one, until the strip is full.
void ClubInfoLayer::initMemberInfo() {
    for (const auto& member : m_members->m_memberList) {
        if (m_heads.size() >= kMostHeads)
            break;
        const bool shown = std::ranges::any_of(
            m_heads, [&member](const clubMemberHeadItem* head) { return head->getUserID() == member.userID; });
        if (!shown)
            addHead(member);
    }
    refreshMemberPos();
}

void ClubInfoLayer::addHead(const wire::CMD_SC_GetClubMemberInfoBack& member) {
    if (clubMemberHeadItem* head = clubMemberHeadItem::create(member.headFirst, member.headSecond, member.userID)) {
        m_memberRow->addChild(head);
        m_heads.push_back(head);
    }
}

void ClubInfoLayer::refreshMemberPos() {
    float x = kFirstHeadX;
    for (clubMemberHeadItem* head : m_heads) {
        head->setPosition(x, kHeadY);
        x += head->contentSize().width + kHeadGap;
    }
}

void ClubInfoLayer::cleanMemberInfo() {
    for (clubMemberHeadItem* head : m_heads)
        head->removeFromParent();
    m_heads.clear();
    m_members = nullptr;
}

void ClubInfoLayer::showMemberCount() {
    child<Text>(m_baseItem, "tfPeopleCount")
        ->setString(formatText("%d/%d", heldMemberCount()->value(), heldMemberLimit()));
}

void ClubInfoLayer::onClickMember() {
    if (!m_members)
        return;
    // The list has taken in those who joined or left since it was set up, and so has the club's count: the members
    // screen counts as many as the club line.
    if (const WireInt* count = heldMemberCount())
        m_members->m_memberCount = count->value();
    ViewManager::getInstance()->GotoView("ClubMemberLayer", m_members.get(), ViewManager::Default, kSeconds);
}

}  // namespace zavolo
