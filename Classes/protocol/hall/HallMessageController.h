#pragma once

#include "core/Singleton.h"
#include "protocol/IMessageController.h"

namespace zavolo {

// Dispatches the hall connection's messages by main id. It handles signing in (101), hall chat (105), standings
// (107), the user's own data (204) and system tips (206) itself, passes friends (102), clubs (104) and the shop (207)
// to their data managers, and tables (199, 200, 208) to GameMessageController, whose result it returns. Any payload
// is safe: a record is read only when the payload holds it whole, and a text never runs past its width or the
// payload's end. Keeps nothing between messages. GL thread only.
//
// Posts (a record with its length stays valid for the frame; every object is counted and lives to the frame's end):
// - "Login_Success" (nothing) after 101/1 has filled UserData; "Login_Failure" (a text) on 101/2;
// - "System_LoginOut" with a ViewData {ErrorCode} on 101/3; "RELOGONBACK" with a ViewData {Code} on 101/4;
// - for the user's own 204/1, "UserInfo_change_update" (nothing) and then "UserInfo_setting_updata" (the record);
// - "Chat_Data_Relation_Query" with a ViewData {TargetID, FromType, CheckResult} on 204/3;
// - "Daily_reward_obtain_update" (the record) on a 204/5 with an amount;
// - "RelationshipError" with a ViewData {FromType, TargetID, ErrorCode} on 204/6;
// - "System_MessageTip" with a ViewData {ID, MessageTip} on 206/1;
// - "UpdatePlayerStandingsData" with a PlayerStandingsData on 107/1;
// - "UpdateGameStandingsData" with a GameStandingsList on a 107/2 that holds a game.
class HallMessageController final : public IMessageController, public Singleton<HallMessageController> {
public:
    bool handleMessage(int mainCmdId, int subCmdId, void* data, unsigned short len) override;

    bool handleLoginAck(int subCmdId, void* data, unsigned short len);
    bool handleSelfAck(int subCmdId, void* data, unsigned short len);
    bool handleFriendAck(int subCmdId, void* data, unsigned short len);
    bool handleClubAck(int subCmdId, void* data, unsigned short len);
    bool handleShopAck(int subCmdId, void* data, unsigned short len);
    bool handleChatMsgAck(int subCmdId, void* data, unsigned short len);
    bool handleSystemMsgAck(int subCmdId, void* data, unsigned short len);
    bool subGameRecord(int subCmdId, void* data, unsigned short len);

    bool subLoginSuccess(void* data, unsigned short len);
    bool subLoginFaile(void* data, unsigned short len);
    bool subSystemLogonOut(void* data, unsigned short len);
    bool subReLoginBack(void* data, unsigned short len);
    bool subMsgRedSignBack(void* data, unsigned short len);
    // Each record's class follows the kind in its head; a voice message's clip is written beside its conversation.
    bool subChatMsg(void* data, unsigned short len);
    bool subCheckChatQuery(void* data, unsigned short len);
    bool subUpdatePlayerStandingsData(void* data, unsigned short len);
    bool subUpdateGameStandingsData(void* data, unsigned short len);

    // Groups are not served: these handle nothing.
    bool handleGroupAck(int subCmdId, void* data, unsigned short len);
    bool subCreateClub(void* data, unsigned short len);
    bool subSearchClub(void* data, unsigned short len);
    bool subApplyJoinClub(void* data, unsigned short len);
    bool subAgreeJoinClub(void* data, unsigned short len);
    bool subQuitClub(void* data, unsigned short len);
    bool subDeleteClub(void* data, unsigned short len);
    bool subGetClubData(void* data, unsigned short len);
    bool subCreateGroup(void* data, unsigned short len);
    bool subAddGroupUser(void* data, unsigned short len);
    bool subRemoveGroupUser(void* data, unsigned short len);
    bool subQuitGroup(void* data, unsigned short len);
    bool subDeleteGroup(void* data, unsigned short len);
    bool subGetGroupData(void* data, unsigned short len);
    bool subSearchFriend(void* data, unsigned short len);
    bool subApplyAddFriend(void* data, unsigned short len);
    bool subAgreeAddFriend(void* data, unsigned short len);
    bool subDeleteFriend(void* data, unsigned short len);
    bool subGetFriendData(void* data, unsigned short len);
};

}  // namespace zavolo
