#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>

#include "core/Zavolo.h"
#include "engine/input/Touch.h"
#include "engine/ui/Layout.h"
#include "protocol/records/GameOperate.h"

namespace engine {
class Button;
class ListView;
class TextField;
}  // namespace engine

namespace zavolo {

class GameConfig;
class GameDataBase;

// A developer's panel that plays a table without a server. Its buttons fabricate the table event records that the
// table-game controller would build from the server's messages (seat and stand-up, hand start, actions, board
// cards, hand end, with fixed amounts and cards) and hand each to the sink, which usually passes it on to the table
// view. Up to nine simulated players sit in chairs 0 to 8 in turn, the signed-in user first, and leave from the last
// chair; each has a row with its own raise and fold. Any touch on the screen drags the panel, without taking the
// touch from what lies under it. No screen of the program builds it; an owner creates it with the table's
// configuration and a sink and adds it above the table view. GL thread only.
class GameDataControl : public Layout {
public:
    using Sink = std::function<void(GameDataBase* record)>;

    static constexpr const char* kLayout = "res/GameDataControl.csb";
    static constexpr int kMostPlayers = 9;
    // The fixed hand: the button's index and the small blind.
    static constexpr int kButtonIndex = 2;
    static constexpr int kSmallBlind = 5;
    static constexpr int kStack = 1000;
    static constexpr int kFirstOtherID = 11;
    static constexpr int kTouchPriority = -1000;

    // One simulated player. A plain value.
    struct DataPlayer {
        int chairNum = 0;
        int gameCode = 0;
        int playerID = 0;
        std::string name;
        // The amount the row shows.
        int addScore = 0;
        int score = 0;
        int betScore = 0;
        bool isFold = false;
    };

    // Null when the layout cannot be built. `config` may be null (table code 0), `sink` empty (nothing is reported).
    static GameDataControl* create(GameConfig* config = nullptr, Sink sink = {});
    GameDataControl() = default;
    ~GameDataControl() override;

    bool init() override;

    void setGameConfig(GameConfig* config);
    void setSink(Sink sink) { m_sink = std::move(sink); }

    // Seats the player in its row and reports the sit-down.
    void addDataPlayer(DataPlayer player);
    // The player of `chair` leaves its row and becomes a spectator; nothing when the chair is free.
    void deleteDataPlayer(int chair);
    // Shows the player's values in its row: red where they changed, green where not.
    void updateDataPlayer(const DataPlayer& player);
    // The chair after `chair` in row order, or -1 after the last row.
    int getNextAction(int chair) const;

    void initButton();
    void initTouch();

    // For those who look at the panel from outside.
    const std::map<int, DataPlayer>& players() const { return m_players; }
    const std::array<int, 5>& board() const { return m_board; }

private:
    void onAddPlayer();
    void onDeletePlayer();
    void onGameStart();
    void onAddScore();
    void onSendCard();
    void onGameEnd();
    void onRowAction(int chair, int added, GameOperate::GameOptType optType);

    Node* makeRow(const DataPlayer& player);
    Node* findRow(int playerID) const;
    int gameCode() const;
    // Stamps the table code on the record and hands it to the sink.
    void report(GameDataBase* record);

    Sink m_sink;
    RefPtr<TouchListener> m_touchListener;
    RefPtr<GameConfig> m_config;

    Node* m_root = nullptr;
    TextField* m_gameTimeField = nullptr;
    TextField* m_turnTimeField = nullptr;
    Button* m_startButton = nullptr;
    Button* m_addScoreButton = nullptr;
    Button* m_sendCardButton = nullptr;
    Button* m_endButton = nullptr;
    Button* m_addPlayerButton = nullptr;
    Button* m_deletePlayerButton = nullptr;
    ListView* m_playerList = nullptr;
    Layout* m_rowTemplate = nullptr;

    Vec2 m_touchPoint;
    std::map<int, DataPlayer> m_players;
    std::array<int, 5> m_board{};
};

}  // namespace zavolo
