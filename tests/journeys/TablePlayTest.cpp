#include <optional>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/view/IViewFactory.h"
#include "core/view/ViewManager.h"
#include "engine/io/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "hall/data/UserData.h"
#include "net/pictures/IconView.h"
#include "net/web/HttpHelper.h"
#include "net/web/WebApiConfig.h"
#include "net/web/WebApiReply.h"
#include "net/web/WebApiSign.h"
#include "protocol/TexasHoldemConfig.h"
#include "protocol/hall/MainMessageController.h"
#include "protocol/hall/SendHallMsg.h"
#include "protocol/table/GameFactory.h"
#include "protocol/table/GameStateManager.h"
#include "protocol/table/TexasHoldemSender.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/HandMessages.h"
#include "protocol/wire/TableCommands.h"
#include "protocol/wire/TableRecord.h"
#include "table/TableChair.h"
#include "table/TexasHoldemView.h"
#include "table/UICenterPort.h"
#include "table/UIMyOperate.h"
#include "tests/standin/RawPeer.h"
#include "tests/standin/StandInProcess.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

namespace game = cmd::game;
namespace game_user = cmd::game_user;

constexpr const char* kAdaPhone = "008613800000001";
constexpr const char* kBrunoPhone = "008613800000002";
constexpr const char* kCaraPhone = "008613800000003";
constexpr std::uint8_t kCheck = 2, kCall = 3, kAllIn = 5;

// What a player of the raw connections does when named.
enum class Play { CheckOrCall, AllIn };

// A seat at the stand-in's table over a connection of its own.
struct Opponent {
    RawPeer peer;
    std::int32_t id = 0;
    std::uint16_t chair = 0;
    Play play = Play::CheckOrCall;

    explicit Opponent(std::uint16_t port) : peer(port) {}
};

class Views : public IViewFactory {
public:
    ViewBase* GetView(std::string name, Ref* data) override {
        if (name == "GameView")
            return GameFactory::getInstance()->getGameView(data);
        return make<ViewBase>();
    }
};

// The client, signed in as Ada, at a table of the stand-in program that Bruno made, over real sockets; Ada plays by
// tapping the table's own action bar, the others play from raw connections.
class TablePlay : public EngineTest {
protected:
    explicit TablePlay(std::vector<std::string> extra = {}) : standIn(arguments(std::move(extra))) {
        // The client picks its language as it starts, before any layout is read.
        Languages::getInstance();
        for (const char* setting : {WebApiConfig::kAccountBaseUrlSetting, WebApiConfig::kPayBaseUrlSetting,
                                    WebApiConfig::kConfigBaseUrlSetting, WebApiConfig::kCollectionBaseUrlSetting})
            engine::settings().setString(setting, standIn.webBase());
        engine::settings().setString(WebApiConfig::kSignSaltSetting, StandInProcess::kSalt);
        for (const std::string_view name : {notification::kNetworkSuccess, notification::kLoginSuccess,
                                            notification::kNetworkError, notification::kRelogonBack})
            listener.observe(name, [this, name] { posts.emplace_back(name); });
        GameFactory::getInstance()->setGameScreens(
            {.tableView = [](GameConfig* config) -> ViewBase* { return TexasHoldemView::create(config); },
             .configForm = {},
             .waitingRoomPanel = {}});
        ViewManager::getInstance()->SetViewFactory(new Views);
        ViewManager::getInstance()->GotoView("MainView", ViewManager::Default, 0);
        step(2);
    }

    ~TablePlay() override {
        if (HasFailure()) {
            for (const std::string& line : standIn.output())
                std::printf("stand-in: %s\n", line.c_str());
            std::printf("stand-in chips: %s\n", standIn.hook("/standin/chips").c_str());
        }
        HttpHelper::clean(&listener);
        MainMessageController::getInstance()->stop();
    }

