/*
 * Gives compile-time names to the texts that identify notifications, grouped by the part of the
 * program they concern. The code here has no logic: each constant is a view of a string literal,
 * so it needs no set-up at start and stays valid for the whole run. The texts are all different,
 * which keeps one event from being taken for another. Being `inline`, the constants can be
 * included in many source files and remain one object each.
 */
#pragma once

#include <string_view>

// The names under which notifications are posted and observed. The poster's header says what each carries.
namespace zavolo::notification {

// The connection and the sign-in
inline constexpr std::string_view kNetworkSuccess = "NETWORKESUCCESS";
// The texts come in several styles, capitals here and mixed case further down, and comparing
// string views minds the case. Changing the case of a text makes it a different name.
inline constexpr std::string_view kNetworkError = "NETWORKERROR";
inline constexpr std::string_view kAutoReconnect = "AUTORECONNECT";
inline constexpr std::string_view kReconnectSuccess = "RECONNECTSUCCESS";
inline constexpr std::string_view kRelogonBack = "RELOGONBACK";
// This pair says Success and Failure, while the table names further down say Success and Failed.
// The ending has to be looked up rather than guessed.
inline constexpr std::string_view kLoginSuccess = "Login_Success";
inline constexpr std::string_view kLoginFailure = "Login_Failure";
inline constexpr std::string_view kSystemLoginOut = "System_LoginOut";
inline constexpr std::string_view kSystemMessageTip = "System_MessageTip";

// The signed-in user
inline constexpr std::string_view kUserInfoChangeUpdate = "UserInfo_change_update";
inline constexpr std::string_view kUserInfoDiamondUpdate = "UserInfo_diamond_update";
inline constexpr std::string_view kUserInfoFaceUpdate = "UserInfo_face_update";
inline constexpr std::string_view kUserInfoScoreUpdate = "UserInfo_score_update";
// The text ends in "updata", whereas the other texts of this group that have such an ending are
// spelled "update". A literal typed from the constant's name would not compare equal to it.
inline constexpr std::string_view kUserInfoSettingUpdate = "UserInfo_setting_updata";
inline constexpr std::string_view kBackGroupAddUpdate = "BackGroup_add_update";
inline constexpr std::string_view kBackGroupDelUpdate = "BackGroup_del_update";
inline constexpr std::string_view kDailyRewardObtainUpdate = "Daily_reward_obtain_update";
inline constexpr std::string_view kDailyRewardStateUpdate = "Daily_reward_state_update";

// Friends
inline constexpr std::string_view kFriendNewListUpdate = "Friend_NewList_updata";
inline constexpr std::string_view kFriendVerificationUpdate = "Friend_Verification_updata";
inline constexpr std::string_view kFriendAddUpdate = "Friend_add_updata";
// Differs from the next name by the part "newFriend" alone, in the constant and in the text, so
// the two are easily mixed up.
inline constexpr std::string_view kFriendDelNewFriendUpdate = "Friend_del_newFriend_updata";
inline constexpr std::string_view kFriendDelUpdate = "Friend_del_updata";
inline constexpr std::string_view kFriendInfoClubUpdate = "Friend_info_club_updata";
inline constexpr std::string_view kFriendInfoUpdate = "Friend_info_updata";
inline constexpr std::string_view kFriendListUpdate = "Friend_list_updata";
inline constexpr std::string_view kFriendNewMsgUpdate = "Friend_new_msg_updata";
inline constexpr std::string_view kFriendSearchUpdate = "Friend_search_updata";
// The one text of this group that does not begin with "Friend_", which matters when searching for
// the group by its prefix.
inline constexpr std::string_view kContactMailSortUpdate = "Contact_mail_sort_updata";

// Clubs
inline constexpr std::string_view kClubBackAddUpdate = "ClubBack_add_update";
inline constexpr std::string_view kClubBackDelUpdate = "ClubBack_del_update";
inline constexpr std::string_view kClubInfoFaceUpdate = "ClubInfo_face_update";
// This text begins with "ClubItem_" and the next with "Club_", so the two are separate
// notifications although their endings are the same.
inline constexpr std::string_view kClubItemNewMsgUpdate = "ClubItem_new_msg_updata";
inline constexpr std::string_view kClubNewMsgUpdate = "Club_new_msg_updata";
// From here to the end of the group the texts begin with a small "club_". Their endings vary
// between "update" and "updata" from line to line, so the constant's name does not tell which one
// applies.
inline constexpr std::string_view kClubAddReqUpdate = "club_add_req_update";
inline constexpr std::string_view kClubAddUserUpdate = "club_add_user_updata";
inline constexpr std::string_view kClubCountUpdate = "club_count_updata";
inline constexpr std::string_view kClubCreateUpdate = "club_create_updata";
inline constexpr std::string_view kClubDataGetUpdate = "club_data_get_update";
inline constexpr std::string_view kClubDelUserReqUpdate = "club_del_user_req_updata";
inline constexpr std::string_view kClubDelUserUpdate = "club_del_user_updata";
// The text says "belone" where the constant says Belong. Code that uses the constant does not
// depend on the spelling.
inline constexpr std::string_view kClubGetBelongUpdate = "club_get_belone_update";
inline constexpr std::string_view kClubGetMemberUpdate = "club_get_member_update";
inline constexpr std::string_view kClubGetSearchUpdate = "club_get_search_update";
inline constexpr std::string_view kClubIntoUpdate = "club_into_updata";
inline constexpr std::string_view kClubListGetUpdate = "club_list_get_update";
inline constexpr std::string_view kClubMessageListUpdate = "club_messagelist_updata";
inline constexpr std::string_view kClubNewMemberVerificationUpdate = "club_new_member_verification_updata";
inline constexpr std::string_view kClubOfficialUpdate = "club_official_updata";
inline constexpr std::string_view kClubQuitUpdate = "club_quit_updata";
inline constexpr std::string_view kClubRecommendUpdate = "club_recommend_updata";
inline constexpr std::string_view kClubRefuseUserUpdate = "club_refuse_user_updata";
inline constexpr std::string_view kClubSettingUpdate = "club_setting_updata";
inline constexpr std::string_view kClubSimpleDataGetUpdate = "club_simple_data_get_update";

// Chat and notices
inline constexpr std::string_view kChatDataRelationQuery = "Chat_Data_Relation_Query";
inline constexpr std::string_view kChatDataUpdate = "Chat_Data_Update";
// Contains the whole of the text before it, "Chat_Data_Update", so a search by substring for that
// one finds this one as well. Comparing whole texts keeps them apart.
inline constexpr std::string_view kGameChatDataUpdate = "Game_Chat_Data_Update";
inline constexpr std::string_view kNoticeDataUpdate = "Notice_Data_Update";
inline constexpr std::string_view kGameStartDataDelete = "Game_Start_Data_Delete";
inline constexpr std::string_view kGameStartDataUpdate = "Game_Start_Data_Update";
inline constexpr std::string_view kRelationshipError = "RelationshipError";

// Shops and standings
inline constexpr std::string_view kShopExchangeBackUpdate = "Shop_exchange_back_updata";
inline constexpr std::string_view kShopExchangeListUpdate = "Shop_exchange_list_updata";
inline constexpr std::string_view kShopRechargeListUpdate = "Shop_recharge_list_updata";
// This text and the next have no underscores and begin with the verb, unlike the shop texts above.
inline constexpr std::string_view kUpdateGameStandingsData = "UpdateGameStandingsData";
inline constexpr std::string_view kUpdatePlayerStandingsData = "UpdatePlayerStandingsData";

// Creating and entering tables
inline constexpr std::string_view kCreateTableFailed = "Create_Table_Failed";
inline constexpr std::string_view kCreateTableSuccess = "Create_Table_Success";
inline constexpr std::string_view kDismissTableFailed = "Dismiss_Table_Failed";
inline constexpr std::string_view kDismissTableSuccess = "Dismiss_Table_Success";
// Creating, dismissing, exiting and starting each have a name for success and one for failure in
// this group; entering has the name for success.
inline constexpr std::string_view kEnterTableSuccess = "Enter_Table_Success";
inline constexpr std::string_view kExitTableFailed = "Exit_Table_Failed";
// The text is spelled "Sucess", unlike the other success texts of this group. Both ends of a
// notification have to agree on it to the letter.
inline constexpr std::string_view kExitTableSuccess = "Exit_Table_Sucess";
inline constexpr std::string_view kGetGameConfig = "Get_Game_Config";
inline constexpr std::string_view kGetGameFailed = "Get_Game_Failed";
inline constexpr std::string_view kStartTableFailed = "Start_Table_Failed";
inline constexpr std::string_view kStartTableSuccess = "Start_Table_Success";
inline constexpr std::string_view kUpdatePrepareTableUserEnter = "Update_Prepare_Table_User_Enter";
inline constexpr std::string_view kUpdatePrepareTableUserExit = "Update_Prepare_Table_User_Exit";
inline constexpr std::string_view kUpdatePrepareTableUserList = "Update_Prepare_Table_User_List";
// Begins with the whole text of the line above, so a match by prefix would take this error for an
// ordinary list update.
inline constexpr std::string_view kUpdatePrepareTableUserListError = "Update_Prepare_Table_User_List_Error";

// At the table
inline constexpr std::string_view kGameSharePoker = "Game_Share_Poker";
inline constexpr std::string_view kUpdateGameBuyScorePlayer = "UpdateGameBuyScorePlayer";
inline constexpr std::string_view kUpdateGameLookonPlayer = "UpdateGameLookonPlayer";
inline constexpr std::string_view kUpdateGameReview = "UpdateGameReview";
// This text and the next separate their words with underscores, while the other texts of this
// group that begin with "Update" run them together.
inline constexpr std::string_view kUpdateGameChatExpression = "Update_Game_Chat_Expression";
inline constexpr std::string_view kUpdateGameChatSound = "Update_Game_Chat_Sound";

}  // namespace zavolo::notification
