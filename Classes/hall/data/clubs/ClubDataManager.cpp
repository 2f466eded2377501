/*
 * Routes each club reply by its sub-command: some change the held clubs first, others are only
 * passed on to observers. The clubs lie in groups keyed by the province of their area, and the
 * count of clubs moves with each one added or removed. New messages are counted in two places, on
 * the held clubs themselves and in one sum for the rest, and the total is worked out from both
 * when asked for. Taking a whole list stops further requests until the clubs are cleared.
 */
#include "hall/data/clubs/ClubDataManager.h"

#include <algorithm>
#include <utility>

#include "core/CityDataManager.h"
#include "core/Notifications.h"
#include "core/util/ChipSum.h"
#include "hall/data/UserData.h"
#include "hall/data/clubs/ClubMessages.h"
#include "hall/data/clubs/clubDataBase.h"
#include "protocol/hall/SendHallMsg.h"
#include "protocol/wire/CommandIds.h"

namespace zavolo {
namespace {

namespace note = notification;
namespace sub = cmd::club;

void postLent(std::string_view name, ByteView reply) {
    post(name, make<clubDataBase>(reply));
}

// Leaves the new message count out: the callers set it once the club has been taken into the list.
ClubData* makeClub(const wire::CMD_CS_GetClubListBack& record) {
    auto* club = make<ClubData>();
    club->setClubID(record.clubID);
    club->setClubName(record.clubName.str());
    club->setMemberCount(record.memberCount);
    club->setMemberLimit(record.memberLimit);
    club->setArea(record.area.str());
    club->setIntroduce(record.introduction.str());
    club->setCreaterID(record.createrID);
    // Reads back the area stored above, so setArea has to come first.
    club->setAreaName(CityDataManager::getInstance()->getCityNameFromKey(club->getArea()));
    return club;
}

}  // namespace

void ClubDataManager::onUpdataClubData(int subCmdId, const void* data, unsigned short len) {
    // A null pointer counts as an empty reply whatever the length says, so the handlers need to
    // check only the size.
    const ByteView reply(static_cast<const std::uint8_t*>(data), data ? len : 0);
    switch (subCmdId) {
        case sub::kClubCreated:
            // The list changes before the posts, so an observer that reads the clubs back already
            // finds the new one.
            addClubDataToList(reply);
            post(note::kClubCreateUpdate, reply);
            post(note::kClubListGetUpdate);
            break;
        case sub::kMyClubs:
            loadClubList(reply, true);
            post(note::kClubListGetUpdate);
            break;
        case sub::kClubData:
            postLent(note::kClubDataGetUpdate, reply);
            break;
        case sub::kSearchByName:
        case sub::kSearchByArea:
            postLent(note::kClubGetSearchUpdate, reply);
            break;
        case sub::kSimpleData:
            postLent(note::kClubSimpleDataGetUpdate, reply);
            break;
        case sub::kBelonging:
            post(note::kClubGetBelongUpdate, reply);
            break;
        case sub::kMemberAdded:
            post(note::kClubAddUserUpdate, reply);
            break;
        case sub::kJoinApplications:
            postLent(note::kClubMessageListUpdate, reply);
            break;
        case sub::kApplicationRemoved:
            post(note::kClubDelUserReqUpdate, reply);
            break;
        case sub::kMemberRemoved:
            // The list update goes out only when the removed member is the signed-in user; the
            // removal itself is posted either way.
            if (delClubMemberCallBack(reply))
                post(note::kClubListGetUpdate);
            post(note::kClubDelUserUpdate, reply);
            break;
        case sub::kClubLeft:
            exitClubCallBack(reply);
            post(note::kClubQuitUpdate, reply);
            post(note::kClubListGetUpdate);
            break;
        case sub::kClubCount:
            post(note::kClubCountUpdate, reply);
            break;
        case sub::kClubSettings:
            changeClubInfo(reply);
            post(note::kClubSettingUpdate, reply);
            post(note::kClubListGetUpdate);
            break;
        case sub::kClubJoined:
            loadClubList(reply);
            post(note::kClubIntoUpdate, reply);
            post(note::kClubListGetUpdate);
            break;
        case sub::kOfficialClubs:
            postLent(note::kClubOfficialUpdate, reply);
            break;
        case sub::kMembers:
            postLent(note::kClubGetMemberUpdate, reply);
            break;
        case sub::kRecommendedClubs:
            postLent(note::kClubRecommendUpdate, reply);
            break;
        case sub::kNewMemberVerification:
            post(note::kClubNewMemberVerificationUpdate, reply);
            break;
        default:
            break;
    }
}

void ClubDataManager::loadClubList(ByteView reply, bool isWholeList) {
    // A broken length adds nothing and does not mark the list as loaded, so the clubs can still be
    // asked for. An empty reply passes, and as a whole list it counts as loaded.
    if (reply.size() % sizeof(wire::CMD_CS_GetClubListBack) != 0) {
        logWarning("ClubDataManager: a club list of {} bytes failed \"len % sizeof(CMD_CS_GetClubListBack) == 0\"",
                   reply.size());
        return;
    }
    if (isWholeList) {
        m_isLoaded = true;
        // The records bring a count for each club, so the sum kept for clubs not held is dropped.
        // It is already 0 when the post goes out, and nothing is posted if it was 0 before.
        if (std::exchange(m_otherAlerts, 0) != 0)
            post(note::kClubNewMsgUpdate);
    }
    for (const auto& record : readRecords<wire::CMD_CS_GetClubListBack>(reply)) {
        ClubData* club = makeClub(record);
        // A club already held stays as it is, its count included. The count is set after the
        // adding so that the total includes the club when the change is posted.
        if (addClubToList(club))
            club->setIsNewAlerts(record.newAlerts);
    }
}

void ClubDataManager::addClubDataToList(ByteView reply) {
    const auto record = readRecord<wire::ClubCreatedBack>(reply);
    if (!record) {
        logWarning("new club of {} bytes is too short", reply.size());
        return;
    }
    ClubData* club = makeClub(record->club);
    club->setCardID(record->cardID);
    if (addClubToList(club))
        club->setIsNewAlerts(record->club.newAlerts);
}

bool ClubDataManager::addClubToList(ClubData* club) {
    if (!club)
        return false;
    // This makes the group when the province is new. A new group holds no duplicate, so the club
    // is then added and no empty group stays behind.
    auto& group = m_groups[CityDataManager::provinceKey(club->getArea())];
    const bool held =
        std::ranges::any_of(group, [&](const auto& known) { return known->getClubID() == club->getClubID(); });
    if (held)
        return false;
    group.emplace_back(club);
    ++m_clubCount;
    return true;
}

void ClubDataManager::exitClubCallBack(ByteView reply) {
    const auto record = readRecord<wire::CMD_SC_ExitClubBack>(reply);
    // Both tests are needed: an empty reply passes the remainder test but yields no record.
    if (!record || reply.size() % sizeof(wire::CMD_SC_ExitClubBack) != 0) {
        logWarning(
            "ClubDataManager: a club leave of {} bytes failed \"len > 0 && len % sizeof(CMD_SC_ExitClubBack) == 0\"",
            reply.size());
        return;
    }
    // A result of 0 leaves the club in the list.
    if (record->result != 0)
        delClubDataById(record->clubID);
}

bool ClubDataManager::delClubMemberCallBack(ByteView reply) {
    const auto record = readRecord<wire::ClubMemberRemovedBack>(reply);
    if (!record) {
        logWarning("club member removal of {} bytes is too short", reply.size());
        return false;
    }
    // False tells the caller that the list did not change, as when another member was removed.
    if (!UserData::getInstance()->isSelf(record->userID))
        return false;
    delClubDataById(record->clubID);
    return true;
}

void ClubDataManager::delClubDataById(int clubID) {
    for (auto group = m_groups.begin(); group != m_groups.end(); ++group) {
        auto& clubs = group->second;
        const auto found = std::ranges::find_if(clubs, [&](const auto& club) { return club->getClubID() == clubID; });
        if (found == clubs.end())
            continue;
        // Read before the erase, which gives up the list's reference to the club.
        const bool hadAlerts = (*found)->getIsNewAlerts() != 0;
        clubs.erase(found);
        --m_clubCount;
        // Erasing the group ends the life of the loop's iterator, so the loop must not go on; the
        // return below sees to that.
        if (clubs.empty())
            m_groups.erase(group);
        if (hadAlerts)
            post(note::kClubNewMsgUpdate);
        return;
    }
}

void ClubDataManager::changeClubInfo(ByteView reply) {
    const auto record = readRecord<wire::ClubSettingBack>(reply);
    if (!record) {
        logWarning("club settings of {} bytes are too short", reply.size());
        return;
    }
    // The area is not touched, so the club can stay in its group.
    for (const auto& [key, clubs] : m_groups) {
        for (const auto& club : clubs) {
            if (club->getClubID() == record->clubID) {
                club->setClubName(record->clubName.str());
                club->setIntroduce(record->introduction.str());
            }
        }
    }
}

void ClubDataManager::changeClubConfig(ByteView record) {
    const auto setting = readRecord<wire::ClubAlertSetting>(record);
    if (!setting) {
        logWarning("club alert setting of {} bytes is too short", record.size());
        return;
    }
    for (const auto& [key, clubs] : m_groups) {
        for (const auto& club : clubs) {
            if (club->getClubID() == setting->clubID)
                club->setIsNewAlerts(setting->newAlerts);
        }
    }
}

void ClubDataManager::clearClubList() {
    // Taken before anything is cleared; the post waits until everything is reset, so observers
    // then read a total of 0.
    const bool hadAlerts = getClubNewMsgCount() != 0;
    m_groups.clear();
    m_clubCount = 0;
    m_otherAlerts = 0;
    m_isLoaded = false;
    if (hadAlerts)
        post(note::kClubNewMsgUpdate);
}

void ClubDataManager::sendClubList() {
    // The flag is set by the reply and not by the request, so calls made before the reply arrives
    // each send one.
    if (m_isLoaded)
        return;
    SendHallMsg::sendGetMyClubDataReq();
}

// The pointer is lent: a caller that keeps it beyond the club's stay in the list needs a reference
// of its own.
ClubData* ClubDataManager::getClubDataById(int clubID) const {
    for (const auto& [key, clubs] : m_groups) {
        for (const auto& club : clubs) {
            if (club->getClubID() == clubID)
                return club;
        }
    }
    return nullptr;
}

bool ClubDataManager::changeIsOwner(int clubID) const {
    const ClubData* club = getClubDataById(clubID);
    return club && UserData::getInstance()->isSelf(club->getCreaterID());
}

int ClubDataManager::heldAlerts() const {
    int sum = 0;
    for (const auto& [key, clubs] : m_groups) {
        for (const auto& club : clubs)
            sum = addChips(sum, club->getIsNewAlerts());
    }
    return sum;
}

int ClubDataManager::getClubNewMsgCount() const {
    return addChips(heldAlerts(), m_otherAlerts);
}

// Keeps the part of the total that the held clubs do not account for: with 7 on them, a total of
// 10 leaves 3, and a total of 5 leaves 0, so that 7 is read back. The subtraction is done in 64
// bits so that it cannot overflow. Nothing is posted here.
void ClubDataManager::setClubNewMsgCount(int n) {
    m_otherAlerts = std::max(chipsOf(static_cast<std::int64_t>(n) - heldAlerts()), 0);
}

void ClubDataManager::addClubNewMsgCount(int n) {
    // A negative n lowers the sum, but not below 0: 2 and -5 give 0. The post follows even when
    // the sum stays the same.
    m_otherAlerts = std::max(addChips(m_otherAlerts, n), 0);
    post(note::kClubNewMsgUpdate);
}

// Messages for a club that is not held go into the common sum, so the total still shows them until
// a whole list arrives. For a held club, the club itself posts the change.
void ClubDataManager::addNewMsgToClub(int clubID, int n) {
    if (ClubData* club = getClubDataById(clubID))
        club->addNewAlerts(n);
    else
        addClubNewMsgCount(n);
}

// An unknown id changes nothing, since the common sum does not record which club its messages
// belong to.
void ClubDataManager::subNewMsgFromClub(int clubID, int n) {
    if (ClubData* club = getClubDataById(clubID))
        club->subNewAlerts(n);
}

}  // namespace zavolo
