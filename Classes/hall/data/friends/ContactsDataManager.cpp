/*
 * Turns the server's friends replies into a grouped list in memory and tells the screens about
 * each change. onUpdataFriendData is the way in: it updates the list first and posts afterwards,
 * so a listener that reads the list finds the new state. Listed and added friends both go through
 * addContactsDataToList, which files them by the group key of their nickname, while removal and
 * lookup by id search all groups. The friend count is kept by hand and has to change together with
 * the groups.
 */
#include "hall/data/friends/ContactsDataManager.h"

#include <algorithm>
#include <array>

#include "core/Notifications.h"
#include "hall/data/friends/FriendMessages.h"
#include "hall/data/friends/contactsDataBase.h"
#include "protocol/hall/SendHallMsg.h"
#include "protocol/wire/CommandIds.h"

namespace zavolo {
namespace {

namespace note = notification;
namespace sub = cmd::friends;

// One initial with the same span of characters in two encodings, both ends included. A
// zone-position code becomes a code value by adding 160 to each half: 1601 is zone 16, position 1,
// so (16 + 160) x 256 + (1 + 160) = 45217.
struct Initial {
    char letter;
    int firstZoneCode, lastZoneCode;
    int firstCode, lastCode;
};

// Where the characters of each initial lie in GB2312, by zone-position code and by code value. There is no I, U or
// V, and the code values leave small gaps at the S/T and X/Y borders.
constexpr std::array<Initial, 23> kInitials = {{
    {'A', 1601, 1636, 45217, 45252}, {'B', 1637, 1832, 45253, 45760}, {'C', 1833, 2077, 45761, 46317},
    {'D', 2078, 2273, 46318, 46825}, {'E', 2274, 2301, 46826, 47009}, {'F', 2302, 2432, 47010, 47296},
    {'G', 2433, 2593, 47297, 47613}, {'H', 2594, 2786, 47614, 48118}, {'J', 2787, 3105, 48119, 49061},
    {'K', 3106, 3211, 49062, 49323}, {'L', 3212, 3471, 49324, 49895}, {'M', 3472, 3634, 49896, 50370},
    {'N', 3635, 3721, 50371, 50613}, {'O', 3722, 3729, 50614, 50621}, {'P', 3730, 3857, 50622, 50905},
    {'Q', 3858, 4026, 50906, 51386}, {'R', 4027, 4085, 51387, 51445}, {'S', 4086, 4389, 51446, 52208},
    {'T', 4390, 4557, 52218, 52697}, {'W', 4558, 4683, 52698, 52979}, {'X', 4684, 4924, 52980, 53640},
    {'Y', 4925, 5248, 53689, 54480}, {'Z', 5249, 5589, 54481, 55289},
}};

void postLent(std::string_view name, ByteView reply) {
    post(name, make<contactsDataBase>(reply));
}

}  // namespace

void ContactsDataManager::onUpdataFriendData(int subCmdId, const void* data, unsigned short len) {
    // Without data the view is empty whatever `len` says, so the size checks below turn it down or
    // find no records.
    const ByteView reply(static_cast<const std::uint8_t*>(data), data ? len : 0);
    switch (subCmdId) {
        case sub::kSearchResult:
            postLent(note::kFriendSearchUpdate, reply);
            break;
        case sub::kFriendAdded:
            // The notices follow even when the friend was held already or the reply was too short.
            addFriendDataToList(reply);
            post(note::kFriendAddUpdate, reply);
            post(note::kFriendListUpdate);
            break;
        case sub::kFriendDeleted:
            delContactsDataFromList(reply);
            post(note::kFriendListUpdate);
            post(note::kFriendDelUpdate, reply);
            break;
        case sub::kFriendInfo:
            onUpdataFriendItem(reply);
            postLent(note::kFriendInfoUpdate, reply);
            break;
        case sub::kFriendList:
            loadFriendList(reply);
            post(note::kFriendListUpdate);
            break;
        case sub::kFriendClubs:
            postLent(note::kFriendInfoClubUpdate, reply);
            break;
        case sub::kNewFriendList:
            postLent(note::kFriendNewListUpdate, reply);
            break;
        case sub::kNewFriendRemoved:
            post(note::kFriendDelNewFriendUpdate, reply);
            break;
        default:
            break;
    }
}

void ContactsDataManager::loadFriendList(ByteView reply) {
    // An empty reply passes, 0 being a whole number of records, so a user without friends still
    // gets a loaded list. A reply turned down here leaves the list unloaded, and sendFriendList
    // can ask again.
    if (reply.size() % sizeof(wire::CMD_SC_GetFriendListBack) != 0) {
        logWarning(
            "ContactsDataManager: a friend list of {} bytes failed \"len % sizeof(CMD_SC_GetFriendListBack) == 0\"",
            reply.size());
        return;
    }
    for (const auto& record : readRecords<wire::CMD_SC_GetFriendListBack>(reply)) {
        auto* data = make<FriendData>();
        data->setFriendID(record.friendID);
        data->setFaceID(record.faceID);
        data->setLoginTime(record.loginTime.str());
        data->setIntroduce(record.introduction.str());
        data->setGender(record.gender);
        // The nickname has to be set before the friend is filed, because the group is chosen from
        // it.
        data->setFriendName(record.nickname.str());
        addContactsDataToList(data);
    }
    m_isLoaded = true;
}

void ContactsDataManager::addFriendDataToList(ByteView reply) {
    const auto record = readRecord<wire::FriendAddedBack>(reply);
    if (!record) {
        logWarning("new friend of {} bytes is too short", reply.size());
        return;
    }
    auto* data = make<FriendData>();
    data->setFriendID(record->friendID);
    data->setFaceID(record->faceID);
    data->setLoginTime(record->loginTime.str());
    data->setIntroduce(record->introduction.str());
    data->setFriendName(record->nickname.str());
    // The list does not count as loaded through this, so the full list is still asked for.
    addContactsDataToList(data);
}

bool ContactsDataManager::addContactsDataToList(FriendData* data) {
    if (!data)
        return false;
    // This may create the group. A new group holds nobody, so the check below finds no duplicate
    // and the friend goes in at once; no empty group is left behind.
    auto& group = m_groups[groupKey(data->getFriendName())];
    const bool held =
        std::ranges::any_of(group, [&](const auto& known) { return known->getFriendID() == data->getFriendID(); });
    if (held)
        return false;
    group.emplace_back(data);
    ++m_friendCount;
    return true;
}

void ContactsDataManager::delContactsDataFromList(ByteView reply) {
    const auto record = readRecord<wire::CMD_SC_DeleteFriendBack>(reply);
    // The remainder test alone would let an empty reply through; the missing record stops it. Of
    // several records only the first is used.
    if (!record || reply.size() % sizeof(wire::CMD_SC_DeleteFriendBack) != 0) {
        logWarning(
            "ContactsDataManager: a friend removal of {} bytes failed \"len > 0 && len % "
            "sizeof(CMD_SC_DeleteFriendBack) == 0\"",
            reply.size());
        return;
    }
    // The reply gives an id but no nickname, so the group is unknown and each one is searched.
    for (auto group = m_groups.begin(); group != m_groups.end(); ++group) {
        auto& friends = group->second;
        const auto found =
            std::ranges::find_if(friends, [&](const auto& data) { return data->getFriendID() == record->friendID; });
        if (found == friends.end())
            continue;
        friends.erase(found);
        --m_friendCount;
        // Erasing the group ends the life of `group` and `friends`; the return keeps the loop from
        // stepping on from them.
        if (friends.empty())
            m_groups.erase(group);
        return;
    }
}

void ContactsDataManager::onUpdataFriendItem(ByteView reply) {
    const auto head = readRecord<wire::CMD_SC_GetFriendInfoBack>(reply);
    // The head is tested first because the subtraction is unsigned and would wrap around for a
    // shorter reply. The club records are only measured here; the listeners get them with the
    // notice.
    if (!head || (reply.size() - sizeof(wire::CMD_SC_GetFriendInfoBack)) % wire::kFriendClubRecordSize != 0) {
        logWarning("friend details of {} bytes are not a head and whole club records", reply.size());
        return;
    }
    const std::string name = head->nickname.str();
    const auto group = m_groups.find(groupKey(name));
    if (group == m_groups.end())
        return;
    for (const auto& data : group->second) {
        if (data->getFriendID() == head->userID) {
            // The group was found by the new nickname's key, so the friend already lies where it
            // belongs and need not be moved.
            data->setFriendName(name);
            data->setGender(head->gender);
            return;
        }
    }
}

void ContactsDataManager::cleanFriendList() {
    m_groups.clear();
    m_friendCount = 0;
    m_isLoaded = false;
    // The count is 0 before the notice goes out, and there is no notice when it was 0 already.
    if (m_friendNewMsgCount != 0) {
        m_friendNewMsgCount = 0;
        post(note::kFriendNewMsgUpdate);
    }
}

void ContactsDataManager::sendFriendList() {
    // The flag turns true with the reply, not with the request, so calls made while waiting each
    // send another request.
    if (m_isLoaded)
        return;
    SendHallMsg::sendFriendListReq();
}

FriendData* ContactsDataManager::getFriendDataById(int userID) const {
    for (const auto& [key, friends] : m_groups) {
        for (const auto& data : friends) {
            if (data->getFriendID() == userID)
                return data;
        }
    }
    return nullptr;
}

void ContactsDataManager::setFriendNewMsgCount(int n) {
    m_friendNewMsgCount = std::max(n, 0);
}

void ContactsDataManager::addFriendNewMsgCount(int n) {
    countUnread(n);
}

void ContactsDataManager::subFriendNewMsgCount(int n) {
    countUnread(-n);
}

void ContactsDataManager::countUnread(int n) {
    // Taking 5 from a count of 2 gives -3, which is stored as 0. The notice goes out even when the
    // count stays the same.
    setFriendNewMsgCount(m_friendNewMsgCount + n);
    post(note::kFriendNewMsgUpdate);
}

std::string ContactsDataManager::groupKey(const std::string& name) {
    std::string letter;
    GetFirstLetter(name, letter);
    // "bob" is filed under "B"; "7up" yields no letter and falls back to "#".
    return letter.empty() ? "#" : letter.substr(0, 1);
}

void ContactsDataManager::GetFirstLetter(const std::string& name, std::string& letter) {
    // Without the unsigned cast, a byte from 0x80 up could be negative where char is signed, miss
    // every branch and append nothing.
    const auto first = name.empty() ? 0 : static_cast<unsigned char>(name.front());
    if (first == 0 || first >= 0x80)
        letter += '#';
    else if (first >= 'A' && first <= 'Z')
        letter += static_cast<char>(first);
    else if (first >= 'a' && first <= 'z')
        letter += static_cast<char>(first - 'a' + 'A');
}

void ContactsDataManager::FirstLetter(int code, std::string& letter) {
    // The rows do not overlap, so at most one matches: 2500 lies in 2433 to 2593 and gives "G". A
    // match replaces the whole of `letter`, where GetFirstLetter appends.
    const auto found = std::ranges::find_if(
        kInitials, [&](const Initial& initial) { return In(initial.firstZoneCode, initial.lastZoneCode, code); });
    if (found != kInitials.end())
        letter = std::string(1, found->letter);
}

int ContactsDataManager::convert(int code) {
    // 45300 lies in 45253 to 45760 and gives 'B', which is 66; 52210 falls in the gap between S
    // and T and gives 0.
    const auto found = std::ranges::find_if(
        kInitials, [&](const Initial& initial) { return In(initial.firstCode, initial.lastCode, code); });
    return found == kInitials.end() ? 0 : found->letter;
}

}  // namespace zavolo