    static std::vector<std::string> arguments(std::vector<std::string> extra) {
        std::vector<std::string> all = {"--manual-clock", "--no-computer-players", "--seed", "7"};
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    }

    bool posted(std::string_view name) const { return std::ranges::find(posts, name) != posts.end(); }

    void signInAda() {
        std::optional<std::string> body;
        bool answered = false;
        const auto form =
            WebApiSign::Form().add("m", "").addTyped("password", "zavolo").addTyped("username", kAdaPhone);
        HttpHelper::createByGet(WebApiSign::url(WebApiConfig::accountBaseUrl(), "/api/member/login", form), &listener,
                                [&](bool ok, std::string reply) {
                                    answered = true;
                                    if (ok)
                                        body = std::move(reply);
                                });
        ASSERT_TRUE(waitUntil([&] { return answered; }));
        const WebApiReply reply(body.value_or(""));
        ASSERT_TRUE(reply.succeeded());
        UserData::getInstance()->setSigninKey(WebApiReply::stringOf(reply.data(), "signin_key"));
        ada = WebApiReply::intOf(reply.data(), "member_id");
        ASSERT_TRUE(SendHallMsg::connectServer("127.0.0.1", standIn.gamePort()));
        ASSERT_TRUE(waitUntil([&] { return posted(notification::kNetworkSuccess); }));
        ASSERT_TRUE(SendHallMsg::sendLoginReq(ada, "", 0, 0));
        ASSERT_TRUE(waitUntil([&] { return posted(notification::kLoginSuccess); }));
    }

    // Bruno makes and opens a table of blinds 5/10 and takes chair 0 with 1000.
    void brunoOpensATable() {
        Opponent& bruno = opponent(kBrunoPhone, 0);
        bruno.peer.send(cmd::kMainGameUser, game_user::kCreateTable,
                        wire::CreateTableReq{.gameType = 7,
                                             .gameName = "Tuesday at Bruno's",
                                             .enterScore = 1,
                                             .gameTime = 60,
                                             .smallBlind = 5,
                                             .bigBlind = 10,
                                             .isAdvancedSetup = 1,
                                             .minEnterRate = 1,
                                             .maxEnterRate = 1000});
        const auto created = bruno.peer.next(cmd::kMainGameUser, game_user::kCreateTableSuccess);
        ASSERT_TRUE(created);
        table = *engine::readRecord<wire::TableRecord>(created->body);
        bruno.peer.send(cmd::kMainGameUser, game_user::kStartTable,
                        wire::TableReq{.gameID = table.gameID, .gameCode = code(), .userID = bruno.id});
        takeChair(bruno, 1000);
    }

    Opponent& opponent(const char* phone, std::uint16_t chair, Play play = Play::CheckOrCall) {
        auto& added = opponents.emplace_back(std::make_unique<Opponent>(standIn.gamePort()));
        added->id = added->peer.signIn(standIn, phone);
        added->chair = chair;
        added->play = play;
        return *added;
    }

    void takeChair(Opponent& player, int chips) {
        player.peer.send(
            cmd::kMainGameUser, game_user::kEnterTable,
            wire::EnterTableReq{.gameID = table.gameID, .mode = 1, .gameCode = code(), .userID = player.id});
        player.peer.send(
            cmd::kMainGameUser, game_user::kSitDown,
            wire::SeatReq{.gameCode = code(), .userID = player.id, .gameID = table.gameID, .chair = player.chair});
        player.peer.send(cmd::kMainGameUser, game_user::kBuyScore,
                         wire::BuyScoreReq{.playerID = player.id, .gameCode = code(), .score = chips});
        ASSERT_TRUE(player.peer.next(cmd::kMainGameUser, game_user::kBuyScoreSuccess));
    }

    std::int32_t code() const { return table.gameCode.value(); }

