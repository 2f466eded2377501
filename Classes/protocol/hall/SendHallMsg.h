#pragma once

#include <list>
#include <string>

#include "core/util/DateTime.h"

namespace zavolo {

class ChatMsgData;

// Puts the hall's requests to the game server on the wire: signing in, friends, clubs, hall chat, the user's own
// settings, standings and the shop's exchange, each as its packed record on the hall connection. The answers come
// back through HallMessageController. "Own id" is UserData's user id at the time of sending. Each command answers
// whether its frame went out; one that did not posts nothing. A text longer than its field is cut to the field's
// width. GL thread only.
class SendHallMsg {
public:
    SendHallMsg() = delete;

    // Opens and closes the hall connection.
    static bool connectServer(const std::string& host, int port);
    static void stopServer();

    // The sign-in carries the member id that the web sign-in gave and no proof of it.
    static bool sendLoginReq(int memberID, const std::string& name, int flag, int faceID);
    static bool sendReLoginReq(int userID);
    static bool sendRedSignReq();
    static bool sendUserDailyReward();

    static bool sendAgreeAddFriendReq(int userID, bool agree);
    // Posts "Friend_Verification_updata" once sent.
    static bool sendApplyAddFriendReq(int userID, int targetID, const std::string& text);
    static bool sendDeleteFriendReq(int userID, int friendID);
    static bool sendSearchFriendReq(const std::string& key);
    static bool sendGetFriendData(int friendID);
    static bool sendFriendListReq();
    static bool sendNewFriendListData();
    static bool sendDelNewFriendItemReq(int userID);

    static bool sendCreateClubReq(const std::string& name, const std::string& text);
    static bool sendSearchClubReqByName(const std::string& name, int offset, int count);
    static bool sendGetMyClubDataReq();
    static bool sendGetClubDataReq(int clubID);
    // Posts "club_add_req_update" once sent.
    static bool sendApplyJoinClubReq(int userID, int clubID, const std::string& text);
    // A refusal, once sent, posts "club_refuse_user_updata" with the applicant's id.
    static bool sendClubMessageAccept(int clubID, int applicantID, bool accept);
    static bool sendQuitClubReq(int clubID);
    static bool sendDeleteClubMemberReq(int memberID, int clubID);
    static bool sendGetClubMember(int clubID, int offset, int count);
    static bool sendClubSetting(int clubID, const std::string& name, const std::string& introduce);
    // `value` 1 turns the club's new-message alerts on, 0 off.
    static bool sendClubConfig(int clubID, int value);
    static bool sendSearchClubReqByArea(const std::string& area, int offset, int count);
    static bool sendGetClubSimpleDataReq(int clubID);
    static bool sendClubMessageReq(int clubID);
    static bool sendClubMessageDelete(int clubID, int applicantID);
    static bool sendGetClubCountReq();
    static bool sendClubRecommendReq();
    static bool sendClubMemberVerificationSetting(int clubID, bool on);

    // The message's JSON text and, for a voice message, its clip; a record of more than 16000 bytes is not sent.
    static bool sendChatData(int senderID, int targetID, int fromType, int msgType, ChatMsgData* msg);

    static bool sendUserInfoSetting(int userID, int gender, const std::string& name, const std::string& signature);
    // Posts "UserInfo_face_update" once sent.
    static bool sendUserFaceSetting(int faceID);
    static bool sendCheckChatQuery(int userID, int targetID, int fromType);
    static bool sendObtainDailyReward();

    static bool sendRequestPlayerStandingsData(int playerID);
    // The games newer than `time`, or older.
    static bool sendRequestGameStandingsData(int userID, bool newer, DateTime time);

    static bool sendGetShopExchangeReq();
    static bool sendShopExchangeReq(int exchangeID);

    // Groups are not served: these send nothing.
    static bool sendAgreeJoinClubReq(int, int, int, bool);
    static bool sendEditClubIsNewAlerts(int, int, bool);
    static bool sendCreateGroupReq(int, const std::list<int>&);
    static bool sendAddGroupUserReq(int, int, const std::list<int>&);
    static bool sendRemoveGroupUserReq(int, int, int);
    static bool sendQuitGroupReq(int, int);
    static bool sendDeleteGroupReq(int, int);
    static bool sendGetMyGroupDataReq(int);
    static bool sendGetGroupDataReq(int, int);
    static bool sendEditGroupNameReq(int, int, const std::string&);
    static bool sendEditGroupIsNewAlerts(int, int, bool);
};

}  // namespace zavolo
