/*
 * Builds the hall's outgoing requests: each sending method fills a wire record from its arguments,
 * often with the user's own id from UserData, and gives it to the server under a main and a sub
 * id. The result tells only whether the frame went out; what the server answers arrives later
 * through HallMessageController. A few methods also post a notification once their frame is out,
 * so the screens can react without waiting for that answer. Opening and closing the connection
 * goes through MainMessageController.
 */
#include "protocol/hall/SendHallMsg.h"

#include <string_view>

#include "core/Notifications.h"
#include "hall/data/UserData.h"
#include "protocol/hall/MainMessageController.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/HallCommands.h"
#include "protocol/wire/Outgoing.h"

namespace zavolo {
namespace {

using namespace cmd;

// Sends, and logs `failure` when the frame did not go out and there is a line to log.
template <PlainRecord Record>
bool send(int mainCmdId, int subCmdId, const Record& record, std::string_view failure = {}) {
    // The result is returned unchanged, so a caller that gives no `failure` text still learns of
    // the failure, but nothing is logged here.
    const bool sent = sendToServer(mainCmdId, subCmdId, record);
    if (!sent && !failure.empty())
        logError("{}", failure);
    return sent;
}

// Read afresh for each request and not cached, because subLoginSuccess sets the id when a login is
// answered. Requests built on it therefore belong after that answer.
int ownID() {
    return UserData::getInstance()->getUserID();
}

wire::IdReq own() {
    return {.id = ownID()};
}

// The user's own id always takes the first place: for user 42, ownAnd(7) is {42, 7}. Requests that
// need another order or another user's id build their TwoIdReq by hand.
wire::TwoIdReq ownAnd(int second) {
    return {.first = ownID(), .second = second};
}

}  // namespace

bool SendHallMsg::connectServer(const std::string& host, int port) {
    // Slot 0 is the hall connection, the one whose frames MainMessageController passes on. The
    // port is cut to 16 bits, so it must lie between 0 and 65535.
    return MainMessageController::getInstance()->startConnect(0, host.c_str(), static_cast<unsigned short>(port));
}

void SendHallMsg::stopServer() {
    MainMessageController::getInstance()->stopConnect(0);
}

bool SendHallMsg::sendLoginReq(int memberID, const std::string& name, int flag, int faceID) {
    // The flag travels as one byte, so only values from 0 to 255 arrive unchanged; 256 would be
    // sent as 0.
    const wire::LoginReq record{
        .memberID = memberID, .flag = static_cast<std::uint8_t>(flag), .faceID = faceID, .name = name};
    return send(kMainLogin, login::kLogin, record, "[error] SendHallMsg::sendLoginReq error.");
}

// The id comes from the caller and not from UserData.
bool SendHallMsg::sendReLoginReq(int userID) {
    return send(kMainLogin, login::kReLogin, wire::IdReq{.id = userID});
}

bool SendHallMsg::sendRedSignReq() {
    return send(kMainLogin, login::kRedSign, own(), "[error] SendHallMsg::sendRedSignReq error.");
}

bool SendHallMsg::sendUserDailyReward() {
    return send(kMainLogin, login::kDailyReward, own(), "[error] SendHallMsg sendUserDailyReward error.");
}

bool SendHallMsg::sendAgreeAddFriendReq(int userID, bool agree) {
    // Accepting and refusing share one command, and only the flag tells them apart.
    const wire::TwoIdFlagReq record{.first = ownID(), .second = userID, .flag = agree};
    return send(kMainFriend, friends::kAgreeAddFriend, record, "[error] SendHallMsg sendAgreeAddFriendReq error.");
}

bool SendHallMsg::sendApplyAddFriendReq(int userID, int targetID, const std::string& text) {
    const wire::ApplyReq record{.userID = userID, .targetID = targetID, .text = text};
    // The notification follows only a frame that went out. It means that the request was sent, not
    // that the server or the other user accepted it. sendApplyJoinClubReq works the same way for
    // clubs.
    if (!send(kMainFriend, friends::kApplyAddFriend, record, "[error] SendHallMsg sendApplyAddFriendReq error."))
        return false;
    post(notification::kFriendVerificationUpdate);
    return true;
}

bool SendHallMsg::sendDeleteFriendReq(int userID, int friendID) {
    return send(kMainFriend, friends::kDeleteFriend, wire::TwoIdReq{.first = userID, .second = friendID},
                "[error] SendHallMsg sendDeleteFriendReq error.");
}

bool SendHallMsg::sendSearchFriendReq(const std::string& key) {
    return send(kMainFriend, friends::kSearchFriend, wire::SearchFriendReq{.userID = ownID(), .key = key},
                "[error] SendHallMsg sendSearchFriendReq error.");
}

bool SendHallMsg::sendGetFriendData(int friendID) {
    return send(kMainFriend, friends::kGetFriendData, ownAnd(friendID), "[error] SendHallMsg sendGetFriendData error.");
}

bool SendHallMsg::sendFriendListReq() {
    return send(kMainFriend, friends::kGetFriendList, own(), "[error] SendHallMsg sendFriendListReq error.");
}

bool SendHallMsg::sendNewFriendListData() {
    return send(kMainFriend, friends::kGetNewFriendList, own(), "[error] SendHallMsg sendNewFriendListData error.");
}

bool SendHallMsg::sendDelNewFriendItemReq(int userID) {
    return send(kMainFriend, friends::kDelNewFriendItem, ownAnd(userID),
                "[error] SendHallMsg sendDelNewFriendItemReq error.");
}

bool SendHallMsg::sendCreateClubReq(const std::string& name, const std::string& text) {
    const wire::CreateClubReq record{.userID = ownID(), .name = name, .text = text};
    return send(kMainClub, club::kCreateClub, record, "[error] SendHallMsg::sendCreateClubReq error.");
}

bool SendHallMsg::sendSearchClubReqByName(const std::string& name, int offset, int count) {
    // No user id goes along with a club search; offset and count choose the part of the results.
    const wire::SearchClubByNameReq record{.name = name, .offset = offset, .count = count};
    return send(kMainClub, club::kSearchClubByName, record, "[error] SendHallMsg::sendSearchClubReqByName error.");
}

bool SendHallMsg::sendGetMyClubDataReq() {
    return send(kMainClub, club::kGetMyClubs, own(), "[error] SendHallMsg::sendGetMyClubDataReq error.");
}

bool SendHallMsg::sendGetClubDataReq(int clubID) {
    logInfo("sendGetClubDataReq  *************");
    return send(kMainClub, club::kGetClubData, ownAnd(clubID), "[error] SendHallMsg sendGetClubDataReq error.");
}

bool SendHallMsg::sendApplyJoinClubReq(int userID, int clubID, const std::string& text) {
    const wire::ApplyReq record{.userID = userID, .targetID = clubID, .text = text};
    if (!send(kMainClub, club::kApplyJoinClub, record, "[error] SendHallMsg sendApplyJoinClubReq error."))
        return false;
    post(notification::kClubAddReqUpdate);
    return true;
}

bool SendHallMsg::sendClubMessageAccept(int clubID, int applicantID, bool accept) {
    // The record puts the applicant before the club, the reverse of this method's parameters and
    // of sendClubMessageDelete. For club 5 and applicant 42, a refusal sends {42, 5, false};
    // swapping the ids would still compile, as both are plain integers.
    const wire::TwoIdFlagReq record{.first = applicantID, .second = clubID, .flag = accept};
    if (!send(kMainClub, club::kClubMessageAccept, record))
        return false;
    // Only a refusal is announced, with the applicant's id so that a listener knows which entry it
    // concerns. An acceptance posts nothing here.
    if (!accept)
        post(notification::kClubRefuseUserUpdate, applicantID);
    return true;
}

bool SendHallMsg::sendQuitClubReq(int clubID) {
    return send(kMainClub, club::kQuitClub, ownAnd(clubID), "[error] SendHallMsg sendQuitClubReq error.");
}

bool SendHallMsg::sendDeleteClubMemberReq(int memberID, int clubID) {
    // The member comes first and the club second, the same order as sendQuitClubReq, where the
    // member is the user.
    return send(kMainClub, club::kDeleteClubMember, wire::TwoIdReq{.first = memberID, .second = clubID});
}

bool SendHallMsg::sendGetClubMember(int clubID, int offset, int count) {
    // The general three-number record takes its meaning from the command: here club, offset and
    // count, but in sendClubConfig the user's own id, the club and the value.
    const wire::ThreeIdReq record{.first = clubID, .second = offset, .third = count};
    return send(kMainClub, club::kGetClubMember, record, "[error] SendHallMsg::sendGetClubMember error.");
}

bool SendHallMsg::sendClubSetting(int clubID, const std::string& name, const std::string& introduce) {
    const wire::ClubSettingReq record{.userID = ownID(), .clubID = clubID, .name = name, .introduce = introduce};
    return send(kMainClub, club::kClubSetting, record);
}

bool SendHallMsg::sendClubConfig(int clubID, int value) {
    return send(kMainClub, club::kClubConfig, wire::ThreeIdReq{.first = ownID(), .second = clubID, .third = value});
}

bool SendHallMsg::sendSearchClubReqByArea(const std::string& area, int offset, int count) {
    const wire::SearchClubByAreaReq record{.area = area, .offset = offset, .count = count};
    return send(kMainClub, club::kSearchClubByArea, record, "[error] SendHallMsg::sendSearchClubReqByArea error.");
}

bool SendHallMsg::sendGetClubSimpleDataReq(int clubID) {
    // Despite its look, the starred text is a failure line that appears only when the frame did
    // not go out. The one in sendGetClubDataReq is logged on each call.
    return send(kMainClub, club::kGetClubSimpleData, ownAnd(clubID),
                "**************  SendHallMsg sendGetClubSimpleDataReq");
}

bool SendHallMsg::sendClubMessageReq(int clubID) {
    return send(kMainClub, club::kClubMessage, wire::IdReq{.id = clubID});
}

bool SendHallMsg::sendClubMessageDelete(int clubID, int applicantID) {
    return send(kMainClub, club::kClubMessageDelete, wire::TwoIdReq{.first = clubID, .second = applicantID},
                "[error] SendHallMsg sendClubMessageDelete error.");
}

bool SendHallMsg::sendGetClubCountReq() {
    return send(kMainClub, club::kGetClubCount, own(), "[error] SendHallMsg sendGetClubCountReq error.");
}

bool SendHallMsg::sendClubRecommendReq() {
    return send(kMainClub, club::kClubRecommend, own());
}

bool SendHallMsg::sendClubMemberVerificationSetting(int clubID, bool on) {
    return send(kMainClub, club::kClubMemberVerification,
                wire::TwoIdFlagReq{.first = ownID(), .second = clubID, .flag = on});
}

bool SendHallMsg::sendChatData(int senderID, int targetID, int fromType, int msgType, ChatMsgData* msg) {
    // The order changes on the way: sendChatToServer takes fromType before the sender and the
    // target. All of these are integers, so the compiler would not notice a mix-up.
    return sendChatToServer(kMainChat, chat::kSendChat, fromType, senderID, targetID, msgType, msg);
}

bool SendHallMsg::sendUserInfoSetting(int userID, int gender, const std::string& name, const std::string& signature) {
    // UserData is not touched here. The stored name, gender and signature change when the user's
    // own profile comes in through handleSelfAck.
    const wire::UserInfoSettingReq record{.userID = userID, .name = name, .gender = gender, .signature = signature};
    return send(kMainUserSetting, user_setting::kUserInfo, record);
}

bool SendHallMsg::sendUserFaceSetting(int faceID) {
    if (!send(kMainUserSetting, user_setting::kUserFace, ownAnd(faceID)))
        return false;
    // The notification carries no face id, and this method stores none in UserData.
    post(notification::kUserInfoFaceUpdate);
    return true;
}

bool SendHallMsg::sendCheckChatQuery(int userID, int targetID, int fromType) {
    // The kind of conversation is narrowed to one byte, so it must lie between 0 and 255.
    const wire::CheckChatReq record{
        .fromType = static_cast<std::uint8_t>(fromType), .targetID = targetID, .userID = userID};
    return send(kMainUserSetting, user_setting::kCheckChat, record, "[error] SendHallMsg sendCheckChatQuery error.");
}

bool SendHallMsg::sendObtainDailyReward() {
    return send(kMainUserSetting, user_setting::kObtainDailyReward, own(),
                "[error] SendHallMsg sendObtainDailyReward error.");
}

bool SendHallMsg::sendRequestPlayerStandingsData(int playerID) {
    return send(kMainStandings, standings::kPlayerStandings, wire::IdReq{.id = playerID},
                "[error] SendHallMsg sendRequestPlayerStandingsData error.");
}

bool SendHallMsg::sendRequestGameStandingsData(int userID, bool newer, DateTime time) {
    // The time goes out as the number that TimeSeconds gives. The flag says which side of it is
    // wanted, and the reply's list has a newer flag too, taken from its first byte.
    const wire::GameStandingsReq record{.userID = userID, .newer = newer, .time = time.TimeSeconds()};
    return send(kMainStandings, standings::kGameStandings, record,
                "[error] SendHallMsg sendRequestGameStandingsData error.");
}

bool SendHallMsg::sendGetShopExchangeReq() {
    // This request has no record, so it bypasses the template above, passes an empty view and
    // repeats the template's logging by hand.
    const bool sent = sendToServer(kMainShopExchange, exchange::kGetExchangeList, ByteView());
    if (!sent)
        logError("[error] SendHallMsg sendGetShopExchangeReq error.");
    return sent;
}

bool SendHallMsg::sendShopExchangeReq(int exchangeID) {
    // The exchange id has 16 bits on the wire, so it must lie between 0 and 65535; 65537 would be
    // sent as 1.
    const wire::ShopExchangeReq record{.exchangeID = static_cast<std::uint16_t>(exchangeID), .userID = ownID()};
    return send(kMainShopExchange, exchange::kExchange, record, "[error] SendHallMsg sendShopExchangeReq error.");
}

// Nothing is sent, and false is the same result that a caller gets for a frame that did not go
// out.
bool SendHallMsg::sendAgreeJoinClubReq(int, int, int, bool) {
    return false;
}
bool SendHallMsg::sendEditClubIsNewAlerts(int, int, bool) {
    return false;
}
bool SendHallMsg::sendCreateGroupReq(int, const std::list<int>&) {
    return false;
}
bool SendHallMsg::sendAddGroupUserReq(int, int, const std::list<int>&) {
    return false;
}
bool SendHallMsg::sendRemoveGroupUserReq(int, int, int) {
    return false;
}
bool SendHallMsg::sendQuitGroupReq(int, int) {
    return false;
}
bool SendHallMsg::sendDeleteGroupReq(int, int) {
    return false;
}
bool SendHallMsg::sendGetMyGroupDataReq(int) {
    return false;
}
bool SendHallMsg::sendGetGroupDataReq(int, int) {
    return false;
}
bool SendHallMsg::sendEditGroupNameReq(int, int, const std::string&) {
    return false;
}
bool SendHallMsg::sendEditGroupIsNewAlerts(int, int, bool) {
    return false;
}

}  // namespace zavolo
