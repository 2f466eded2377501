#pragma once

// The command ids of the game server's frames: a main id and, under it, a sub id.
namespace zavolo::cmd {

// Signing in and the hall's alerts, both ways.
inline constexpr int kMainLogin = 101;
// Hall chat, both ways.
inline constexpr int kMainChat = 105;
// The user's own settings and the daily reward, asked for.
inline constexpr int kMainUserSetting = 106;
// Standings, both ways.
inline constexpr int kMainStandings = 107;
// The shop's exchange, asked for; the answers come under kMainShop.
inline constexpr int kMainShopExchange = 110;
// The user's own data, answered.
inline constexpr int kMainSelf = 204;
// System tips, received.
inline constexpr int kMainSystem = 206;
// Tables, seats and waiting rooms, both ways.
inline constexpr int kMainGameUser = 199;
// A running hand, insurance and the closing results, both ways.
inline constexpr int kMainGame = 200;
// A club's game lists, asked for.
inline constexpr int kMainClubGame = 111;
// A club's game lists, answered.
inline constexpr int kMainGameList = 208;
// Friends: searching, adding and removing them, and their details, both ways.
inline constexpr int kMainFriend = 102;
// Clubs: the user's clubs, joining, leaving, members and settings, both ways.
inline constexpr int kMainClub = 104;
// The shop's exchange list and exchange answers, received.
inline constexpr int kMainShop = 207;

namespace login {
// Sent
inline constexpr int kLogin = 1;
inline constexpr int kReLogin = 2;
inline constexpr int kRedSign = 3;
inline constexpr int kDailyReward = 4;
// Received
inline constexpr int kLoginSuccess = 1;
inline constexpr int kLoginFailure = 2;
inline constexpr int kLogonOut = 3;
inline constexpr int kReLoginBack = 4;
inline constexpr int kRedSignBack = 5;
inline constexpr int kDailyRewardState = 6;
}  // namespace login

namespace chat {
inline constexpr int kSendChat = 1;
inline constexpr int kChatMessages = 10;
}  // namespace chat

namespace user_setting {
inline constexpr int kUserInfo = 1;
inline constexpr int kUserFace = 2;
inline constexpr int kCheckChat = 3;
inline constexpr int kObtainDailyReward = 5;
}  // namespace user_setting

namespace standings {
inline constexpr int kPlayerStandings = 1;
inline constexpr int kGameStandings = 2;
}  // namespace standings

namespace exchange {
inline constexpr int kGetExchangeList = 1;
inline constexpr int kExchange = 2;
}  // namespace exchange

namespace self {
inline constexpr int kProfile = 1;
inline constexpr int kScore = 2;
inline constexpr int kChatRelation = 3;
inline constexpr int kDailyRewardClaimed = 5;
inline constexpr int kRelationshipError = 6;
}  // namespace self

namespace system_msg {
inline constexpr int kMessageTip = 1;
}  // namespace system_msg

namespace game_user {
// Sent
inline constexpr int kCreateTable = 1;
inline constexpr int kDismissTable = 2;
inline constexpr int kStartTable = 3;
inline constexpr int kEnterTable = 4;
inline constexpr int kExitTable = 5;
inline constexpr int kRequestWaitUser = 6;
inline constexpr int kGameChat = 10;
inline constexpr int kGameScene = 20;
inline constexpr int kStandUp = 21;
inline constexpr int kSitDown = 22;
inline constexpr int kBuyScore = 24;
inline constexpr int kCancelBuyScore = 25;
inline constexpr int kRequestBuyScoreList = 26;
inline constexpr int kAgreeBuyScore = 27;
inline constexpr int kSetAutoBuyScore = 28;
inline constexpr int kStartGame = 29;
inline constexpr int kPauseGame = 30;
// Received
inline constexpr int kCreateTableSuccess = 50;
inline constexpr int kCreateTableFailure = 51;
inline constexpr int kStartTableSuccess = 52;
inline constexpr int kStartTableError = 53;
inline constexpr int kDismissTableSuccess = 54;
inline constexpr int kDismissTableError = 55;
inline constexpr int kExitTableSuccess = 56;
inline constexpr int kExitTableError = 57;
inline constexpr int kEnterTableSuccess = 58;
inline constexpr int kEnterTableError = 59;
inline constexpr int kGameConfigAtEnter = 60;
inline constexpr int kTableWaitUser = 61;
inline constexpr int kRequestWaitUserList = 62;
inline constexpr int kRequestWaitUserError = 63;
inline constexpr int kBuyScoreSuccess = 70;
inline constexpr int kBuyScoreError = 71;
inline constexpr int kBuyScoreWait = 73;
inline constexpr int kBuyScoreApply = 74;
inline constexpr int kChatMessages = 80;
inline constexpr int kUserInfo = 81;
inline constexpr int kUserState = 102;
inline constexpr int kTableScene = 110;
inline constexpr int kStatePause = 111;
inline constexpr int kAutoBuyScore = 112;
inline constexpr int kStateStart = 113;
}  // namespace game_user

namespace game {
// Sent
inline constexpr int kAddScore = 1;
inline constexpr int kInstantPlayerRecord = 4;
inline constexpr int kGameReview = 5;
inline constexpr int kShareHandPoker = 6;
inline constexpr int kGetSidePort = 7;
inline constexpr int kBuyInsureScore = 8;
// Received
inline constexpr int kGameStart = 150;
inline constexpr int kAction = 151;
inline constexpr int kSendCard = 153;
inline constexpr int kGameEnd = 154;
inline constexpr int kBuyScorePlayers = 157;
inline constexpr int kReview = 158;
inline constexpr int kLookonPlayers = 159;
inline constexpr int kClosingData = 160;
inline constexpr int kSharedCard = 161;
inline constexpr int kSidePorts = 162;
inline constexpr int kInsureMode = 170;
inline constexpr int kInsurePlayer = 171;
inline constexpr int kInsurePlayerState = 172;
inline constexpr int kInsureClearing = 173;
}  // namespace game

namespace club_game {
inline constexpr int kGetGameList = 1;
inline constexpr int kGetGamePlayerCount = 2;
}  // namespace club_game

namespace game_list {
inline constexpr int kGameList = 1;
inline constexpr int kPlayerCounts = 2;
}  // namespace game_list

namespace friends {
// Sent
inline constexpr int kAgreeAddFriend = 1;
inline constexpr int kApplyAddFriend = 2;
inline constexpr int kDeleteFriend = 3;
inline constexpr int kSearchFriend = 4;
inline constexpr int kGetFriendData = 5;
inline constexpr int kGetFriendList = 6;
inline constexpr int kGetNewFriendList = 7;
inline constexpr int kDelNewFriendItem = 8;
// Received
inline constexpr int kSearchResult = 10;
inline constexpr int kFriendAdded = 12;
inline constexpr int kFriendDeleted = 13;
inline constexpr int kFriendInfo = 14;
inline constexpr int kFriendList = 15;
inline constexpr int kFriendClubs = 17;
inline constexpr int kNewFriendList = 18;
inline constexpr int kNewFriendRemoved = 19;
}  // namespace friends

namespace club {
// Sent
inline constexpr int kCreateClub = 1;
inline constexpr int kSearchClubByName = 2;
inline constexpr int kGetMyClubs = 3;
inline constexpr int kGetClubData = 4;
inline constexpr int kApplyJoinClub = 5;
inline constexpr int kClubMessageAccept = 6;
inline constexpr int kQuitClub = 7;
inline constexpr int kDeleteClubMember = 8;
inline constexpr int kGetClubMember = 10;
inline constexpr int kClubSetting = 12;
inline constexpr int kClubConfig = 13;
inline constexpr int kSearchClubByArea = 14;
inline constexpr int kGetClubSimpleData = 15;
inline constexpr int kClubMessage = 16;
inline constexpr int kClubMessageDelete = 17;
inline constexpr int kGetClubCount = 18;
inline constexpr int kClubRecommend = 19;
inline constexpr int kClubMemberVerification = 25;
// Received
inline constexpr int kClubCreated = 29;
inline constexpr int kMyClubs = 30;
inline constexpr int kClubData = 31;
inline constexpr int kSearchByName = 32;
inline constexpr int kSearchByArea = 33;
inline constexpr int kSimpleData = 34;
inline constexpr int kBelonging = 36;
inline constexpr int kMemberAdded = 37;
inline constexpr int kJoinApplications = 38;
inline constexpr int kApplicationRemoved = 39;
inline constexpr int kMemberRemoved = 40;
inline constexpr int kClubLeft = 41;
inline constexpr int kClubCount = 42;
inline constexpr int kClubSettings = 43;
inline constexpr int kClubJoined = 45;
inline constexpr int kOfficialClubs = 46;
inline constexpr int kMembers = 47;
inline constexpr int kRecommendedClubs = 48;
inline constexpr int kNewMemberVerification = 55;
}  // namespace club

namespace shop {
inline constexpr int kExchangeAnswer = 1;
inline constexpr int kExchangeList = 2;
}  // namespace shop

}  // namespace zavolo::cmd
