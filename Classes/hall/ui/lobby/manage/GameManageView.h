#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/util/DateTime.h"
#include "core/view/ViewBase.h"
#include "protocol/GamePlayerCount.h"

namespace engine {
class Layout;
class ListView;
}  // namespace engine

namespace zavolo {

// "GameManageView": the running tables of one club, two cells to a row, each with the table's name, blinds, time left
// and how full it is; a tap enters the table. The last cell creates a new table for the club. The screen reads the
// club from the ViewData it is opened with ("CreateType", "TargetID", "TargetName"), takes the tables from the club
// game store, which answers at once from what it holds and again when the server has replied, and asks it again
// every 30 seconds. Tables join the grid in the order they were created and keep their place; one whose time is up
// stays, marked over, and can no longer be tapped. GL thread only.
class GameManageView : public ViewBase {
public:
    static constexpr const char* kLayout = "res/GameManage.csb";
    static constexpr const char* kUpdateKey = "GameManager_UpdateGameTime";
    static constexpr int kRefreshSeconds = 30;
    static constexpr int kLayoutZ = 100;

    struct GameTableData {
        DateTime endTime;
        Layout* cell = nullptr;  // The grid's.
    };

    static GameManageView* create();

    GameManageView();
    ~GameManageView() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    void updateGameTime();
    void closeUpdateGameTime();
    // Appends a cell for each table not listed yet, oldest first, and ends the grid with the create cell again.
    void updateGameList(const std::vector<std::string>* configurations);
    void updateGamePlayerCount(const std::vector<GamePlayerCount>& counts);

    ListView* listView() const { return m_listView; }

private:
    // A table's cell from its configuration text, or the create cell for ""; null for a table that is over or listed.
    Layout* getContentItem(const std::string& configuration);
    Layout* makeCell();
    void placeCell(Layout* cell);
    void tick();

    ListView* m_listView = nullptr;
    Layout* m_template = nullptr;
    Layout* m_currentRow = nullptr;
    Layout* m_createCell = nullptr;
    int m_createType = 0;
    int m_targetID = 0;
    std::string m_targetName;
    std::map<int, GameTableData> m_tables;
    int m_newestCreateSecond = 0;
    int m_refreshCountdown = kRefreshSeconds;
};

}  // namespace zavolo
