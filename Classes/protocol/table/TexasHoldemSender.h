#pragma once

#include "core/Zavolo.h"
#include "core/util/DateTime.h"

namespace zavolo {

class ChatMsgData;
class TexasHoldemConfig;

// The table commands: creating, starting, dismissing, entering and leaving tables, the waiting room, seats, buy-ins
// and their approval, pause, moves within a hand, the review, side pots, insurance, and a club's game lists. Each
// packs one record and hands it to the game-server connection; the answers come back through the message
// controllers. Every operation answers whether the frame went out; most log a line when it did not. GL thread only.
class TexasHoldemSender {
public:
    TexasHoldemSender() = delete;

    static bool sendCreateTexasHoldemGameReq(TexasHoldemConfig* config);
    static bool sendDismissTable(int gameID, int gameCode, int userID);
    static bool sendStartTable(int gameID, int gameCode, int userID);
    // `mode` is 1 from the table view and 0 from a join screen.
    static bool sendEnterTable(int gameID, int gameCode, int userID, int mode);
    static bool sendExitTable(int gameID, int gameCode, int userID);
    static bool sendRequestPrepareUserList(int gameID, int gameCode, int userID);
    // A table chat message: its JSON text and, for a voice message, the clip bytes it carries. A message that does not
    // fit a record of kChatRecordLimit bytes is not sent.
    static bool sendGameChatdData(int fromType, int senderID, int gameCode, int msgType, ChatMsgData* message);
    static bool sendGameScene(int gameCode, int userID);
    static bool sendLookon(int gameID, int gameCode, int userID, int chair);
    static bool sendSitDown(int gameID, int gameCode, int userID, int chair);
    static bool sendStandUpReq(int gameID, int gameCode, int userID, int chair);
    static bool sendSitDownReq(int gameID, int gameCode, int userID, int chair);
    // Whatever the result, the table then shows the buy-in as waiting for a minute.
    static bool sendBuyScore(int gameCode, int playerID, int score);
    static bool sendCancelBuyScore(int gameCode);
    static bool sendRequestBuyScoreList(int gameCode);
    static bool sendAgreeBuyScore(bool agree, int gameCode, int playerID, int score);
    static bool sendSetAutoBuyScore(bool control, int gameCode, int minRate, int maxRate);
    static bool sendStartGame(int gameCode);
    static bool sendPauseGame(bool pause, int gameCode);
    // `action` is a GameOperate::GameOptType.
    static bool sendAddScore(int score, int action, int gameCode, int userID);
    static bool sendRequestInstantPlayerRecord(int gameCode, int userID);
    static bool sendRequestGameReview(int gameCode, int userID);
    static bool sendShareHandPoker(int gameCode, int userID, int cardIndex, int show);
    static bool sendGetSidePort(int gameCode, int userID);
    // Per offered pot the amount bought and the pot's number; an unused slot carries 0 and 255.
    static bool sendBuyInsureScore(int gameCode, int userID, const int amount[2], const int potIndex[2]);
    // A club's games (target kind 2) created since `since`.
    static bool sendGetGameList(int targetID, int targetKind, DateTime since);
    static bool sendGetGamePlayerCount(int targetID, int targetKind);
};

}  // namespace zavolo
