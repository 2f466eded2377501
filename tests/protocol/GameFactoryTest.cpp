/*
 * Drives the way into a table from its request to the view that opens. A test hands GameFactory a
 * notice or a configuration, plays the server's answer through HallMessageController, lets frames
 * pass, and then looks at the current view, the loading indicator, the message box and the posted
 * notifications. The fixture puts a fake table view behind the game factory and a small view
 * factory behind the view manager, so both the names of opened views and the data handed to them
 * can be checked. Answers must come after the request they belong to.
 */
#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/view/IViewFactory.h"
#include "core/view/Loading.h"
#include "core/view/MessageBox.h"
#include "core/view/ViewBase.h"
#include "core/view/ViewData.h"
#include "core/view/ViewManager.h"
#include "hall/data/UserData.h"
#include "hall/data/message/ChatMsgText.h"
#include "hall/data/message/NoticeGameChatData.h"
#include "protocol/TexasHoldemConfig.h"
#include "protocol/hall/HallMessageController.h"
#include "protocol/records/StatePause.h"
#include "protocol/table/GameFactory.h"
#include "protocol/table/GameMessageController.h"
#include "protocol/table/IGame.h"
#include "protocol/table/TexasHoldemController.h"
#include "protocol/table/TexasHoldemManager.h"
#include "tests/protocol/TableTestSupport.h"
#include "tests/protocol/WireBytes.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using testing::ElementsAre;

constexpr int kCode = 731902;
constexpr int kGameID = 3;

// Stands where the table view does: it keeps its configuration and the records it is handed.
class FakeTableView : public ViewBase, public IGame {
public:
    // The record arrives as a raw pointer; holding it in a RefPtr lets a test look at it after the
    // manager's call has returned.
    void updateGameData(GameDataBase* record) override { records.emplace_back(record); }

    RefPtr<GameConfig> config;
    std::vector<RefPtr<GameDataBase>> records;
};

// Makes every view by name as the program's factory does; the table view through the game factory.
class Views : public IViewFactory {
public:
    // The data handed over with the view change goes on to the game factory only for "GameView".
    // For any other name a plain ViewBase is enough, since the tests look just at its name and its
    // handed data.
    ViewBase* GetView(std::string name, Ref* data) override {
        if (name == "GameView")
            return GameFactory::getInstance()->getGameView(data);
        return make<ViewBase>();
    }
};

class EnteringTables : public EngineTest {
protected:
    EnteringTables() {
        // The screens and the view factory have to be in place before the first GotoView, which
        // already makes a view through them. The unused screens are left empty.
        GameFactory::getInstance()->setGameScreens({.tableView = [](GameConfig* config) -> ViewBase* {
                                                        auto* view = make<FakeTableView>();
                                                        view->config = config;
                                                        return view;
                                                    },
                                                    .configForm = {},
                                                    .waitingRoomPanel = {}});
        views()->SetViewFactory(new Views);
        // A known starting view lets a test tell "nothing opened" from "something opened":
        // currentView then still answers "MainView". The two frames let the change of view happen
        // before the test begins.
        views()->GotoView("MainView", ViewManager::Default, 0);
        step(2);
        listener.observe(notification::kGameStartDataDelete, [this](const Payload& payload) {
            const auto* data = payload.object<ViewData>();
            // A post without ViewData is recorded as -1, so a wrong payload shows up as a mismatch
            // in the list and not as a null access.
            deleted.push_back(data ? data->getInt("GameCode") : -1);
        });
        listener.observe(notification::kNoticeDataUpdate, [this](const Payload& payload) {
            // Counts only the notices flagged for deletion; other updates of a notice leave the
            // count alone.
            if (const auto* notice = payload.object<NoticeMsgData>())
                noticesDeleted += notice->getToDelete() ? 1 : 0;
        });
    }

    static ViewManager* views() { return ViewManager::getInstance(); }

    static TexasHoldemConfig* tableConfig() {
        // Each call makes a new object with the same code, 731902. The state set here does not
        // decide what opens: the tests get different results from this same configuration,
        // depending on the server's answer.
        auto* config = new TexasHoldemConfig();
        config->setGameID(kGameID);
        config->setGameCode(kCode);
        config->setGameName("Friday");
        config->setGameState(GameConfig::WaitingRoom);
        return config;
    }

    static NoticeGameChatData* tableNotice() {
        auto* message = make<ChatMsgText>();
        message->setContent("see you there");
        return make<NoticeGameChatData>(message, tableConfig());
    }

