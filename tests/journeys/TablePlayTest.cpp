#include <optional>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/view/IViewFactory.h"
#include "core/view/ViewManager.h"
#include "engine/base/Payload.h"
#include "engine/input/Touch.h"
#include "engine/io/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "hall/data/message/ChatMsgGameExpression.h"
#include "hall/data/message/ChatMsgSound.h"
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
#include "protocol/wire/ChatRecords.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/HallCommands.h"
#include "protocol/wire/HandMessages.h"
#include "protocol/wire/TableCommands.h"
#include "protocol/wire/TableMessages.h"
#include "protocol/wire/TableRecord.h"
#include "table/TableChair.h"
#include "table/TexasHoldemView.h"
#include "table/UICenterPort.h"
#include "table/UIMyOperate.h"
#include "table/panels/UICurrentPlayer.h"
#include "table/panels/UIExpression.h"
#include "table/panels/UIGameInfo.h"
#include "tests/standin/ClientAgainstStandIn.h"
#include "tests/standin/RawPeer.h"
#include "tests/standin/StandInProcess.h"
#include "tests/table/panels/FakeRecorder.h"

namespace zavolo {
namespace {

namespace game = cmd::game;
namespace game_user = cmd::game_user;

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
class TablePlay : public ClientAgainstStandIn {
protected:
    explicit TablePlay(std::vector<std::string> extra = {}, bool computerPlayers = false)
        : ClientAgainstStandIn(arguments(std::move(extra), computerPlayers)) {
        // The client picks its language as it starts, before any layout is read.
        Languages::getInstance();
        GameFactory::getInstance()->setGameScreens(
            {.tableView = [](GameConfig* config) -> ViewBase* { return TexasHoldemView::create(config); },
             .configForm = {},
             .waitingRoomPanel = {}});
        ViewManager::getInstance()->SetViewFactory(new Views);
        ViewManager::getInstance()->GotoView("MainView", ViewManager::Default, 0);
        step(2);
    }

    ~TablePlay() override {
        if (HasFailure())
            std::printf("stand-in chips: %s\n", standIn.hook("/standin/chips").c_str());
    }

    static std::vector<std::string> arguments(std::vector<std::string> extra, bool computerPlayers) {
        std::vector<std::string> all = {"--manual-clock", "--seed", "7"};
        if (!computerPlayers)
            all.emplace_back("--no-computer-players");
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    }