    // Ada opens the table as the hall would, and it draws the players who are there.
    void adaOpensTheTable() {
        ViewManager::getInstance()->GotoView("GameView", TexasHoldemConfig::createFromRecord(table, false),
                                             ViewManager::Default, 0);
        step(3);
        view = dynamic_cast<TexasHoldemView*>(ViewManager::getInstance()->GetCurrentView());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(waitUntil([&] { return view->getChair(0)->getIsSitDown(); }));
    }

    // Ada taps a free seat and buys in; the buy-in itself is asked for as the buy-in panel asks for it.
    void adaSitsDown(int chair, int chips) {
        TableChair* seat = view->getChair(chair);
        IconView* avatar = nullptr;
        for (const RefPtr<Node>& part : seat->children()) {
            if (auto* icon = dynamic_cast<IconView*>(part.get()))
                avatar = icon;
        }
        ASSERT_NE(avatar, nullptr);
        tapAt(avatar->worldBox().centre());
        ASSERT_TRUE(waitUntil([&] { return TableChair::getMySelfChairState() != 0; }));
        TexasHoldemSender::sendBuyScore(code(), ada, chips);
        ASSERT_TRUE(waitUntil([&] { return view->getOwnChair() == chair && seat->getTotalScore() == chips; }));
        // The buy-in panel opened as Ada sat; with her chips bought she closes it by its own button (the other
        // panels have close buttons of that name too), lest it cover the action bar.
        advance(0.3F);
        const Node* panel = find("ly_auto_buy_chip");
        ASSERT_NE(panel, nullptr);
        const Node* close = panel->descendantByName("btn_close");
        ASSERT_NE(close, nullptr);
        tapAt(close->worldBox().centre());
        advance(0.6F);
        ASSERT_TRUE(panel->worldBox().maxX() <= 0) << "the buy-in panel is still open";
    }

    void startTheGame() {
        opponents.front()->peer.send(cmd::kMainGameUser, game_user::kStartGame, wire::GameCodeReq{code()});
    }

