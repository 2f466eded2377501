#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/base/Bytes.h"
#include "hall/data/friends/FriendData.h"

namespace zavolo {

// The signed-in user's friends, filed by the first letter of their nicknames, and the count of unread friend
// messages. It hears every friends reply first, keeps the list in step with the list, add, delete and details
// replies, and passes each reply on as a notification for the friend screens, lending them the received bytes with
// their length where they read the records themselves. A reply too short for its record changes nothing and is
// still passed on, with the length it has.
//
// Nothing is kept on disk. The list is asked for once per sign-in: it counts as loaded once the list reply has come,
// whatever single friends were added before it, and sign-out empties it and forgets the unread count, so nothing of
// one user reaches the next. The list holds its friends; pointers handed out stay valid until the list changes.
// GL thread only.
class ContactsDataManager : public Singleton<ContactsDataManager> {
public:
    // Keys are "#" and "A" to "Z"; "#" comes first. A group exists while it holds a friend, and keeps its friends in
    // the order they came.
    using FriendGroups = std::map<std::string, std::vector<RefPtr<FriendData>>>;

    // One reply of main 102, with its payload of `len` bytes.
    void onUpdataFriendData(int subCmdId, const void* data, unsigned short len);

    // Adds the friends of a list reply that are not held yet; a reply that is not a whole number of records adds none.
    void loadFriendList(ByteView reply);
    // Adds the friend of an added reply, with no gender.
    void addFriendDataToList(ByteView reply);
    // Files a friend under its letter unless a friend with its id is held there already. True when it was added.
    bool addContactsDataToList(FriendData* data);
    // Removes the friend that a delete reply names. The deletion's notice carries the reply's bytes, so that a screen
    // about one user can tell whether it was that user who went.
    void delContactsDataFromList(ByteView reply);
    // Takes a held friend's new nickname and gender from a details reply. The friend is looked for under the letter
    // of the new nickname only, so one whose initial changed stays as it was.
    void onUpdataFriendItem(ByteView reply);
    // Sign-out: no friends, no unread messages, and the list is to be asked for again.
    void cleanFriendList();
    // Asks the server for the list unless it has come since the sign-in.
    void sendFriendList();
    bool isFriendListLoaded() const { return m_isLoaded; }

    const FriendGroups& getContactsDataList() const { return m_groups; }
    int getFriendCount() const { return m_friendCount; }
    bool changeIsFriend(int userID) const { return getFriendDataById(userID) != nullptr; }
    FriendData* getFriendDataById(int userID) const;

    // The unread friend messages; never below 0. Adding and subtracting post "Friend_new_msg_updata".
    void setFriendNewMsgCount(int n);
    int getFriendNewMsgCount() const { return m_friendNewMsgCount; }
    void addFriendNewMsgCount(int n);
    void subFriendNewMsgCount(int n);

    // Appends a nickname's group letter to `letter`: its upper-cased first letter, "#" for an empty nickname or one
    // that begins with anything but ASCII, and nothing for a digit, a space or a sign (the caller files those
    // under "#").
    static void GetFirstLetter(const std::string& name, std::string& letter);
    // The initial of a GB2312 character's reading, from its zone-position code (zone x 100 + position); `letter`
    // stays as it was for a code outside the table.
    static void FirstLetter(int code, std::string& letter);
    // The same initial as a character code, from the two-byte GB2312 code; 0 outside the table.
    static int convert(int code);
    static bool In(wchar_t low, wchar_t high, wchar_t value) { return low <= value && value <= high; }

private:
    static std::string groupKey(const std::string& name);
    void countUnread(int n);

    FriendGroups m_groups;
    int m_friendCount = 0;
    int m_friendNewMsgCount = 0;
    bool m_isLoaded = false;
};

}  // namespace zavolo