    void signInAda() {
        signIn(kAdaPhone);
        ada = member;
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

    // The player enters, sits down in their chair and buys `chips`; the stand-in answers with `answer`.
    void enterSitAndBuy(Opponent& player, int chips, int answer) {
        player.peer.send(
            cmd::kMainGameUser, game_user::kEnterTable,
            wire::EnterTableReq{.gameID = table.gameID, .mode = 1, .gameCode = code(), .userID = player.id});
        player.peer.send(
            cmd::kMainGameUser, game_user::kSitDown,
            wire::SeatReq{.gameCode = code(), .userID = player.id, .gameID = table.gameID, .chair = player.chair});
        player.peer.send(cmd::kMainGameUser, game_user::kBuyScore,
                         wire::BuyScoreReq{.playerID = player.id, .gameCode = code(), .score = chips});
        ASSERT_TRUE(player.peer.next(cmd::kMainGameUser, answer));
    }
    void takeChair(Opponent& player, int chips) { enterSitAndBuy(player, chips, game_user::kBuyScoreSuccess); }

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
        tapAt(avatarOf(*seat)->worldBox().centre());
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

    // The seat's avatar, which a free seat shows as its chair.
    static const Node* avatarOf(const TableChair& seat) {
        for (const RefPtr<Node>& part : seat.children()) {
            if (auto* icon = dynamic_cast<IconView*>(part.get()))
                return icon;
        }
        ADD_FAILURE() << "a seat without its avatar";
        return &seat;
    }

    // The player takes a chair and asks for `chips`, which wait for the host's answer.
    void takeChairAsking(Opponent& player, int chips) { enterSitAndBuy(player, chips, game_user::kBuyScoreWait); }

    void startTheGame() {
        opponents.front()->peer.send(cmd::kMainGameUser, game_user::kStartGame, wire::GameCodeReq{code()});
    }

    // What the table waits for comes over the sockets, in real time.
    [[nodiscard]] bool playUntil(const std::function<bool()>& condition) { return keepPaceUntil(condition); }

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
        const auto drawn = [&](const std::function<bool()>& condition) {
            return playUntil([&] {
                if (everyFrame)
                    everyFrame();
                return condition();
            });
        };
        if (!end || !drawn([&] { return view->getIsHandEnded(); }))
            return std::nullopt;
        if (!drawn([&] { return GameStateManager::getInstance()->isIdle() && !view->getWinBadge()->isVisible(); }))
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
        ASSERT_NO_FATAL_FAILURE(connect());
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

// Bruno's table filled with the stand-in's computer players, who go when they have lost everything.
class ComputerTablePlay : public TablePlay {
protected:
    ComputerTablePlay() : TablePlay({}, true) {}

    // A seat that reads as free while it still shows what a player had at the end of a hand.
    static bool freeSeatShowsAHand(const TableChair& seat) {
        if (seat.getSeatState() != TableChair::Free)
            return false;
        for (const char* part : {"img_poker", "img_poker1", "img_poker2", "img_winscorebg"}) {
            const Node* node = seat.descendantByName(part);
            if (node && node->isShown())
                return true;
        }
        const Node* name = seat.descendantByName("txt_name");
        return name && name->isShown() && !name->children().empty();
    }
};

TEST_F(ComputerTablePlay, AComputerPlayerWhoLosesEverythingStaysOnHisSeatUntilTheShowdownHasBeenShown) {
    signInAda();
    brunoOpensATable();
    opponents.front()->play = Play::AllIn;
    adaOpensTheTable();
    adaSitsDown(1, 1000);
    startTheGame();
    // Every player goes all in: the computer players who call and lose leave at the end of the hand.
    bool shownOnASeat = false;
    bool freeWithAHand = false;
    const auto end = playHand("btn_follow", {}, [&] {
        if (!view->getIsHandEnded())
            return;
        for (int chair = 2; chair < 9; ++chair) {
            const TableChair& seat = *view->getChair(chair);
            freeWithAHand = freeWithAHand || freeSeatShowsAHand(seat);
            const Node* result = seat.descendantByName("img_winscorebg");
            if (!shownOnASeat && seat.getIsSitDown() && result && result->isShown()) {
                saveScreen("journey_busted_showdown");
                shownOnASeat = true;
            }
        }
    });
    ASSERT_TRUE(end);
    std::vector<int> busted;
    for (int chair = 2; chair < 9; ++chair) {
        if (end->chairShowdown[chair] > 0 && end->chairBackScore[chair].value() == 0)
            busted.push_back(chair);
    }
    ASSERT_FALSE(busted.empty()) << "no computer player lost everything";
    EXPECT_TRUE(shownOnASeat) << "the result was never shown on a seated player";
    EXPECT_FALSE(freeWithAHand) << "a free seat showed a hand's cards or result";
    saveScreen("journey_busted_left");
    for (const int chair : busted)
        EXPECT_EQ(view->getChair(chair)->getSeatState(), TableChair::Free) << "chair " << chair;
}

// Ada makes the table herself, as the hall's form does, and hosts it: she answers buy-ins, pauses and resumes it and
// sees it close. Bruno and Cara play from raw connections. Heads-up with Bruno on the button, the deck deals Ada two
// aces and Bruno two kings, then a flop that leaves Bruno two outs: Ada leads the pot and is offered insurance.
class AdaHosts : public TablePlay {
protected:
    AdaHosts()
        : TablePlay({"--deck",
                     "313D212D"
                     "0217091405"}) {}

    void adaMakesHerTable(bool insurance) {
        listener.observe(notification::kCreateTableSuccess, [this](const Payload& payload) {
            if (auto* config = payload.object<TexasHoldemConfig>())
                made = config->getStringData();
        });
        // A configuration lives until the end of the frame, as the form's does.
        auto* form = new TexasHoldemConfig();
        form->setGameName("Ada's Thursday");
        form->setEnterScore(100);
        form->setGameTime(kTableMinutes);
        form->setSmallBlind(5);
        form->setBigBlind(10);
        form->setIsAdvancedSetup(true);
        form->setMinEnterRate(1);
        form->setMaxEnterRate(10);
        form->setIsInsurance(insurance);
        ASSERT_TRUE(TexasHoldemSender::sendCreateTexasHoldemGameReq(form));
        ASSERT_TRUE(waitUntil([&] { return !made.empty(); }));
        // As the waiting room opens the table that it has made.
        auto* config = new TexasHoldemConfig(made);
        table.gameID = config->getGameID();
        table.gameCode = config->getGameCode();
        ASSERT_TRUE(TexasHoldemSender::sendStartTable(config->getGameID(), config->getGameCode(), ada));
        ViewManager::getInstance()->GotoView("GameView", config, ViewManager::Default, 0);
        step(3);
        view = dynamic_cast<TexasHoldemView*>(ViewManager::getInstance()->GetCurrentView());
        ASSERT_NE(view, nullptr);
    }

    // The node `name` inside the panel `panel`: several panels have buttons of one name.
    Node* inPanel(std::string_view panel, std::string_view name) const {
        Node* root = find(panel);
        return root ? root->descendantByName(name) : nullptr;
    }
    void tapIn(std::string_view panel, std::string_view name) {
        const Node* node = inPanel(panel, name);
        ASSERT_NE(node, nullptr) << name << " in " << panel;
        tapAt(node->worldBox().centre());
    }
    // The same within the part `part` of the panel, such as its list, where its hidden templates are not.
    void tapIn(std::string_view panel, std::string_view part, std::string_view name) {
        const Node* within = inPanel(panel, part);
        const Node* node = within ? within->descendantByName(name) : nullptr;
        ASSERT_NE(node, nullptr) << name << " in " << part << " of " << panel;
        tapAt(node->worldBox().centre());
    }
    static bool onScreen(const Node* panel) {
        const Rect box = panel->worldBox();
        return panel->isShown() && box.maxX() > 0 && box.minY() < 1334 && box.minX() < 750;
    }

    // Ada taps a free seat and buys the panel's first stop, one entry score, by its button.
    void adaBuysInByThePanel(int chair) {
        TableChair* seat = view->getChair(chair);
        tapAt(avatarOf(*seat)->worldBox().centre());
        ASSERT_TRUE(waitUntil([&] { return TableChair::getMySelfChairState() != 0; }));
        advance(0.3F);
        ASSERT_TRUE(onScreen(find("ly_auto_buy_chip")));
        tapIn("ly_auto_buy_chip", "btn_ok");
        ASSERT_TRUE(waitUntil([&] { return view->getOwnChair() == chair && seat->getTotalScore() == 100; }));
        advance(0.6F);
        EXPECT_FALSE(onScreen(find("ly_auto_buy_chip")));
    }

    // Ada opens her host settings from the table's menu.
    void adaOpensHostSettings() {
        tap("btn_menu");
        advance(0.4F);
        tap("btn_menu_2");
        advance(0.4F);
        ASSERT_TRUE(onScreen(find("ly_host_setting")));
    }

    // The next record `sub` of main `mainId` that `player` hears, read as T.
    template <class T>
    std::optional<T> heard(Opponent& player, std::uint16_t mainId, std::uint16_t sub) {
        std::optional<T> record;
        const bool came = playUntil([&] {
            if (const auto frame = player.peer.next(mainId, sub, std::chrono::milliseconds(2)))
                record = engine::readRecord<T>(frame->body);
            return record.has_value();
        });
        return came ? record : std::nullopt;
    }

    // Bruno goes all in from the button and Ada calls with all she has; the stand-in runs the board out to the flop,
    // where Ada is offered insurance. The stand-in's clock stands still from then on.
    void bothAllInToTheInsurance() {
        tap("btn_start");
        Opponent& bruno = *opponents.front();
        bool called = false;
        bool offered = false;
        int idle = 0;
        ASSERT_TRUE(playUntil([&] {
            if (onScreen(find("ly_insure")))
                return true;
            if (!called && adasTurn()) {
                tap("btn_follow");
                called = true;
                return false;
            }
            const auto frame = bruno.peer.nextOf(
                {{cmd::kMainGame, game::kAction}, {cmd::kMainGame, game::kInsurePlayer}}, std::chrono::milliseconds(2));
            if (frame && frame->subId == game::kInsurePlayer) {
                offered = true;
            } else if (frame) {
                if (const auto action = engine::readRecord<wire::Action>(frame->body);
                    action && action->nextChair == bruno.chair)
                    answer(bruno, *action);
                idle = 0;
            } else if (called && !offered && ++idle > kStallFrames) {
                // The board is dealt by the stand-in's clock, which stops once the offer is out: its wait is the
                // table's to run down.
                serverMs += kServerStepMs;
                standIn.setClock(serverMs);
                idle = 0;
            }
            return false;
        }));
        advance(0.2F);
    }

    static constexpr int kTableMinutes = 30;
    // The table that Ada made, as the server described it.
    std::string made;
};

TEST_F(AdaHosts, SheControlsBuyInsApprovesBrunoRefusesCaraAndTheTableCloses) {
    signInAda();
    adaMakesHerTable(false);
    adaBuysInByThePanel(1);

    adaOpensHostSettings();
    saveScreen("journey_host_settings");
    // The switch stands where the layout keeps its place.
    tapAt(inPanel("ly_host_setting", "img_control")->worldBox().centre());
    ASSERT_TRUE(waitUntil([&] { return static_cast<TexasHoldemConfig*>(view->getConfig())->getIsControlBuyScore(); }));
    tapIn("ly_host_setting", "btn_close");
    advance(0.6F);

    // Bruno asks for 500; the request waits for Ada, who agrees.
    Opponent& bruno = opponent(kBrunoPhone, 0);
    takeChairAsking(bruno, 500);
    ASSERT_TRUE(playUntil([&] { return find("btn_buy_chip_apply")->isShown(); }));
    tap("btn_buy_chip_apply");
    advance(0.6F);
    saveScreen("journey_buy_in_request");
    tapIn("ly_buy_chip_apply", "lv_content", "btn_ok");
    const auto bought = heard<wire::BuyScoreSuccess>(bruno, cmd::kMainGameUser, game_user::kBuyScoreSuccess);
    ASSERT_TRUE(bought);
    EXPECT_EQ(bought->score.value(), 500);
    ASSERT_TRUE(playUntil([&] { return view->getChair(0)->getTotalScore() == 500; }));
    // With no request left the panel closes.
    advance(0.6F);

    // Cara asks for 300, and Ada refuses.
    Opponent& cara = opponent(kCaraPhone, 5);
    takeChairAsking(cara, 300);
    ASSERT_TRUE(playUntil([&] { return find("btn_buy_chip_apply")->isShown(); }));
    tap("btn_buy_chip_apply");
    advance(0.6F);
    tapIn("ly_buy_chip_apply", "lv_content", "btn_cancel");
    EXPECT_TRUE(heard<wire::BuyScoreError>(cara, cmd::kMainGameUser, game_user::kBuyScoreError));
    EXPECT_EQ(standIn.hook("/standin/stacks?code=" + std::to_string(code())), R"({"stacks":[500,100,0,0,0,0,0,0,0]})");

    // The table's time runs out: everybody gets the results, and Ada leaves from them.
    standIn.setClock(serverMs + (kTableMinutes + 1) * 60 * 1000);
    ASSERT_TRUE(heard<wire::ClosingData>(bruno, cmd::kMainGame, game::kClosingData));
    Node* closing = find("ly_closing");
    ASSERT_TRUE(playUntil([&] { return closing->worldBox().minY() <= 0.5F && closing->isShown(); }));
    advance(0.6F);
    saveScreen("journey_results");
    tapIn("ly_closing", "btn_exit");
    advance(0.5F);
    EXPECT_NE(ViewManager::getInstance()->GetCurrentView(), view.get());
}

TEST_F(AdaHosts, SheStopsTheGameFromHerSettingsAndResumesItFromTheNotice) {
    signInAda();
    adaMakesHerTable(false);
    adaBuysInByThePanel(1);
    Opponent& bruno = opponent(kBrunoPhone, 0);
    takeChair(bruno, 1000);

    adaOpensHostSettings();
    tapIn("ly_host_setting", "btn_pause");
    const auto paused = heard<wire::StatePause>(bruno, cmd::kMainGameUser, game_user::kStatePause);
    ASSERT_TRUE(paused);
    EXPECT_EQ(paused->running, 0);
    ASSERT_TRUE(playUntil([&] { return find("btn_play")->isShown(); }));
    advance(0.6F);
    saveScreen("journey_paused");

    tap("btn_play");
    const auto resumed = heard<wire::StatePause>(bruno, cmd::kMainGameUser, game_user::kStatePause);
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->running, 1);
    ASSERT_TRUE(playUntil([&] { return !find("btn_play")->isShown(); }));
}

TEST_F(AdaHosts, SheInsuresTheFlopAtBreakEvenAndRefusesTheTurn) {
    signInAda();
    adaMakesHerTable(true);
    Opponent& bruno = opponent(kBrunoPhone, 0, Play::AllIn);
    takeChair(bruno, 100);
    adaBuysInByThePanel(1);
    bothAllInToTheInsurance();
    saveScreen("journey_insurance");

    tapIn("ly_insure", "btn_follow");
    const auto bought = heard<wire::InsureScore>(bruno, cmd::kMainGame, game::kInsurePlayerState);
    ASSERT_TRUE(bought);
    EXPECT_EQ(bought->chair.value(), 1);
    // Two outs pay 16 times; the break-even amount of Ada's 100 is 7.
    EXPECT_EQ(bought->score.value(), 7);

    // The stand-in deals the turn, a blank, and offers again.
    ASSERT_TRUE(playUntil([&] { return onScreen(find("ly_insure")); }));
    tapIn("ly_insure", "btn_fold");
    const auto refused = heard<wire::InsureScore>(bruno, cmd::kMainGame, game::kInsurePlayerState);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->score.value(), 0);
    EXPECT_FALSE(onScreen(find("ly_insure")));
}

TEST_F(AdaHosts, AnInsuranceOfferLeftAloneRunsOutAtTheTable) {
    signInAda();
    adaMakesHerTable(true);
    Opponent& bruno = opponent(kBrunoPhone, 0, Play::AllIn);
    takeChair(bruno, 100);
    adaBuysInByThePanel(1);
    bothAllInToTheInsurance();

    // The stand-in's clock stands still, so the answer that comes is the one the table sent when its ring ran out.
    advance(16.0F);
    EXPECT_TRUE(onScreen(find("ly_insure")));
    advance(1.0F);
    EXPECT_FALSE(onScreen(find("ly_insure")));
    const auto declined = heard<wire::InsureScore>(bruno, cmd::kMainGame, game::kInsurePlayerState);
    ASSERT_TRUE(declined);
    EXPECT_EQ(declined->chair.value(), 1);
    EXPECT_EQ(declined->score.value(), 0);
    // The turn comes at once, and with it the next offer.
    EXPECT_TRUE(playUntil([&] { return onScreen(find("ly_insure")); }));
}

// The table's panels against the stand-in: what they ask for comes back and is drawn, and what they send reaches the
// other players.
class TablePanelsPlay : public TablePlay {
protected:
    // The table's layout takes its texts from the language table, as the program loads it at launch.
    TablePanelsPlay() { Languages::getInstance(); }