    // Steps the client's frames, its clock running, until `condition` holds; the limit is in real time, since what
    // the table waits for comes over the sockets.
    [[nodiscard]] bool playUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            step();
        }
        return true;
    }

    bool adasTurn() const {
        const Node* fold = find("btn_fold");
        return GameStateManager::getInstance()->isIdle() && view->getCurrentActor() == view->getOwnChair() && fold &&
               fold->isShown();
    }

    // Plays one hand to its end: Ada taps `adaTaps` on each of her turns (nothing while it is empty) and then
    // `afterAdaMove` runs, the others play their way. While nobody can act, the stand-in's clock moves on, so that
    // run-outs are dealt. The stacks after the hand, as the server sent them to the first opponent.
    std::optional<wire::GameEnd> playHand(const char* adaTaps, const std::function<void()>& afterAdaMove = {},
                                          const std::function<void()>& everyFrame = {}) {
        std::optional<wire::GameEnd> end;
        int moves = 0;
        int stalled = 0;
        // The other players answer over their sockets in real time, however fast the client's clock runs.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!end && std::chrono::steady_clock::now() < deadline && moves < 60) {
            if (adaTaps[0] && adasTurn()) {
                tap(adaTaps);
                ++moves;
                // The turn is over once the server has answered and the table has drawn the answer.
                const bool answered = playUntil([&] { return view->getCurrentActor() != view->getOwnChair(); });
                EXPECT_TRUE(answered) << "Ada's " << adaTaps << " had no answer";
                if (afterAdaMove)
                    afterAdaMove();
                continue;
            }
            bool heard = false;
            for (auto& player : opponents) {
                const auto frame = player->peer.nextOf(
                    {{cmd::kMainGame, game::kAction}, {cmd::kMainGame, game::kGameEnd}}, std::chrono::milliseconds(2));
                if (!frame)
                    continue;
                heard = true;
                if (frame->subId == game::kGameEnd) {
                    if (player == opponents.front())
                        end = engine::readRecord<wire::GameEnd>(frame->body);
                } else if (const auto action = engine::readRecord<wire::Action>(frame->body);
                           action && action->nextChair == player->chair) {
                    answer(*player, *action);
                    ++moves;
                }
            }
            // Ada's own clock runs out on the table's side, so the stand-in's waits while it is her turn.
            const bool waiting =
                !heard && GameStateManager::getInstance()->isIdle() && view->getCurrentActor() != view->getOwnChair();
            stalled = waiting ? stalled + 1 : 0;
            if (stalled > kStallFrames) {
                serverMs += kServerStepMs;
                standIn.setClock(serverMs);
                stalled = 0;
            }
            step();
            if (everyFrame)
                everyFrame();
        }
        // The end of the hand reaches the table and is drawn, and the queue has moved on.
        if (!end || !playUntil([&] { return view->getIsHandEnded(); }))
            return std::nullopt;
        if (!playUntil([&] { return GameStateManager::getInstance()->isIdle() && !view->getWinBadge()->isVisible(); }))
            return std::nullopt;
        return end;
    }

    void answer(Opponent& player, const wire::Action& action) {
        const std::int32_t toCall = action.nextActionCallToBlance;
        const bool allIn = player.play == Play::AllIn;
        player.peer.send(cmd::kMainGame, game::kAddScore,
                         wire::AddScoreReq{.gameCode = code(),
                                           .userID = player.id,
                                           .score = allIn ? action.nextActionScore.value() : toCall,
                                           .action = allIn ? kAllIn : (toCall > 0 ? kCall : kCheck)});
    }

    void expectStacksAsTheServerSays(const wire::GameEnd& end) {
        for (int chair = 0; chair < 9; ++chair) {
            const TableChair* seat = view->getChair(chair);
            if (seat->getIsSitDown())
                EXPECT_EQ(seat->getTotalScore(), end.chairBackScore[chair].value()) << "chair " << chair;
        }
    }

    StandInProcess standIn;
    Owner listener;
    std::vector<std::string_view> posts;
    std::vector<std::unique_ptr<Opponent>> opponents;
    wire::TableRecord table{};
    std::int32_t ada = 0;
    RefPtr<TexasHoldemView> view;
    // The stand-in's manual clock.
    std::int64_t serverMs = 0;
    static constexpr int kStallFrames = 20;
    static constexpr std::int64_t kServerStepMs = 1300;
};

TEST_F(TablePlay, AdaFoldsAndBrunoTakesTheBlinds) {
    signInAda();
    brunoOpensATable();
    adaOpensTheTable();
    adaSitsDown(1, 1000);
    startTheGame();
    const auto end = playHand("btn_fold");
    ASSERT_TRUE(end);
    saveScreen("journey_fold_out");
    expectStacksAsTheServerSays(*end);
    EXPECT_NE(view->getChair(1)->getTotalScore(), 1000);
}

TEST_F(TablePlay, AdaCallsAndChecksToTheShowdown) {
    signInAda();
    brunoOpensATable();
    adaOpensTheTable();
    adaSitsDown(1, 1000);
    startTheGame();
    const auto end = playHand("btn_follow");
    ASSERT_TRUE(end);
    saveScreen("journey_showdown");
    expectStacksAsTheServerSays(*end);
    // Both showed down: five board cards were dealt.
    EXPECT_EQ(end->chairShowdown[0] + end->chairShowdown[1], 2);
    EXPECT_EQ(view->getChair(0)->getTotalScore() + view->getChair(1)->getTotalScore(), 2000);
}

TEST_F(TablePlay, AdaWatchesAHandAsASpectator) {
    signInAda();
    brunoOpensATable();
    takeChair(opponent(kCaraPhone, 5), 800);
    adaOpensTheTable();
    ASSERT_TRUE(waitUntil([&] { return view->getChair(5)->getIsSitDown(); }));
    startTheGame();
    const auto end = playHand("");
    ASSERT_TRUE(end);
    saveScreen("journey_spectator");
    expectStacksAsTheServerSays(*end);
    EXPECT_EQ(view->getOwnChair(), -1);
}

