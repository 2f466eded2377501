/*
 * Applies seat, score and buy-in changes to a map of players keyed by player ID, then builds a
 * record for each change to be shown and passes it through updateGameData to the sink. Calls that
 * change seats first compare their game code with the one from setGameView, so that must run
 * before them. updatePlayer creates the entries; updateMixPlayerState and buyScoreSuccess work
 * only on a player already stored. Chat takes another path: it is posted as a notification and
 * does not reach the sink.
 */
#include "protocol/table/TexasHoldemManager.h"

#include <array>
#include <vector>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/util/ChipSum.h"
#include "hall/data/message/ChatMsgGameExpression.h"
#include "hall/data/message/ChatMsgSound.h"
#include "protocol/records/GameBuyScoreApply.h"
#include "protocol/records/GameBuyScoreError.h"
#include "protocol/records/GameBuyScoreSuccess.h"
#include "protocol/records/GameBuyScoreWait.h"
#include "protocol/records/GameLeave.h"
#include "protocol/records/GameLookOn.h"
#include "protocol/records/GameSetAutoBuyScore.h"
#include "protocol/records/GameSetUp.h"
#include "protocol/records/GameSitDown.h"
#include "protocol/records/StatePause.h"
#include "protocol/records/StateStart.h"
#include "protocol/table/IGame.h"

