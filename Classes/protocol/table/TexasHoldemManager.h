#pragma once

#include <map>
#include <set>
#include <string>

#include "core/Singleton.h"
#include "protocol/records/PlayerInfo.h"

namespace zavolo {

class ChatMsgData;
class GameDataBase;
class IGame;

// Stands between the table-game controller, which decodes the server's table messages, and the table view, which
// shows them. It knows the current table and its view, keeps the table's players with their seats, states and
// records, turns seat and buy-in changes into table event records, and hands every record to the view. Serves one
// table from setGameView to resetData. GL thread only.
class TexasHoldemManager : public Singleton<TexasHoldemManager> {
public:
    // The server's seat states; other values change nothing.
    enum MixPlayerState : int {
        Left = 0,
        // Holds a chair without playing (stood up, or sat down without chips) and must buy in.
        StoodUp = 2,
        Seated = 3,
        Spectating = 5,
        // Seated and dealt into the running hand.
        Playing = 6,
    };

    struct PlayerData {
        int gameID = 0;
        int gameCode = 0;
        int playerID = 0;
        std::string name;
        // -1 once the player is a spectator.
        int chair = -1;
        MixPlayerState state = Left;
        RefPtr<PlayerInfo> info;
    };

    // The view, not owned, receives the records until resetData.
    void setGameView(int gameCode, IGame* sink);
    void resetData();
    bool checkGameCode(int gameCode) const { return gameCode == m_gameCode; }

    // A player of the table's player list.
    void updatePlayer(int gameID, int gameCode, int chair, int playerID, MixPlayerState state, PlayerInfo* info);
    // A known player's seat changed.
    void updateMixPlayerState(int gameID, int gameCode, int playerID, int chair, MixPlayerState state);
    // The whole table's list came (it names the player too, as the list after entering or a re-login does): whoever
    // the table knew and the list leaves out went while nobody told this client, and leaves.
    void keepOnlyPlayers(int gameCode, const std::set<int>& listed);
    void updatePlayerScore(int gameCode, int playerID, int score);

    void buyScoreWait(int gameCode, int seconds);
    void buyScoreSuccess(int gameCode, int playerID, int score);
    void buyScoreError(int gameCode, int errorCode);
    void buyScoreApply(int gameCode, int playerID, std::string name, int score, int leftTime);
    void setAutoBuyScore(int gameCode, bool control, int minRate, int maxRate);
    void stateStart(int gameCode, bool started);
    void pauseGame(int gameCode, bool pause, int timeLimit, int errorCode);
    // Hands any record to the view, or drops it when there is none.
    void updateGameData(GameDataBase* record);
    // A table chat message: expressions, and voice messages of the table's players, go to the table view.
    void gameChat(int gameCode, ChatMsgData* message);
    // Whether gameChat would pass the message on.
    bool keepsGameChat(int gameCode, ChatMsgData* message) const;

    // -1 for a player who is not at the table.
    int getPlayerChairNum(int playerID) const;
    // The hand category's name in the current language; "" for values outside 1-10.
    std::string getStrHandPatterns(int category) const;

    // The stored player, or null.
    const PlayerData* findPlayer(int playerID) const;

private:
    std::map<int, PlayerData> m_players;
    int m_gameCode = 0;
    IGame* m_sink = nullptr;
};

}  // namespace zavolo