TEST_F(TablePlay, AdaLetsHerClockRunOutAndTheBarClosesItself) {
    signInAda();
    brunoOpensATable();
    adaOpensTheTable();
    adaSitsDown(1, 1000);
    startTheGame();
    const auto end = playHand("");
    ASSERT_TRUE(end);
    expectStacksAsTheServerSays(*end);
    UIMyOperate* bar = view->getMyOperate();
    EXPECT_GE(bar->timeoutCount(), 1);
    EXPECT_FALSE(bar->isRaiseOpen());
    EXPECT_FALSE(find("btn_fold")->isShown());
}

TEST_F(TablePlay, ThreePlayersAllInMakeSidePotsAndEveryStackEndsRight) {
    signInAda();
    brunoOpensATable();
    opponents.front()->play = Play::AllIn;
    // Bruno's 1000 against Cara's 600 all-in and Ada's 1000: a main pot of three and a side pot of two.
    takeChair(opponent(kCaraPhone, 5, Play::AllIn), 600);
    adaOpensTheTable();
    adaSitsDown(1, 1000);
    startTheGame();
    bool looked = false;
    const auto end = playHand("btn_follow", {}, [&] {
        if (!looked && view->getCenterPort()->shownSidePortValue(1) > 0 && view->getBoardImage(4)->isVisible()) {
            saveScreen("journey_side_pots");
            looked = true;
        }
    });
    EXPECT_TRUE(looked);
    ASSERT_TRUE(end);
    saveScreen("journey_all_in_end");
    expectStacksAsTheServerSays(*end);
    std::int64_t total = 0;
    for (const int chair : {0, 1, 5})
        total += view->getChair(chair)->getTotalScore();
    EXPECT_EQ(total, 2600);
}

TEST_F(TablePlay, AdaComesBackInTheMiddleOfAHandAndTheTableIsRebuilt) {
    signInAda();
    brunoOpensATable();
    adaOpensTheTable();
    adaSitsDown(1, 1000);
    startTheGame();
    bool dropped = false;
    const auto end = playHand("btn_follow", [&] {
        if (dropped)
            return;
        dropped = true;
        posts.clear();
        ASSERT_FALSE(standIn.hook("/standin/drop?mid=" + std::to_string(ada)).empty());
        ASSERT_TRUE(waitUntil([&] { return posted(notification::kNetworkError); }));
        ASSERT_TRUE(SendHallMsg::connectServer("127.0.0.1", standIn.gamePort()));
        ASSERT_TRUE(waitUntil([&] { return posted(notification::kNetworkSuccess); }));
        ASSERT_TRUE(SendHallMsg::sendReLoginReq(ada));
        ASSERT_TRUE(waitUntil([&] { return posted(notification::kRelogonBack); }));
    });
    ASSERT_TRUE(dropped);
    ASSERT_TRUE(end);
    expectStacksAsTheServerSays(*end);
}

// A board of a royal flush plays for everybody: the pot is split.
class StackedTablePlay : public TablePlay {
protected:
    StackedTablePlay()
        : TablePlay({"--deck",
                     "1223142501"
                     "0D0C0B0A"}) {}
};

TEST_F(StackedTablePlay, ARoyalFlushOnTheBoardSplitsThePot) {
    signInAda();
    brunoOpensATable();
    adaOpensTheTable();
    adaSitsDown(1, 1000);
    startTheGame();
    const auto end = playHand("btn_follow");
    ASSERT_TRUE(end);
    saveScreen("journey_split_pot");
    expectStacksAsTheServerSays(*end);
    EXPECT_EQ(view->getChair(0)->getTotalScore(), 1000);
    EXPECT_EQ(view->getChair(1)->getTotalScore(), 1000);
}

}  // namespace
}  // namespace zavolo
