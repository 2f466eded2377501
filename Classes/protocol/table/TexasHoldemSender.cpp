/*
 * Packs each request's arguments into a fixed wire record and hands it to sendToServer under a
 * main and a sub command; chat goes through sendChatToServer instead. Table, seat and buy-in
 * requests use kMainGameUser, those of the hand kMainGame, and the game list and player count
 * kMainClubGame. The returned bool speaks only of sending, not of the server's answer. Nothing is
 * stored here, and only the buy-in request also touches the client, by starting its wait through
 * TexasHoldemManager.
 */
#include "protocol/table/TexasHoldemSender.h"

#include <string_view>

#include "protocol/TexasHoldemConfig.h"
#include "protocol/table/TexasHoldemManager.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/Outgoing.h"
#include "protocol/wire/TableCommands.h"

namespace zavolo {
namespace {

using namespace cmd;

// Handed to buyScoreWait as the time left to show; it is not part of the request to the server.
constexpr int kBuyScoreWaitSeconds = 60;

// Sends, and logs `failure` when the frame did not go out.
template <PlainRecord Record>
bool send(int mainCmdId, int subCmdId, const Record& record, std::string_view failure) {
    // Record is deduced from the argument, so the record type passed decides the layout that goes
    // out. It must match the sub command, which the compiler cannot check.
    const bool sent = sendToServer(mainCmdId, subCmdId, record);
    if (!sent)
        logError("{}", failure);
    return sent;
}

// The game ID travels in 16 bits and must lie in 0-65535; 65537 would go out as 1. The cast is
// spelled out because brace initialization refuses to narrow an int silently.
wire::TableReq tableReq(int gameID, int gameCode, int userID) {
    return {.gameID = static_cast<std::uint16_t>(gameID), .gameCode = gameCode, .userID = userID};
}

// The chair is narrowed like the game ID: a chair of -1, which TexasHoldemManager stores for
// spectators, would go out as 65535. Callers therefore need to pass a real chair number.
wire::SeatReq seatReq(int gameID, int gameCode, int userID, int chair) {
    return {.gameCode = gameCode,
            .userID = userID,
            .gameID = static_cast<std::uint16_t>(gameID),
            .chair = static_cast<std::uint16_t>(chair)};
}

}  // namespace

// A null config sends nothing and returns false without a log line. The config is only read, and
// its values are copied into the record before sending.
bool TexasHoldemSender::sendCreateTexasHoldemGameReq(TexasHoldemConfig* config) {
    if (!config)
        return false;
    // Fields with a cast are 16 bits wide on the wire, the blinds and enter rates among them. A
    // small blind of 70000 would arrive as 4464, so these values have to stay within 0-65535
    // before they get here.
    const wire::CreateTableReq record{
        .createType = static_cast<std::uint16_t>(config->getCreateType()),
        .gameFromID = config->getGameFromID(),
        .gameFromName = config->getGameFromName(),
        .gameType = static_cast<std::uint16_t>(config->getGameType()),
        .gameName = config->getGameName(),
        .enterScore = config->getEnterScore(),
        .feeScore = config->getFeeScore(),
        .isControlBuyScore = config->getIsControlBuyScore(),
        .gameTime = config->getGameTime(),
        .isInsurance = config->getIsInsurance(),
        .smallBlind = static_cast<std::uint16_t>(config->getSmallBlind()),
        .bigBlind = static_cast<std::uint16_t>(config->getBigBlind()),
        .isAdvancedSetup = config->getIsAdvancedSetup(),
        .minEnterRate = static_cast<std::uint16_t>(config->getMinEnterRate()),
        .maxEnterRate = static_cast<std::uint16_t>(config->getMaxEnterRate()),
    };
    return send(kMainGameUser, game_user::kCreateTable, record,
                "TexasHoldemSender::sendCreateTexasHoldemGameReq error.");
}

bool TexasHoldemSender::sendDismissTable(int gameID, int gameCode, int userID) {
    return send(kMainGameUser, game_user::kDismissTable, tableReq(gameID, gameCode, userID),
                "SendComGameMsg::sendDismissTable error.");
}

bool TexasHoldemSender::sendStartTable(int gameID, int gameCode, int userID) {
    return send(kMainGameUser, game_user::kStartTable, tableReq(gameID, gameCode, userID),
                "SendComGameMsg::sendStartTable error.");
}

// Has a record of its own because of the mode, which tableReq has no field for; game ID and mode
// are both cut to 16 bits.
bool TexasHoldemSender::sendEnterTable(int gameID, int gameCode, int userID, int mode) {
    const wire::EnterTableReq record{.gameID = static_cast<std::uint16_t>(gameID),
                                     .mode = static_cast<std::uint16_t>(mode),
                                     .gameCode = gameCode,
                                     .userID = userID};
    return send(kMainGameUser, game_user::kEnterTable, record, "SendComGameMsg::sendEnterTable error.");
}

bool TexasHoldemSender::sendExitTable(int gameID, int gameCode, int userID) {
    return send(kMainGameUser, game_user::kExitTable, tableReq(gameID, gameCode, userID),
                "SendComGameMsg::sendExitTable error.");
}

// A failure is logged as sendGetTableWaitUser, so search the log for that name rather than this
// one.
bool TexasHoldemSender::sendRequestPrepareUserList(int gameID, int gameCode, int userID) {
    return send(kMainGameUser, game_user::kRequestWaitUser, tableReq(gameID, gameCode, userID),
                "SendComGameMsg::sendGetTableWaitUser error");
}

// The game code takes the place of the chat's target. The message is passed on as a pointer and
// not examined here, and no line is logged at this level on failure.
bool TexasHoldemSender::sendGameChatdData(int fromType, int senderID, int gameCode, int msgType, ChatMsgData* message) {
    return sendChatToServer(kMainGameUser, game_user::kGameChat, fromType, senderID, gameCode, msgType, message);
}

// Identifies the table by game code alone, without the game ID that the enter and exit requests
// carry.
bool TexasHoldemSender::sendGameScene(int gameCode, int userID) {
    return send(kMainGameUser, game_user::kGameScene, wire::GameUserReq{.gameCode = gameCode, .userID = userID},
                "SendComGameMsg::sendGameScene error");
}

// Sends the same command and record as sendStandUpReq, so watching and standing up are one request
// to the server; only the logged text differs.
bool TexasHoldemSender::sendLookon(int gameID, int gameCode, int userID, int chair) {
    return send(kMainGameUser, game_user::kStandUp, seatReq(gameID, gameCode, userID, chair),
                "SendComGameMsg::sendLookon error");
}

// Equal to sendSitDownReq on the wire. A change to the seat request goes into seatReq, which
// reaches all four of these methods.
bool TexasHoldemSender::sendSitDown(int gameID, int gameCode, int userID, int chair) {
    return send(kMainGameUser, game_user::kSitDown, seatReq(gameID, gameCode, userID, chair),
                "SendComGameMsg::sendSitDown error");
}

bool TexasHoldemSender::sendStandUpReq(int gameID, int gameCode, int userID, int chair) {
    return send(kMainGameUser, game_user::kStandUp, seatReq(gameID, gameCode, userID, chair),
                "TexasHoldemSender::sendStandUpReq error.");
}

bool TexasHoldemSender::sendSitDownReq(int gameID, int gameCode, int userID, int chair) {
    return send(kMainGameUser, game_user::kSitDown, seatReq(gameID, gameCode, userID, chair),
                "TexasHoldemSender::sendSitDownReq error.");
}

bool TexasHoldemSender::sendBuyScore(int gameCode, int playerID, int score) {
    // The result is kept in a variable because the manager still has to be called before
    // returning.
    const bool sent = send(kMainGameUser, game_user::kBuyScore,
                           wire::BuyScoreReq{.playerID = playerID, .gameCode = gameCode, .score = score},
                           "TexasHoldemSender::sendBuyScore error.");
    // Gives the view a GameBuyScoreWait record with 60 seconds at once, from the client itself,
    // without waiting for a reply.
    TexasHoldemManager::getInstance()->buyScoreWait(gameCode, kBuyScoreWaitSeconds);
    return sent;
}

// The record names only the game, not the player or the amount. The manager is not told, so this
// call by itself changes nothing in the view.
bool TexasHoldemSender::sendCancelBuyScore(int gameCode) {
    return send(kMainGameUser, game_user::kCancelBuyScore, wire::GameCodeReq{gameCode},
                "TexasHoldemSender::sendCancelBuyScore error.");
}

// A failure is logged under sendRequestBuyScorePlayerList.
bool TexasHoldemSender::sendRequestBuyScoreList(int gameCode) {
    return send(kMainGameUser, game_user::kRequestBuyScoreList, wire::GameCodeReq{gameCode},
                "TexasHoldemSender::sendRequestBuyScorePlayerList error.");
}

// Consent and refusal share one command, told apart by the agree flag. The player ID is that of
// the player who asked to buy in, not of the one answering.
bool TexasHoldemSender::sendAgreeBuyScore(bool agree, int gameCode, int playerID, int score) {
    const wire::AgreeBuyScoreReq record{.agree = agree, .playerID = playerID, .gameCode = gameCode, .score = score};
    return send(kMainGameUser, game_user::kAgreeBuyScore, record, "TexasHoldemSender::sendAgreeBuyScore error.");
}

// Both rates are sent as 16-bit values even when control is false, so they need to be in range in
// either case.
bool TexasHoldemSender::sendSetAutoBuyScore(bool control, int gameCode, int minRate, int maxRate) {
    const wire::SetAutoBuyScoreReq record{.gameCode = gameCode,
                                          .isControl = control,
                                          .minRate = static_cast<std::uint16_t>(minRate),
                                          .maxRate = static_cast<std::uint16_t>(maxRate)};
    return send(kMainGameUser, game_user::kSetAutoBuyScore, record, "TexasHoldemSender::sendSetAutoBuyScore error.");
}

bool TexasHoldemSender::sendStartGame(int gameCode) {
    return send(kMainGameUser, game_user::kStartGame, wire::GameCodeReq{gameCode},
                "TexasHoldemSender::sendStartGame error.");
}

bool TexasHoldemSender::sendPauseGame(bool pause, int gameCode) {
    // The wire flag has the opposite sense: pause = true is sent as running = false, and pause =
    // false, which resumes the game, as running = true.
    const wire::PauseGameReq record{.running = !pause, .gameCode = gameCode};
    return send(kMainGameUser, game_user::kPauseGame, record, "TexasHoldemSender::sendPauseGame error.");
}

// The action is cut to one byte and must lie in 0-255, while the score keeps its full int width.
bool TexasHoldemSender::sendAddScore(int score, int action, int gameCode, int userID) {
    const wire::AddScoreReq record{
        .gameCode = gameCode, .userID = userID, .score = score, .action = static_cast<std::uint8_t>(action)};
    return send(kMainGame, game::kAddScore, record, "TexasHoldemSender::sendAddScore error.");
}

// Goes out under kMainGame, as do the other requests about the running hand; the same sub command
// number under kMainGameUser would be a different request.
bool TexasHoldemSender::sendRequestInstantPlayerRecord(int gameCode, int userID) {
    return send(kMainGame, game::kInstantPlayerRecord, wire::GameUserReq{.gameCode = gameCode, .userID = userID},
                "TexasHoldemSender::sendRequestInstantPlayerRecord error.");
}

bool TexasHoldemSender::sendRequestGameReview(int gameCode, int userID) {
    return send(kMainGame, game::kGameReview, wire::GameUserReq{.gameCode = gameCode, .userID = userID},
                "TexasHoldemSender::sendRequestGameReview error.");
}

// Card index and show are one byte each. This and the remaining requests call sendToServer
// directly, so a failure shows only in the returned bool and the caller has to check it.
bool TexasHoldemSender::sendShareHandPoker(int gameCode, int userID, int cardIndex, int show) {
    const wire::ShareHandPokerReq record{.gameCode = gameCode,
                                         .userID = userID,
                                         .index = static_cast<std::uint8_t>(cardIndex),
                                         .show = static_cast<std::uint8_t>(show)};
    return sendToServer(kMainGame, game::kShareHandPoker, record);
}

bool TexasHoldemSender::sendGetSidePort(int gameCode, int userID) {
    return sendToServer(kMainGame, game::kGetSidePort, wire::GameUserReq{.gameCode = gameCode, .userID = userID});
}

// Array parameters are plain pointers in C++, so the 2 is not enforced: both must be non-null and
// hold at least two ints. Both slots are sent each time, so a caller with a single entry still has
// to fill the second.
bool TexasHoldemSender::sendBuyInsureScore(int gameCode, int userID, const int amount[2], const int potIndex[2]) {
    const wire::BuyInsureReq record{.gameCode = gameCode,
                                    .userID = userID,
                                    .score = {amount[0], amount[1]},
                                    .portIndex = {potIndex[0], potIndex[1]}};
    return sendToServer(kMainGame, game::kBuyInsureScore, record);
}

// The start time is sent as the number from TimeSeconds(), so anything finer than a second is
// dropped. The target kind must fit in one byte.
bool TexasHoldemSender::sendGetGameList(int targetID, int targetKind, DateTime since) {
    const wire::GameListReq record{
        .targetKind = static_cast<std::uint8_t>(targetKind), .targetID = targetID, .since = since.TimeSeconds()};
    return sendToServer(kMainClubGame, club_game::kGetGameList, record);
}

// Takes the same target pair as sendGetGameList but no time, so the count is not limited by a
// start time in the request.
bool TexasHoldemSender::sendGetGamePlayerCount(int targetID, int targetKind) {
    const wire::GamePlayerCountReq record{.targetKind = static_cast<std::uint8_t>(targetKind), .targetID = targetID};
    return sendToServer(kMainClubGame, club_game::kGetGamePlayerCount, record);
}

}  // namespace zavolo