    // The server's answer to the waiting-room request: its users, or the table's state.
    void answerWithUsers() {
        // One user fills the 72 bytes: the table's code at 0, the user's ID at 4, and the name at
        // 8 with the remaining 64 bytes.
        WireBytes users(72);
        users.i32(0, kCode).i32(4, 1001).text(8, "Carol");
        deliver(199, 62, users);
    }
    void answerWithState(int state) {
        // The code takes four bytes and the state a single one, which makes 5. Despite the
        // variable's name, the state may also be Started, and then the table opens.
        WireBytes refusal(5);
        refusal.i32(0, kCode).u8(4, state);
        deliver(199, 63, refusal);
    }
    void deliver(int main, int sub, WireBytes& bytes) {
        // The payload is followed by a zero that its length leaves out: 72 bytes are passed as 72
        // although 73 are stored. data() is read after the push, which may move the buffer, and
        // the zero is taken off again so the caller's bytes stay as they were.
        bytes.bytes().push_back(0);
        HallMessageController::getInstance()->handleMessage(main, sub, bytes.data(), bytes.size() - 1);
        bytes.bytes().pop_back();
    }

    std::string currentView() const {
        const ViewBase* view = views()->GetCurrentView();
        // With no current view the name is empty, so a comparison fails cleanly and nothing null
        // is read.
        return view ? view->getViewName() : "";
    }

    // Keeps the frames sent to the server, so a test can check what was asked for, or that nothing
    // was.
    RecordingServer server;
    Owner listener;
    std::vector<int> deleted;
    int noticesDeleted = 0;
};

TEST_F(EnteringTables, WithNoConfigurationTheDemoTableOpensAndTakesTheTablesRecords) {
    // Getting the view does more than make it: it also gives the manager the table's code and
    // installs the Texas Hold'em controller, as the checks below show. No server answer is needed,
    // because the demo configuration is already Started.
    auto* view = dynamic_cast<FakeTableView*>(GameFactory::getInstance()->getGameView(nullptr));
    ASSERT_NE(view, nullptr);
    auto* config = dynamic_cast<TexasHoldemConfig*>(view->config.get());
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->getGameName(), "My Game");
    EXPECT_EQ(config->getSmallBlind(), 5);
    EXPECT_EQ(config->getBigBlind(), 10);
    EXPECT_EQ(config->getEnterScore(), 200);
    EXPECT_EQ(config->getGameState(), GameConfig::Started);
    EXPECT_TRUE(TexasHoldemManager::getInstance()->checkGameCode(config->getGameCode()));
    EXPECT_EQ(GameMessageController::getInstance()->getGameController(), TexasHoldemController::getInstance());

    // The record goes in at the manager and has to come out at the fake view, which proves that
    // the two were connected.
    TexasHoldemManager::getInstance()->updateGameData(new StatePause());
    EXPECT_EQ(view->records.size(), 1U) << "the view is the manager's table";
}

TEST_F(EnteringTables, ANoticeIsKeptWhileItsTableIsAskedForAndThenOpensTheWaitingRoom) {
    // The test keeps only a raw pointer, so during the frames stepped below the notice lives on
    // only if the factory holds it.
    NoticeGameChatData* notice = tableNotice();
    GameFactory::getInstance()->enterGame(notice);
    EXPECT_TRUE(Loading::IsShow());
    ASSERT_EQ(server.frames.size(), 1U);
    EXPECT_EQ(server.frames[0].sub, 6) << "the waiting room is asked for";
    step(3);  // Whatever nobody holds is gone by now.

    answerWithUsers();
    advance(0.5F);
    EXPECT_FALSE(Loading::IsShow());
    EXPECT_EQ(currentView(), "PrepareGameView");
    // The waiting room is handed the notice itself and not the configuration inside it, hence the
    // cast to NoticeGameChatData.
    auto* handed = dynamic_cast<NoticeGameChatData*>(views()->GetCurrentView()->handedData());
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(handed->getGameCode(), kCode);
    EXPECT_EQ(handed->getGameName(), "Friday");
}

TEST_F(EnteringTables, ANoticeOfAStartedTableOpensTheTableFromItsConfiguration) {
    GameFactory::getInstance()->enterGame(tableNotice());
    step(3);
    // Started arrives in the same message that reports a missing table (199, 63); the state byte
    // alone separates opening the table from giving it up.
    answerWithState(GameConfig::Started);
    advance(0.5F);
    EXPECT_EQ(currentView(), "GameView");
    auto* table = dynamic_cast<FakeTableView*>(views()->GetCurrentView());
    ASSERT_NE(table, nullptr);
    // The name "Friday" was set only on the configuration inside the notice, so finding it here
    // shows that this configuration reached the table view.
    EXPECT_EQ(table->config->getGameName(), "Friday");
    EXPECT_TRUE(TexasHoldemManager::getInstance()->checkGameCode(kCode));
}

