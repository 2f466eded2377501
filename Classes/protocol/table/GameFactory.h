#pragma once

#include <functional>
#include <string>

#include "core/Singleton.h"
#include "protocol/GameConfig.h"

namespace zavolo {

class NoticeGameChatData;
class TexasHoldemConfig;
class UIBase;
class ViewBase;

// The one place that knows the game types (Texas Hold'em, 7, is the one there is): it builds configurations from
// their text, makes a game's table view, creation form and waiting-room panel, enters a table through the
// waiting room and installs the table-game controller that serves it. GL thread only.
class GameFactory : public Singleton<GameFactory> {
public:
    // How the screens of a game are made; start-up installs them. The table view must also be the IGame that
    // receives the table's records.
    struct GameScreens {
        std::function<ViewBase*(GameConfig* config)> tableView;
        std::function<UIBase*(GameConfig::CreateType createType, int fromID, std::string fromName)> configForm;
        std::function<UIBase*(GameConfig* config)> waitingRoomPanel;
    };
    void setGameScreens(GameScreens screens) { m_screens = std::move(screens); }

    // A configuration of the text's type, or an empty Texas Hold'em one. Autoreleased.
    TexasHoldemConfig* createGameConfig(const std::string& json);
    // The table view of a GameConfig, with the demo table for none; it becomes the view that the table's records
    // reach. Null when it cannot be built.
    ViewBase* getGameView(Ref* config);
    UIBase* getUIGameConfig(GameConfig::GameType type, GameConfig::CreateType createType, int fromID,
                            std::string fromName);
    UIBase* getPrepareGameInfo(GameConfig* config);

    // Shows the loading indicator and asks the waiting room for the table's state. From a notice the player then
    // sees the waiting room or the table, or hears that the table is gone and the notice is deleted; from a
    // configuration the table opens once it has started. Each keeps what it enters until the answer has come.
    void enterGame(NoticeGameChatData* notice);
    void enterGame(GameConfig* config);
    // The table was left: no table-game controller is current any more.
    void exitGame();

    // The table opened when there is no configuration: "My Game", blinds 5/10. Autoreleased.
    static TexasHoldemConfig* createDemoConfig();

private:
    void enterTexasHoldem(NoticeGameChatData* notice);
    void enterTexasHoldem(GameConfig* config);

    GameScreens m_screens;
};

}  // namespace zavolo
