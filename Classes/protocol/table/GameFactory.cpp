/*
 * Opens table screens and connects them to the traffic that feeds them. Entering a table shows the
 * loading indicator, installs the table-game controller and asks PrepareGameManager for the
 * table's state; the answer comes in a callback that hides the indicator and then acts on that
 * state. getGameView builds the table from a configuration and registers it with
 * TexasHoldemManager. The screens are made by the functions in m_screens, which must be installed
 * first, or the methods that make them return null.
 */
#include "protocol/table/GameFactory.h"

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/view/Loading.h"
#include "core/view/MessageBox.h"
#include "core/view/ViewData.h"
#include "core/view/ViewManager.h"
#include "hall/data/UserData.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/data/message/NoticeGameChatData.h"
#include "protocol/TexasHoldemConfig.h"
#include "protocol/table/GameMessageController.h"
#include "protocol/table/IGame.h"
#include "protocol/table/PrepareGameManager.h"
#include "protocol/table/TexasHoldemController.h"
#include "protocol/table/TexasHoldemManager.h"

namespace zavolo {
namespace {

constexpr float kTransitionSeconds = 0.35F;
constexpr int kDemoCreaterID = 102;
constexpr int kDemoGameCode = 100001;
constexpr int kDemoMinutes = 30;
constexpr const char* kDemoCreaterName = "Sam";

// Sets the controller that GameMessageController passes messages on to; while none is set, it
// answers messages outside kMainGameUser with false.
void useTexasHoldemController() {
    GameMessageController::getInstance()->setGameController(TexasHoldemController::getInstance());
}

void gotoView(const char* name, Ref* data) {
    ViewManager::getInstance()->GotoView(name, data, ViewManager::Default, kTransitionSeconds);
}

std::string tableGoneText() {
    return Languages::getInstance()->getStringForKey("ChatItemMessage1");
}

}  // namespace

// Text of another type gives a default configuration, so the caller gets an object either way.
TexasHoldemConfig* GameFactory::createGameConfig(const std::string& json) {
    if (GameConfig::checkType(json) == GameConfig::TexasHoldem)
        return new TexasHoldemConfig(json);
    return new TexasHoldemConfig();
}

ViewBase* GameFactory::getGameView(Ref* data) {
    // The cast gives null both for null data and for an object of another class, so either one
    // opens the demo table.
    auto* config = dynamic_cast<GameConfig*>(data);
    if (!config)
        config = createDemoConfig();
    if (!m_screens.tableView) {
        logError("GameFactory::getGameView no table view is installed");
        return nullptr;
    }
    // A view for another game type is returned as built: no controller is installed and no IGame
    // is required.
    if (config->getGameType() != GameConfig::TexasHoldem)
        return m_screens.tableView(config);

    useTexasHoldemController();
    ViewBase* view = m_screens.tableView(config);
    if (!view)
        return nullptr;
    // The manager needs the IGame side of the view. The check comes before the reset, so a view
    // without it leaves the manager's data untouched.
    auto* table = dynamic_cast<IGame*>(view);
    if (!table) {
        logError("GameFactory::getGameView the table view takes no table records");
        return nullptr;
    }
    TexasHoldemManager* manager = TexasHoldemManager::getInstance();
    // The reset comes first so that it cannot undo the registration that follows.
    manager->resetData();
    manager->setGameView(config->getGameCode(), table);
    return view;
}

UIBase* GameFactory::getUIGameConfig(GameConfig::GameType type, GameConfig::CreateType createType, int fromID,
                                     std::string fromName) {
    // Both checks come before the controller is installed, so a refused request leaves the current
    // one in place.
    if (type != GameConfig::TexasHoldem || !m_screens.configForm)
        return nullptr;
    useTexasHoldemController();
    return m_screens.configForm(createType, fromID, std::move(fromName));
}

// Unlike the creation form, the panel leaves the current controller as it is.
UIBase* GameFactory::getPrepareGameInfo(GameConfig* config) {
    if (!config || config->getGameType() != GameConfig::TexasHoldem || !m_screens.waitingRoomPanel)
        return nullptr;
    return m_screens.waitingRoomPanel(config);
}

// A null notice or another game type is dropped here, before the loading indicator appears.
void GameFactory::enterGame(NoticeGameChatData* notice) {
    if (notice && notice->getGameType() == GameConfig::TexasHoldem)
        enterTexasHoldem(notice);
}

void GameFactory::enterGame(GameConfig* config) {
    if (config && config->getGameType() == GameConfig::TexasHoldem)
        enterTexasHoldem(config);
}

void GameFactory::exitGame() {
    GameMessageController::getInstance()->setGameController(nullptr);
}

void GameFactory::enterTexasHoldem(NoticeGameChatData* notice) {
    Loading::Show();
    useTexasHoldemController();
    // Copied into the callback, this reference keeps the notice alive after the method has
    // returned; a bare pointer could dangle by then.
    const RefPtr<NoticeGameChatData> kept(notice);
    PrepareGameManager::getInstance()->enterGame(
        PrepareGameManager::FromNotice, notice->getGameID(), notice->getGameCode(),
        UserData::getInstance()->getUserID(), [kept](GameConfig::GameState state) {
            // Hidden before the switch, so the indicator is gone in each outcome, ahead of a view
            // change or message box.
            Loading::Hide();
            switch (state) {
                case GameConfig::WaitingRoom:
                    gotoView("PrepareGameView", kept.get());
                    break;
                case GameConfig::Started:
                    // The notice carries its configuration as text, so it is parsed here; text of
                    // another type would open a table with default settings.
                    gotoView("GameView", GameFactory::getInstance()->createGameConfig(kept->getGameConfig()));
                    break;
                case GameConfig::NoState:
                    // The box's callback takes a reference of its own, because it can run after
                    // the outer callback is gone. The notice is flagged and updated only then,
                    // with the flag set before the update that passes the notice on.
                    MessageBox::Show(tableGoneText(), [kept](MessageBox::MessageBoxResult) {
                        kept->setToDelete(true);
                        MsgDataManager::getInstance()->updateNoticeMsg(kept.get(), false);
                    });
                    break;
            }
        });
}

void GameFactory::enterTexasHoldem(GameConfig* config) {
    Loading::Show();
    useTexasHoldemController();
    const RefPtr<GameConfig> kept(config);
    PrepareGameManager::getInstance()->enterGame(PrepareGameManager::FromConfig, config->getGameID(),
                                                 config->getGameCode(), UserData::getInstance()->getUserID(),
                                                 [kept](GameConfig::GameState state) {
                                                     Loading::Hide();
                                                     switch (state) {
                                                         case GameConfig::WaitingRoom:
                                                             // Nothing opens here: entering from a configuration
                                                             // leads to no waiting-room view, unlike entering
                                                             // from a notice.
                                                             break;
                                                         case GameConfig::Started:
                                                             gotoView("GameView", kept.get());
                                                             break;
                                                         case GameConfig::NoState: {
                                                             // Listeners get the missing table's game code before
                                                             // the message box is shown. GameMessageController
                                                             // posts the same notification with the same key
                                                             // after an entry error, so the key must match in
                                                             // both places.
                                                             auto* deleted = make<ViewData>();
                                                             deleted->setInt("GameCode", kept->getGameCode());
                                                             post(notification::kGameStartDataDelete, deleted);
                                                             MessageBox::Show(tableGoneText());
                                                             break;
                                                         }
                                                     }
                                                 });
}

TexasHoldemConfig* GameFactory::createDemoConfig() {
    auto* config = new TexasHoldemConfig();
    config->setCreaterID(kDemoCreaterID);
    config->setCreaterName(kDemoCreaterName);
    config->setGameFromName(kDemoCreaterName);
    config->setCreateType(GameConfig::CreateInHall);
    config->setGameCode(kDemoGameCode);
    config->setGameFromID(0);
    config->setGameID(0);
    config->setGameName("My Game");
    config->setGameTime(kDemoMinutes);
    config->setCreateTime(DateTime::Now());
    config->setSmallBlind(5);
    config->setBigBlind(10);
    // The entry score of 200 equals 20 big blinds of 10.
    config->setEnterScore(200);
    config->setFeeScore(50);
    config->setGameState(GameConfig::Started);
    config->setIsAdvancedSetup(true);
    config->setIsControlBuyScore(true);
    config->setMinEnterRate(1);
    config->setMaxEnterRate(3);
    return config;
}

}  // namespace zavolo