TEST_F(EnteringTables, ANoticeOfATableThatIsGoneSaysSoAndIsDeletedWhenTheBoxCloses) {
    GameFactory::getInstance()->enterGame(tableNotice());
    step(3);
    answerWithState(GameConfig::NoState);
    step(2);
    EXPECT_TRUE(MessageBox::IsShow());
    // Showing the box does not delete the notice yet; that waits for the tap on its button.
    EXPECT_EQ(noticesDeleted, 0);
    saveScreen("table_gone_en");
    tap("btn_center");
    EXPECT_EQ(noticesDeleted, 1);
    EXPECT_EQ(currentView(), "MainView");
}

TEST_F(EnteringTables, TheTableGoneBoxReadsInChinese) {
    // The language is chosen before the table is asked for, so that it is in force when the box
    // opens. The check covers only that a box is shown; its wording is left to the saved screen.
    Languages::getInstance()->setLocalLanguage(Languages::kChinese);
    GameFactory::getInstance()->enterGame(tableNotice());
    answerWithState(GameConfig::NoState);
    step(2);
    EXPECT_TRUE(MessageBox::IsShow());
    saveScreen("table_gone_zh");
}

TEST_F(EnteringTables, FromAConfigurationTheTableOpensOnlyOnceStarted) {
    GameFactory::getInstance()->enterGame(tableConfig());
    step(3);
    // The same answer opens "PrepareGameView" when the request came from a notice; from a
    // configuration the player stays on the current view.
    answerWithUsers();
    advance(0.5F);
    EXPECT_FALSE(Loading::IsShow());
    EXPECT_EQ(currentView(), "MainView") << "a waiting room only hides the loading indicator";

    // No answer is delivered this time: the room is remembered from the first request, and its
    // state is still WaitingRoom.
    GameFactory::getInstance()->enterGame(tableConfig());
    advance(0.5F);
    EXPECT_EQ(currentView(), "MainView") << "the known waiting room answers at once";

    // Message 199, 52 carries just the table's code and moves the remembered room to Started, so
    // the third request opens the table with no further answer.
    WireBytes started(4);
    started.i32(0, kCode);
    deliver(199, 52, started);
    GameFactory::getInstance()->enterGame(tableConfig());
    advance(0.5F);
    EXPECT_EQ(currentView(), "GameView");
}

TEST_F(EnteringTables, FromAConfigurationAGoneTableIsAnnouncedForDeletion) {
    GameFactory::getInstance()->enterGame(tableConfig());
    step(3);
    answerWithState(GameConfig::NoState);
    step(2);
    // Coming from a configuration, the deletion is posted without waiting for the box to be
    // closed, unlike the deletion of a notice. The list must hold 731902 exactly once.
    EXPECT_THAT(deleted, ElementsAre(kCode));
    EXPECT_TRUE(MessageBox::IsShow());
}

TEST_F(EnteringTables, OnlyTexasHoldemHasConfigurationsAndScreens) {
    GameFactory* factory = GameFactory::getInstance();
    // Writes a configuration to text and reads it back, which shows that name and code survive the
    // round trip.
    TexasHoldemConfig* read = factory->createGameConfig(tableConfig()->getStringData());
    EXPECT_EQ(read->getGameName(), "Friday");
    EXPECT_EQ(read->getGameCode(), kCode);
    // Text of game type 3 is passed over as a whole: even its name is not taken, yet the caller
    // still gets an object and not null.
    TexasHoldemConfig* other = factory->createGameConfig(R"({"_gameType":3,"m_gameName":"Other"})");
    EXPECT_EQ(other->getGameName(), "") << "another type gives an empty configuration";
    EXPECT_EQ(factory->getUIGameConfig(GameConfig::NoGame, GameConfig::CreateInClub, 1, "Aces"), nullptr);
    // enterGame is overloaded on two pointer types, so a bare nullptr would be ambiguous; the
    // casts pick one overload each. Neither call may send anything to the server.
    factory->enterGame(static_cast<GameConfig*>(nullptr));
    factory->enterGame(static_cast<NoticeGameChatData*>(nullptr));
    EXPECT_TRUE(server.frames.empty());
}

}  // namespace
}  // namespace zavolo
