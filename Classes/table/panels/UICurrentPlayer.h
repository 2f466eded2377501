#pragma once

#include "core/util/DateTime.h"
#include "core/view/UIBase.h"

namespace engine {
class CheckBox;
class ListView;
class Text;
}  // namespace engine

namespace zavolo {

// The table's real-time record, sliding in from the left edge: the time left of the table's playing time, counting
// down once a second; a row for each player who has bought in (nickname, buy-in, win or loss), the biggest winner
// first, under a row for the table's insurance result when there is one; the onlookers three to a row, those the
// server flags first and in full colour; and a switch for the sound effects. Each time it has slid in it asks the
// server for fresh records, at most once a second; the answers ("UpdateGameBuyScorePlayer", then
// "UpdateGameLookonPlayer") rebuild the list whether it is open or not. It is set up at creation. GL thread only.
class UICurrentPlayer : public UIBase {
public:
    static constexpr const char* kClockKey = "UPDATE_GAME_TIME";
    static constexpr int kOnlookersPerRow = 3;

    // Null when there is no layout. The panel starts hidden, ready for records.
    static UICurrentPlayer* create(Layout* layout);
    UICurrentPlayer();
    ~UICurrentPlayer() override;

    // Records are asked for only while the code is above 0.
    void setGameCode(int code) { m_gameCode = code; }
    // Counts down to `minutes` after `start`; a table whose time is up shows no countdown.
    void updateGameTime(const DateTime& start, int minutes);
    // Asks for the records unless that was done within the last second.
    void refreshData();
    void clearnContent();

    ListView* getList() const { return m_list; }

protected:
    void delayInit() override;
    void actionShow(void* data) override;
    void actionHidden() override;
    // Sets the panel up at once, so that records that come before its first showing are drawn.
    void initRootNode(Layout* layout) override;

private:
    void onUpdateGameBuyScorePlayer(const Payload& payload);
    void onUpdateGameLookonPlayer(const Payload& payload);
    void tick();

    ListView* m_list = nullptr;
    Text* m_timeLeft = nullptr;
    Layout* m_buyTitle = nullptr;
    Layout* m_buyRow = nullptr;
    Layout* m_lookonTitle = nullptr;
    Layout* m_lookonRow = nullptr;
    // The time left, as a time of day on 1 January 2016.
    DateTime m_clock;
    int m_gameCode = -1;
    DateTime m_lastRequest;
};

}  // namespace zavolo
