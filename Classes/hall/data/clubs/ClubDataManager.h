#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/base/Bytes.h"
#include "hall/data/clubs/ClubData.h"

namespace zavolo {

// The clubs of the signed-in user, filed by region, and the total of new club messages behind the hall's red dots.
// It hears every clubs reply first, keeps the list in step with the list, create, join, leave, member-removal and
// settings replies, and passes each reply on as a notification for the club screens, lending them the received
// bytes with their length where they read the records themselves. A reply too short for its record changes nothing
// and is still passed on, with the length it has.
//
// The total is the sum of the held clubs' counts, so a club brings its count when it comes and takes it when it
// goes, together with counts for clubs not held yet; these last until the user's club list comes, which accounts
// for every club of the user. Nothing counts below 0. Nothing is kept on disk; the list is asked for once per
// sign-in, and sign-out empties it and the total, so nothing of one user reaches the next. GL thread only.
class ClubDataManager : public Singleton<ClubDataManager> {
public:
    // Keyed by the first 6 characters of a club's region code followed by "000", in byte order; a group exists
    // while it holds a club and keeps its clubs in the order they came.
    using ClubGroups = std::map<std::string, std::vector<RefPtr<ClubData>>>;

    // One reply of main 104, with its payload of `len` bytes.
    void onUpdataClubData(int subCmdId, const void* data, unsigned short len);

    // Adds the clubs of a list or join reply that are not held yet, each with its count of new messages; a reply
    // that is not a whole number of records adds none. The user's club list (`isWholeList`) also settles the
    // counts of clubs not held.
    void loadClubList(ByteView reply, bool isWholeList = false);
    // Adds the club of a create reply.
    void addClubDataToList(ByteView reply);
    // Files a club under its region unless a club with its id is held there already. True when it was added.
    bool addClubToList(ClubData* club);
    void exitClubCallBack(ByteView reply);
    // True when the removed member is the user, whose club is then dropped.
    bool delClubMemberCallBack(ByteView reply);
    void delClubDataById(int clubID);
    void changeClubInfo(ByteView reply);
    void changeClubConfig(ByteView record);
    // Sign-out: no clubs, no new messages, and the list is to be asked for again.
    void clearClubList();
    // Asks the server for the user's clubs unless they have come since the sign-in.
    void sendClubList();
    bool isClubListLoaded() const { return m_isLoaded; }

    const ClubGroups& getClubDataList() const { return m_groups; }
    int getClubCount() const { return m_clubCount; }
    ClubData* getClubDataById(int clubID) const;
    // True when the club is held and the user created it.
    bool changeIsOwner(int clubID) const;
    bool changeIsJoin(int clubID) const { return getClubDataById(clubID) != nullptr; }

    // The held clubs' counts and those of clubs not held. Setting the total changes only the latter, so it never
    // falls below what the held clubs carry; it posts nothing. Adding posts "Club_new_msg_updata".
    int getClubNewMsgCount() const;
    void setClubNewMsgCount(int n);
    void addClubNewMsgCount(int n);
    // New messages for one club: its own count when it is held, otherwise the total.
    void addNewMsgToClub(int clubID, int n);
    // Fewer new messages for a held club; nothing for another.
    void subNewMsgFromClub(int clubID, int n);

private:
    int heldAlerts() const;

    ClubGroups m_groups;
    int m_clubCount = 0;
    // New messages of clubs that are not held.
    int m_otherAlerts = 0;
    bool m_isLoaded = false;
};

}  // namespace zavolo