namespace zavolo {
namespace {

// Ordered by category number less one: category 1 is "HighCard" at index 0, category 10
// "RoyalFlush" at index 9. Reordering the keys changes which name getStrHandPatterns returns.
constexpr std::array<const char*, 10> kHandPatternKeys = {
    "HighCard", "OnePair",   "TwoPairs",    "ThreeOfAkind",  "Straight",
    "Flush",    "FullHouse", "FourOfAKind", "StraightFlush", "RoyalFlush",
};

// The seat record of a state, or null for a state that shows nothing.
GameDataBase* seatRecord(int gameCode, const TexasHoldemManager::PlayerData& player, int chair,
                         TexasHoldemManager::MixPlayerState state) {
    using State = TexasHoldemManager::MixPlayerState;
    // There is no default branch, since the state can hold a number outside the enum; such a value
    // falls through to the null return.
    switch (state) {
        case State::Left: {
            auto* record = new GameLeave();
            record->setGameCode(gameCode);
            record->setPlayerID(player.playerID);
            record->setChairNum(chair);
            return record;
        }
        case State::StoodUp: {
            auto* record = new GameSetUp();
            record->setGameCode(gameCode);
            record->setPlayerID(player.playerID);
            record->setPlayerName(player.name);
            record->setChairNum(chair);
            return record;
        }
        case State::Seated:
        // Both states give the same record and differ only in the isPlaying flag set below.
        case State::Playing: {
            auto* record = new GameSitDown();
            record->setGameCode(gameCode);
            record->setPlayerID(player.playerID);
            record->setPlayerName(player.name);
            record->setChairNum(chair);
            // A stored player may have no info, so the record then falls back to Female here and
            // to a score of 0 on the next line.
            record->setPlayerGender(player.info ? player.info->getGender() : PlayerInfo::Female);
            record->setTogalScore(player.info ? player.info->getScore() : 0);
            record->setIsPlaying(state == State::Playing);
            return record;
        }
        case State::Spectating: {
            auto* record = new GameLookOn();
            record->setGameCode(gameCode);
            record->setPlayerID(player.playerID);
            record->setChairNum(chair);
            return record;
        }
    }
    return nullptr;
}

// Must list the same states as the switch in seatRecord: a state added to only one of them would
// still show nothing.
bool isKnownState(int state) {
    using State = TexasHoldemManager::MixPlayerState;
    return state == State::Left || state == State::StoodUp || state == State::Seated || state == State::Spectating ||
           state == State::Playing;
}

}  // namespace

// Leaves the stored players as they are; only resetData empties the map. The sink is kept as a
// plain pointer, so it has to outlive its use here or be dropped through resetData first.
void TexasHoldemManager::setGameView(int gameCode, IGame* sink) {
    m_gameCode = gameCode;
    m_sink = sink;
}

void TexasHoldemManager::resetData() {
    // With -1 stored, checkGameCode refuses late calls that still carry the former table's code.
    m_gameCode = -1;
    m_sink = nullptr;
    m_players.clear();
}

// Stores or overwrites the whole entry, so a repeated list entry replaces name, chair, state and
// info together. The name is copied out of info, which lets later stand-up and sit-down records
// use it without asking info again.
void TexasHoldemManager::updatePlayer(int gameID, int gameCode, int chair, int playerID, MixPlayerState state,
                                      PlayerInfo* info) {
    if (!checkGameCode(gameCode) || !info)
        return;
    // Creates the entry when the ID is new; the reference then stays valid while seatRecord reads
    // from it.
    PlayerData& player = m_players[playerID];
    player = {.gameID = gameID,
              .gameCode = gameCode,
              .playerID = playerID,
              .name = info->getName(),
              .chair = chair,
              .state = state,
              .info = info};
    // Someone who was already gone when the list was sent shows nothing.
    if (state != Left && isKnownState(state))
        updateGameData(seatRecord(gameCode, player, chair, state));
}

// The record is built before the entry is erased or its chair cleared, because seatRecord reads
// the stored player. A player not yet added by updatePlayer is ignored, as there is no name or
// info to show.
void TexasHoldemManager::updateMixPlayerState(int gameID, int gameCode, int playerID, int chair, MixPlayerState state) {
    const auto found = m_players.find(playerID);
    if (!checkGameCode(gameCode) || found == m_players.end())
        return;
    PlayerData& player = found->second;
    player.gameID = gameID;
    player.state = state;
    player.chair = chair;
    if (!isKnownState(state))
        return;
    // The record gets the chair passed in, even for a spectator whose stored chair becomes -1 just
    // below. With chair 4 and Spectating, the view receives 4 while getPlayerChairNum answers -1
    // afterwards.
    updateGameData(seatRecord(gameCode, player, chair, state));
    // After this erase the player reference is dangling, so nothing may read it on this branch.
    if (state == Left)
        m_players.erase(playerID);
    else if (state == Spectating)
        player.chair = -1;
}

// With players 5, 7 and 9 stored and 5 and 9 listed, only 7 gets a Left record with its stored
// chair and is then removed. An empty list removes everyone.
void TexasHoldemManager::keepOnlyPlayers(int gameCode, const std::set<int>& listed) {
    if (!checkGameCode(gameCode))
        return;
    // Holds copies, because updateMixPlayerState erases from m_players and would invalidate the
    // iterator of a loop running over that map.
    std::vector<PlayerData> gone;
    for (const auto& [id, player] : m_players) {
        if (!listed.contains(id))
            gone.push_back(player);
    }
    for (const PlayerData& player : gone)
        updateMixPlayerState(player.gameID, gameCode, player.playerID, player.chair, Left);
}

// Replaces the score with the given total, unlike buyScoreSuccess, which adds to it. No record
// goes to the view.
void TexasHoldemManager::updatePlayerScore(int /*gameCode*/, int playerID, int score) {
    const auto found = m_players.find(playerID);
    if (found != m_players.end() && found->second.info)
        found->second.info->setScore(score);
}

// Needs no stored player: the seconds go straight into the record as the time left.
// TexasHoldemSender calls this itself after sending a buy-in request.
void TexasHoldemManager::buyScoreWait(int gameCode, int seconds) {
    auto* record = new GameBuyScoreWait();
    record->setGameCode(gameCode);
    record->setLeftTime(seconds);
    updateGameData(record);
}

// The score is the amount bought, not the new total. For a player holding 500 who buys 200, info
// is set to addChips(500, 200) while the record carries 200.
void TexasHoldemManager::buyScoreSuccess(int gameCode, int playerID, int score) {
    const auto found = m_players.find(playerID);
    if (!checkGameCode(gameCode) || found == m_players.end())
        return;
    PlayerData& player = found->second;
    if (player.info)
        player.info->setScore(addChips(player.info->getScore(), score));
    auto* record = new GameBuyScoreSuccess();
    record->setGameCode(gameCode);
    record->setPlayerID(playerID);
    record->setScore(score);
    // Uses the stored chair, as the call brings none; it is -1 for a spectator.
    record->setChairNumber(player.chair);
    updateGameData(record);
}

void TexasHoldemManager::buyScoreError(int gameCode, int errorCode) {
    auto* record = new GameBuyScoreError();
    record->setGameCode(gameCode);
    record->setErrorCode(errorCode);
    updateGameData(record);
}

void TexasHoldemManager::buyScoreApply(int gameCode, int playerID, std::string name, int score, int leftTime) {
    auto* record = new GameBuyScoreApply();
    record->setGameCode(gameCode);
    record->setPlayerID(playerID);
    record->setPlayerName(std::move(name));
    record->setScore(score);
    record->setLeftTime(leftTime);
    updateGameData(record);
}

void TexasHoldemManager::setAutoBuyScore(int gameCode, bool control, int minRate, int maxRate) {
    auto* record = new GameSetAutoBuyScore();
    record->setGameCode(gameCode);
    record->setIsControlBuyScore(control);
    record->setMinBuyScoreRate(minRate);
    record->setMaxBuyScoreRate(maxRate);
    updateGameData(record);
}

void TexasHoldemManager::stateStart(int gameCode, bool started) {
    auto* record = new StateStart();
    record->setGameCode(gameCode);
    record->setIsStateStart(started);
    updateGameData(record);
}

void TexasHoldemManager::pauseGame(int gameCode, bool pause, int timeLimit, int errorCode) {
    auto* record = new StatePause();
    record->setGameCode(gameCode);
    record->setIsPause(pause);
    record->setTimeLimit(timeLimit);
    record->setErrorCode(errorCode);
    updateGameData(record);
}

// Accepts null, so callers can pass on the result of seatRecord without a check of their own.
void TexasHoldemManager::updateGameData(GameDataBase* record) {
    if (m_sink && record)
        m_sink->updateGameData(record);
}

// The message type picks the notification: an expression is tried first, then a sound. Everything
// else has already been turned away by keepsGameChat.
void TexasHoldemManager::gameChat(int gameCode, ChatMsgData* message) {
    if (!keepsGameChat(gameCode, message))
        return;
    if (auto* expression = dynamic_cast<ChatMsgGameExpression*>(message))
        post(notification::kUpdateGameChatExpression, expression);
    else if (auto* sound = dynamic_cast<ChatMsgSound*>(message))
        post(notification::kUpdateGameChatSound, sound);
}

// Expressions pass whoever sent them, as long as the game code matches. A sound also needs its
// sender in m_players, so a message that arrives before that player's updatePlayer is not kept.
bool TexasHoldemManager::keepsGameChat(int gameCode, ChatMsgData* message) const {
    if (!checkGameCode(gameCode) || !message)
        return false;
    if (dynamic_cast<ChatMsgGameExpression*>(message))
        return true;
    // A voice message is played only from someone at the table.
    return dynamic_cast<ChatMsgSound*>(message) && findPlayer(message->getSenderID());
}

// Spectators also give -1, so this answer alone does not tell a spectator from a stranger;
// findPlayer does.
int TexasHoldemManager::getPlayerChairNum(int playerID) const {
    const PlayerData* player = findPlayer(playerID);
    return player ? player->chair : -1;
}

std::string TexasHoldemManager::getStrHandPatterns(int category) const {
    // Checked before the lookup, since category 0 would index -1 and category 11 would index one
    // past the end.
    if (category < 1 || category > static_cast<int>(kHandPatternKeys.size()))
        return "";
    return Languages::getInstance()->getStringForKey(kHandPatternKeys[category - 1]);
}

// Points into the map: the pointer stays valid while other players come and go, but not after this
// player leaves or resetData runs.
const TexasHoldemManager::PlayerData* TexasHoldemManager::findPlayer(int playerID) const {
    const auto found = m_players.find(playerID);
    return found == m_players.end() ? nullptr : &found->second;
}

}  // namespace zavolo
