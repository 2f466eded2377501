#pragma once

#include <set>
#include <string>

#include "core/Zavolo.h"
#include "core/util/DateTime.h"
#include "engine/ui/Layout.h"

namespace engine {
class ListView;
}

namespace zavolo {

class GameStandingsData;
class GameStandingsList;

// The hall's standings tab. A two-way switch shows either the player's career totals (games, pot-entry rate, win
// rate after entering, hands) or the list of the player's finished games, newest first under date headers, with the
// total winnings. Both come from the game server; newer games are asked for when the tab or the games pane is shown,
// older ones when the list is scrolled to its end, and each kind of request waits a little before it is sent again.
// The newest games are kept per user in "GameStandingsData.xml" and shown at the next start before the server
// answers. A game is listed once, whatever the replies repeat. Tapping a game opens its result. GL thread only.
class UIGameStandings : public Layout {
public:
    static constexpr const char* kLayout = "res/GameStandings.csb";
    static constexpr const char* kCacheFile = "GameStandingsData.xml";
    static constexpr int kCacheCount = 20;

    static UIGameStandings* create();

    UIGameStandings();
    ~UIGameStandings() override;

    bool init() override;
    void onEnter() override;

    // What showing the tab does.
    void refreshViewData();
    void refreshPlayerStandingsData();
    void refreshGameStandingsData();
    void refreshOldGameStandingsData();

    void onUpdatePlayerStandingsData(const Payload& payload);
    void onUpdateGameStandingsData(const Payload& payload);

    void saveGameStandingsData(GameStandingsList* list);
    GameStandingsList* loadGameStandingsData();

    ListView* listView() const { return m_listView; }

private:
    void bindSwitch(Node& root);
    void onSwitch();
    void mergeNewer(GameStandingsList& list);
    void mergeOlder(GameStandingsList& list);
    Layout* getItemTime(DateTime time);
    Layout* getItemContent(GameStandingsData* game);
    std::string cachePath() const;

    Layout* m_playerContent = nullptr;
    Layout* m_gameContent = nullptr;
    Layout* m_listFrame = nullptr;
    Layout* m_timeTemplate = nullptr;
    Layout* m_contentTemplate = nullptr;
    ListView* m_listView = nullptr;
    bool m_isEntered = false;
    bool m_isLoadingOlder = false;
    DateTime m_lastPlayerUpdate;
    DateTime m_lastGameUpdate;
    DateTime m_newestGameTime;
    DateTime m_oldestGameTime;
    DateTime m_lastPlayerRefresh;
    DateTime m_lastGameRefresh;
    DateTime m_lastOlderRefresh;
    // The data keys of the listed games.
    std::set<std::string> m_listed;
};

}  // namespace zavolo
