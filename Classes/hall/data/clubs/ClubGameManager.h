#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/util/DateTime.h"
#include "protocol/GamePlayerCount.h"

namespace zavolo {

// The running games of each club and how full they are, kept so that a club's game screen shows its tables at once
// and asks the server only for what is new: the games created since the newest one held, and the player counts
// unless those held are under 30 seconds old. The game message controller brings the answers back. One screen at a
// time listens, through one callback of each kind for all clubs. Nothing is stored on disk, and entries last until
// `reset`. GL thread only; the callbacks run inside the calls that feed them.
class ClubGameManager : public Singleton<ClubGameManager> {
public:
    // A club's games by creation time (seconds since the epoch), each as its table configuration's JSON text.
    using GameList = std::map<int, std::string>;
    // Gets texts that last only for the call; the screen copies what it keeps.
    using GameListCallback = std::function<void(int targetID, const std::vector<std::string>& games)>;
    using PlayerCountCallback = std::function<void(int targetID, const std::vector<GamePlayerCount>& counts)>;

    struct TargetGameData {
        int targetID = 0;
        // The creation time of the newest game received.
        DateTime listTime;
        // When the counts came.
        DateTime countsTime;
        std::optional<std::vector<GamePlayerCount>> counts;
        GameList games;
    };

    ClubGameManager() { cleanUpdateCallback(); }
    ~ClubGameManager() { cleanUpdateCallback(); }

    // A club's game screen refreshes: the held games newer than `sinceTime` (0 for all) go to its callback at once,
    // and what may have changed is asked for.
    void updateByTargetID(int targetID, int sinceTime);
    // A club's games created since the time asked for; `newestTime` is the latest creation time among them. The new
    // games reach the callback, or all held ones when none is new.
    void updateGameList(int targetID, GameList games, int newestTime);
    // A club's player counts; they reach the callback and are kept for later refreshes.
    void updateGamePlayerCount(int targetID, const std::vector<GamePlayerCount>& counts);
    // Hands the callback the texts of the club's held games created after `sinceTime`, oldest first, when there are
    // any.
    void updateNewGameList(int targetID, int sinceTime);

    // Each keeps a callback that is not empty; the target is not used, one callback serving all clubs.
    void setUpdateGamelList(int targetID, GameListCallback callback);
    void setUpdateGamePlayerCount(int targetID, PlayerCountCallback callback);
    void cleanUpdateCallback();
    // Forgets the callbacks and every club.
    void reset();

    void sendGetGameConfigList(int targetID, int kind, DateTime since);
    void sendGetGamePlayerCountList(int targetID, int kind);

    // The held entry of a club, or null.
    const TargetGameData* getTargetGameData(int targetID) const;

private:
    TargetGameData& newEntry(int targetID);
    void askForGames(int targetID, DateTime since);
    static DateTime aDayAgo();

    std::map<int, TargetGameData> m_targets;
    GameListCallback m_gameListCallback;
    PlayerCountCallback m_playerCountCallback;
};

}  // namespace zavolo