    template <class Panel>
    Panel* panel() const {
        for (const RefPtr<Node>& node : view->children()) {
            if (auto* found = dynamic_cast<Panel*>(node.get()))
                return found;
        }
        return nullptr;
    }
    static std::string textOf(Node& row, const char* name) { return child<Text>(row, name)->string(); }

    // Bruno's table chat: the head, the message's JSON and the clip after it, as a client sends it.
    void brunoSays(ChatMsgData& message, int kind, engine::ByteView clip = {}) {
        const std::string json = message.getStringData();
        const wire::ChatReqHead head{
            .fromType = ChatMsgData::FromTable,
            .senderID = opponents.front()->id,
            .targetID = code(),
            .msgType = static_cast<std::uint8_t>(kind),
            .bodyLength = static_cast<std::uint16_t>(sizeof(WireInt) + json.size() + clip.size())};
        Bytes body;
        engine::append(body, engine::bytesOf(head));
        engine::append(body, engine::bytesOf(WireInt(static_cast<int>(json.size()))));
        engine::append(body, engine::ByteView(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()));
        engine::append(body, clip);
        opponents.front()->peer.send(cmd::kMainGameUser, game_user::kGameChat, engine::ByteView(body));
    }
    // What Bruno hears of the table's chat.
    std::optional<wire::ChatHead> brunoHears() {
        const auto frame = opponents.front()->peer.next(cmd::kMainGameUser, game_user::kChatMessages);
        return frame ? engine::readRecord<wire::ChatHead>(frame->body) : std::nullopt;
    }
};

TEST_F(TablePanelsPlay, AdaReadsTheLiveRecordAndTheReviewOfTheHandSheFolded) {
    signInAda();
    brunoOpensATable();
    // The table's playing time runs from its creation, which the server gives in seconds since 1970.
    const auto made =
        std::chrono::system_clock::now() - std::chrono::sys_seconds(std::chrono::seconds(table.createTime.value()));
    EXPECT_LT(std::chrono::abs(made), std::chrono::minutes(1));
    adaOpensTheTable();
    adaSitsDown(1, 1000);
    startTheGame();
    ASSERT_TRUE(playHand("btn_fold"));

    advance(2.1F);
    tap("btn_table_player");
    ListView& record = *panel<UICurrentPlayer>()->getList();
    // The buy-in header and both players, then the onlookers' header.
    ASSERT_TRUE(playUntil([&] { return record.itemCount() >= 4; }));
    advance(0.6F);
    saveScreen("journey_live_record");
    int adaRows = 0;
    for (int row = 1; row < 3; ++row) {
        EXPECT_EQ(textOf(*record.item(row), "txtbuyscore"), "1000");
        adaRows += child<ImageView>(*record.item(row), "imgicome")->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(adaRows, 1);
    tap("btn_back");
    advance(0.6F);

    tap("btn_rightmenu");
    ListView& review = *panel<UIGameInfo>()->getList();
    ASSERT_TRUE(playUntil([&] { return review.itemCount() == 2; }));
    advance(0.6F);
    saveScreen("journey_review");
    // Ada folded and lost her blind: her row comes last, and says so.
    EXPECT_EQ(textOf(*review.item(1), "txt_word_end"), "Fold");
    EXPECT_EQ(textOf(*review.item(1), "txt_win_value")[0], '-');
    EXPECT_EQ(textOf(*review.item(0), "txt_win_value")[0], '+');
}

TEST_F(TablePanelsPlay, ExpressionsAndVoiceMessagesCrossTheTable) {
    FakeRecorder& recorder = FakeRecorder::install();
    signInAda();
    brunoOpensATable();
    adaOpensTheTable();
    adaSitsDown(1, 1000);

    // Bruno's expression shows on his seat at Ada's table.
    auto* smile = make<ChatMsgGameExpression>();
    smile->setSenderID(opponents.front()->id);
    smile->setReceiverID(code());
    smile->setGameCode(code());
    smile->setSenderChair(0);
    smile->setExpressionID(4);
    brunoSays(*smile, ChatMsgData::TypeGameExpression);
    TableChair* bruno = view->getChair(0);
    const auto expressionOn = [](const TableChair& seat) {
        return std::ranges::any_of(seat.children(), [](const RefPtr<Node>& part) {
            const auto* picture = dynamic_cast<ImageView*>(part.get());
            return picture && picture->picture().find("expression_4@2x") != std::string::npos;
        });
    };
    ASSERT_TRUE(playUntil([&] { return expressionOn(*bruno); }));

    // Ada picks one; Bruno gets it.
    tap("btn_expression");
    advance(0.8F);
    tapAt(panel<UIExpression>()->getBoard()->childByTag(9)->worldBox().centre());
    const auto expression = brunoHears();
    ASSERT_TRUE(expression);
    EXPECT_EQ(expression->msgType, ChatMsgData::TypeGameExpression);
    advance(1);

    // Bruno speaks for 3 s; Ada's table plays the clip and marks his seat.
    auto* voice = make<ChatMsgSound>();
    voice->setSenderID(opponents.front()->id);
    voice->setReceiverID(code());
    voice->setChatMsgFrom(ChatMsgData::FromTable);
    voice->setSoundLength(3);
    const std::vector<std::uint8_t> clip(900, 0x33);
    brunoSays(*voice, ChatMsgData::TypeSound, engine::ByteView(clip));
    ASSERT_TRUE(playUntil([&] { return !recorder.played.empty(); }));
    EXPECT_EQ(QzSoundRecord::readFromStreamFile(recorder.played.front().c_str()).size(), clip.size());
    EXPECT_EQ(bruno->getChairLastSoundTime(), 3);
    advance(5.1F);

    // Ada holds the voice button for 2.5 s; Bruno gets her clip.
    const Vec2 button = find("btn_voice")->worldBox().centre();
    input::touchBegan(0, button);
    advance(2.5F);
    input::touchEnded(0, button);
    step(3);
    const auto heard = brunoHears();
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->msgType, ChatMsgData::TypeSound);
}

}  // namespace
}  // namespace zavolo
