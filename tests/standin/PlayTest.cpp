#include <rapidjson/document.h>

#include <array>
#include <cstdint>

#include "core/Notifications.h"
#include "core/view/IViewFactory.h"
#include "core/view/ViewBase.h"
#include "core/view/ViewManager.h"
#include "hall/data/UserData.h"
#include "protocol/TexasHoldemConfig.h"
#include "protocol/records/GameBuyScoreSuccess.h"
#include "protocol/records/GameEnd.h"
#include "protocol/records/GameOperate.h"
#include "protocol/records/GameSendPoker.h"
#include "protocol/records/GameSetUp.h"
#include "protocol/records/GameSidePort.h"
#include "protocol/records/GameSitDown.h"
#include "protocol/records/GameStart.h"
#include "protocol/table/GameFactory.h"
#include "protocol/table/IGame.h"
#include "protocol/table/PrepareGameManager.h"
#include "protocol/table/PrepareUser.h"
#include "protocol/table/TexasHoldemManager.h"
#include "protocol/table/TexasHoldemSender.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/TableCommands.h"
#include "tests/standin/ClientAgainstStandIn.h"
#include "tests/standin/RawPeer.h"

namespace zavolo {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using Opt = GameOperate::GameOptType;

constexpr int kAda = 10001, kBruno = 10002, kChen = 10003;
constexpr int kNobody = 999;
// A turn runs out once the client has shown it and its ring, 16.7 s for the 15 s of the table, has run, with a short
// grace; the client may first take a few seconds to show the deal or a street. Longer than any turn here.
constexpr std::int64_t kTurnMs = 25'000;
// Between hands the client shows the result: 5.3 s, and a second for each pot.
constexpr std::int64_t kShowEndMs = 5'300, kShowPotMs = 1'000;
constexpr std::int64_t kRunOutStepMs = 1'200;

// The same eleven cards lead every shuffle. Dealing starts left of the button, one card a round, then the board:
// whoever is dealt first holds Kc Kd, second As Ah, third 7s 2h; the board is 9c 5d 3h Jd 4s, which makes nothing
// of its own.
constexpr const char* kDeck = "2d01073d11122935133b04";

// Stands where the table view does: it keeps the records that the table player manager hands it.
class RecordingTableView : public ViewBase, public IGame {
public:
    void updateGameData(GameDataBase* record) override { records.emplace_back(record); }

    std::vector<RefPtr<GameDataBase>> records;
};

class Views : public IViewFactory {
public:
    ViewBase* GetView(std::string name, Ref* data) override {
        if (name == "GameView")
            return GameFactory::getInstance()->getGameView(data);
        return make<ViewBase>();
    }
};

// One move of a script: the chair that must be named next and what it does; kTimeOut lets its clock run out.
struct Move {
    int chair;
    Opt action;
    int score = 0;
};
constexpr Opt kTimeOut = Opt::None;

// Ada plays through the client's protocol layer, as the table screen would drive it: its senders out, the records and
// notifications back. Bruno and Chen sit at the same table on plain sockets. The stand-in deals a stacked deck and
// keeps its own clock, which the test moves.
class Playing : public ClientAgainstStandIn {
protected:
    Playing()
        : ClientAgainstStandIn({"--manual-clock", "--no-computer-players", "--seed", "11", "--deck", kDeck}),
          bruno(standIn.gamePort()),
          chen(standIn.gamePort()) {
        GameFactory::getInstance()->setGameScreens({.tableView = [this](GameConfig*) -> ViewBase* {
                                                        table = make<RecordingTableView>();
                                                        return table;
                                                    },
                                                    .configForm = {},
                                                    .waitingRoomPanel = {}});
        ViewManager::getInstance()->SetViewFactory(new Views);
        ViewManager::getInstance()->GotoView("MainView", ViewManager::Default, 0);
        step(2);
        listener.observe(notification::kCreateTableSuccess,
                         [this](const Payload& payload) { created = payload.object<TexasHoldemConfig>(); });
        listener.observe(notification::kStartTableSuccess, [this](const Payload&) { started = true; });
        listener.observe(notification::kUpdatePrepareTableUserEnter, [this](const Payload& payload) {
            if (const auto* user = payload.object<PrepareUser>())
                cameToRoom.push_back(user->getUserID());
        });
    }

    ~Playing() override { GameFactory::getInstance()->setGameScreens({}); }

    // Ada creates a table in the hall and opens it; Bruno and Chen wait in its room, and then all three sit in chairs
    // 0 to 2 and buy in for `buyIns`. The table's code.
    int openTable(const std::array<int, 3>& buyIns) {
        signIn();
        EXPECT_EQ(bruno.signIn(standIn, "008613800000002"), kBruno);
        EXPECT_EQ(chen.signIn(standIn, "008613800000003"), kChen);

        // What the creation form sends.
        // A configuration is autoreleased from the start; this one is kept until the request has gone.
        const RefPtr<TexasHoldemConfig> config(new TexasHoldemConfig());
        config->setCreateType(GameConfig::CreateInHall);
        config->setGameName("Stacked");
        config->setSmallBlind(5);
        config->setBigBlind(10);
        config->setEnterScore(100);
        config->setGameTime(60);
        config->setIsAdvancedSetup(true);
        config->setMinEnterRate(1);
        config->setMaxEnterRate(10);
        EXPECT_TRUE(TexasHoldemSender::sendCreateTexasHoldemGameReq(config.get()));
        EXPECT_TRUE(waitUntil([&] { return created; }));
        if (!created)
            return 0;
        const int code = created->getGameCode();
        EXPECT_EQ(created->getCreaterID(), kAda);
        EXPECT_EQ(created->getFeeScore(), 10) << "the server sets the fee";

        for (RawPeer* guest : {&bruno, &chen})
            guest->send(cmd::kMainGameUser, cmd::game_user::kEnterTable,
                        wire::EnterTableReq{.gameID = 1, .mode = 0, .gameCode = code, .userID = idOf(*guest)});
        EXPECT_TRUE(waitUntil([&] { return cameToRoom.size() == 3; }));
        EXPECT_THAT(cameToRoom, ElementsAre(kAda, kBruno, kChen));

        EXPECT_TRUE(TexasHoldemSender::sendStartTable(created->getGameID(), code, kAda));
        EXPECT_TRUE(waitUntil([&] { return started; }));
        // The hall's game list opens the table once it has started.
        GameFactory::getInstance()->enterGame(created.get());
        EXPECT_TRUE(advanceUntil([&] { return table != nullptr; }, 2));
        if (!table)
            return 0;
        EXPECT_TRUE(TexasHoldemManager::getInstance()->checkGameCode(code));

        // What the table screen sends on entry, then its sit-down and buy-in.
        TexasHoldemSender::sendEnterTable(created->getGameID(), code, kAda, 1);
        TexasHoldemSender::sendRequestBuyScoreList(code);
        TexasHoldemSender::sendGameScene(code, kAda);
        TexasHoldemSender::sendGetSidePort(code, kAda);
        TexasHoldemSender::sendSitDown(created->getGameID(), code, kAda, 0);
        TexasHoldemSender::sendBuyScore(code, kAda, buyIns[0]);
        EXPECT_TRUE(waitUntil([&] { return boughtIn(kAda); }));
        for (int chair = 1; chair < 3; ++chair) {
            RawPeer& guest = chair == 1 ? bruno : chen;
            const std::int32_t id = idOf(guest);
            guest.send(cmd::kMainGameUser, cmd::game_user::kEnterTable,
                       wire::EnterTableReq{.gameID = 1, .mode = 1, .gameCode = code, .userID = id});
            guest.send(
                cmd::kMainGameUser, cmd::game_user::kSitDown,
                wire::SeatReq{.gameCode = code, .userID = id, .gameID = 1, .chair = static_cast<std::uint16_t>(chair)});
            guest.send(cmd::kMainGameUser, cmd::game_user::kBuyScore,
                       wire::BuyScoreReq{.playerID = id, .gameCode = code, .score = buyIns[chair]});
        }
        // Each buy-in reaches the table in the buyer's chair, which then shows the player seated with the chips.
        for (int chair = 0; chair < 3; ++chair) {
            const int id = kPlayers[chair];
            EXPECT_TRUE(waitUntil([&] {
                return find<GameSitDown>([&](const auto& r) {
                    return r.getPlayerID() == id && r.getChairNum() == chair && r.getTogalScore() == buyIns[chair];
                });
            })) << id;
            const auto* bought = find<GameBuyScoreSuccess>([id](const auto& r) { return r.getPlayerID() == id; });
            EXPECT_TRUE(bought && bought->getChairNumber() == chair && bought->getScore() == buyIns[chair]) << id;
            EXPECT_EQ(TexasHoldemManager::getInstance()->getPlayerChairNum(id), chair);
        }
        EXPECT_TRUE(find<GameSetUp>([](const auto& r) { return r.getPlayerID() == kAda; }))
            << "a chair taken without chips waits for the buy-in";
        // The table's fee has been paid; from here on no chip may be made or lost.
        chipsBefore = chipsInPlay();
        TexasHoldemSender::sendStartGame(code);
        gameCode = code;
        return code;
    }

    std::int32_t idOf(const RawPeer& peer) const { return &peer == &bruno ? kBruno : kChen; }

    bool boughtIn(int id) const {
        return find<GameBuyScoreSuccess>([id](const auto& r) { return r.getPlayerID() == id; }) != nullptr;
    }

    // The last record of that kind that passes `test`, or null.
    template <class Record, class Test>
    const Record* find(Test test, std::size_t from = 0) const {
        if (!table)
            return nullptr;
        for (std::size_t at = table->records.size(); at-- > from;) {
            const auto* record = recordAs<Record>(table->records[at].get());
            if (record && test(*record))
                return record;
        }
        return nullptr;
    }

    // The next record the table is handed, waiting for it; null when none came.
    GameDataBase* nextRecord() {
        if (!waitUntil([&] { return table->records.size() > seen; }))
            return nullptr;
        return table->records[seen++].get();
    }

    void moveClock(std::int64_t ms) {
        now += ms;
        standIn.setClock(now);
    }

    // Plays the moves in order, each when the client's record of the last action names its chair; a move of the
    // wrong chair fails. The client's records of the moves made, once the last has come.
    std::vector<const GameOperate*> play(const std::vector<Move>& moves) {
        std::vector<const GameOperate*> made;
        for (const Move& move : moves) {
            const GameOperate* turn = nullptr;
            while (!turn) {
                GameDataBase* record = nextRecord();
                if (!record || recordAs<GameEnd>(record)) {
                    ADD_FAILURE() << "no turn came for chair " << move.chair;
                    return made;
                }
                if (auto* operate = recordAs<GameOperate>(record); operate && operate->getNextAction() != kNobody)
                    turn = operate;
            }
            if (turn->getNextAction() != move.chair) {
                ADD_FAILURE() << "chair " << turn->getNextAction() << " is to act, not " << move.chair;
                return made;
            }
            const std::size_t before = table->records.size();
            if (move.action == kTimeOut) {
                moveClock(kTurnMs);
            } else if (move.chair == 0) {
                EXPECT_TRUE(TexasHoldemSender::sendAddScore(move.score, static_cast<int>(move.action), gameCode, kAda));
            } else {
                RawPeer& peer = move.chair == 1 ? bruno : chen;
                peer.send(cmd::kMainGame, cmd::game::kAddScore,
                          wire::AddScoreReq{.gameCode = gameCode,
                                            .userID = kPlayers[move.chair],
                                            .score = move.score,
                                            .action = static_cast<std::uint8_t>(move.action)});
            }
            // The answer names the actor, even when its clock ran out.
            const auto answer = [&] {
                return find<GameOperate>([&](const auto& r) { return r.getAction() == move.chair; }, before);
            };
            if (!waitUntil([&] { return answer() != nullptr; })) {
                ADD_FAILURE() << "no answer to the move of chair " << move.chair;
                return made;
            }
            made.push_back(answer());
        }
        return made;
    }

    // Waits for the end of the hand; when nobody can bet any more the cards are dealt as the clock moves. The
    // client's record of the end.
    const GameEnd* handEnd(bool runOut = false) {
        // Each step of a run-out turns up the hands, or deals a street, or ends the hand.
        for (int step = 0; step < (runOut ? 4 : 1); ++step) {
            if (runOut)
                moveClock(kRunOutStepMs);
            for (GameDataBase* record; (record = nextRecord());) {
                if (auto* end = recordAs<GameEnd>(record))
                    return end;
                if (runOut && recordAs<GameSendPoker>(record))
                    break;
            }
        }
        return nullptr;
    }

    // After the end has been shown, the next hand starts; the client's record of its start.
    const GameStart* nextHand(int pots) {
        moveClock(kShowEndMs + kShowPotMs * pots);
        return handStart();
    }

    const GameStart* handStart() {
        for (GameDataBase* record; (record = nextRecord());)
            if (auto* start = recordAs<GameStart>(record))
                return start;
        return nullptr;
    }

    // The stacks of chairs 0 to 2 as the stand-in holds them.
    std::vector<std::int64_t> standInStacks() const {
        rapidjson::Document reply;
        reply.Parse(standIn.hook("/standin/stacks?code=" + std::to_string(gameCode)).c_str());
        std::vector<std::int64_t> stacks;
        if (reply.IsObject() && reply.HasMember("stacks"))
            for (int chair = 0; chair < 3; ++chair)
                stacks.push_back(reply["stacks"][chair].GetInt64());
        return stacks;
    }

    // The chips of all accounts and all tables together.
    std::int64_t chipsInPlay() const {
        rapidjson::Document chips;
        chips.Parse(standIn.hook("/standin/chips").c_str());
        return chips["balances"].GetInt64() + chips["tables"].GetInt64();
    }

    static std::vector<std::int64_t> backScores(const GameEnd& end) {
        return {end.m_chairBackScore[0], end.m_chairBackScore[1], end.m_chairBackScore[2]};
    }
    static std::vector<std::int64_t> startStacks(const GameStart& start) {
        return {start.m_chairTotalScore[0], start.m_chairTotalScore[1], start.m_chairTotalScore[2]};
    }

    static constexpr int kPlayers[3] = {kAda, kBruno, kChen};

    RawPeer bruno, chen;
    RecordingTableView* table = nullptr;
    RefPtr<TexasHoldemConfig> created;
    bool started = false;
    std::vector<int> cameToRoom;
    int gameCode = 0;
    std::size_t seen = 0;
    std::int64_t now = 0;
    std::int64_t chipsBefore = 0;
};

TEST_F(Playing, AFoldOutAShowdownAndTwoTimeOutsKeepTheClientsStacksWithTheServers) {
    ASSERT_NE(openTable({1000, 1000, 1000}), 0);

    // Hand 1: Ada on the button, Bruno and Chen in the blinds. Ada raises and both fold.
    const GameStart* start = handStart();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->getButtonPlayer(), 0);
    EXPECT_EQ(start->getBigBlindPlayer(), 2);
    EXPECT_EQ(start->getPotScore(), 15);
    EXPECT_THAT(startStacks(*start), ElementsAre(1000, 1000, 1000));
    EXPECT_EQ(start->m_chairHandPoker[0][0], 0x07) << "the third dealt holds 7s 2h";
    EXPECT_EQ(start->m_chairHandPoker[1][0], 0) << "nobody sees another's cards";
    play({{0, Opt::Raise, 30}, {1, Opt::Fold}, {2, Opt::Fold}});
    const GameEnd* end = handEnd();
    ASSERT_NE(end, nullptr);
    EXPECT_THAT(backScores(*end), ElementsAre(1015, 995, 990));
    EXPECT_EQ(end->m_chairHandPoker[0][0], 0) << "a hand won uncontested is not shown";
    EXPECT_EQ(standInStacks(), backScores(*end));

    // Hand 2: Bruno's button; everyone calls and checks to a showdown that Ada's aces win.
    start = nextHand(1);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->getButtonPlayer(), 1);
    EXPECT_THAT(startStacks(*start), ElementsAre(1015, 995, 990));
    EXPECT_EQ(start->m_chairHandPoker[0][0], 0x01);
    play({{1, Opt::Call, 10}, {2, Opt::Call, 5}, {0, Opt::Check}});
    for (int street = 0; street < 3; ++street)
        play({{2, Opt::Check}, {0, Opt::Check}, {1, Opt::Check}});
    end = handEnd();
    ASSERT_NE(end, nullptr);
    EXPECT_THAT(backScores(*end), ElementsAre(1035, 985, 980));
    EXPECT_THAT(std::vector<int>(end->m_chairShowdown, end->m_chairShowdown + 3), ElementsAre(1, 1, 1));
    EXPECT_EQ(end->m_chairHandOrder[0], 0) << "Ada's pair of aces takes the pot";
    EXPECT_EQ(end->m_chairPatterns[0], 2);
    EXPECT_EQ(end->m_chairHandPoker[2][0], 0x2D) << "the cards are shown";
    const auto* board = find<GameSendPoker>([](const auto& r) { return r.getIndex() == 4; });
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->m_centerPoker[4], 0x04);
    EXPECT_EQ(standInStacks(), backScores(*end));

    // Hand 3: Chen's button. Ada lets her clock run out owing the small blind's rest and folds; Bruno's runs out on
    // the flop, where checking costs nothing.
    start = nextHand(1);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->getButtonPlayer(), 2);
    auto made = play({{2, Opt::Call, 10}, {0, kTimeOut}, {1, Opt::Check}});
    ASSERT_EQ(made.size(), 3U);
    EXPECT_EQ(made[1]->getActionOptType(), Opt::Fold);
    EXPECT_EQ(made[1]->getActionScore(), 1030) << "Ada's stack after the fold";
    made = play({{1, kTimeOut}, {2, Opt::Check}});
    ASSERT_EQ(made.size(), 2U);
    EXPECT_EQ(made[0]->getActionOptType(), Opt::Check);
    for (int street = 0; street < 2; ++street)
        play({{1, Opt::Check}, {2, Opt::Check}});
    end = handEnd();
    ASSERT_NE(end, nullptr);
    EXPECT_THAT(backScores(*end), ElementsAre(1030, 1000, 970));
    EXPECT_EQ(end->m_chairShowdown[0], 0) << "a folded hand is out of the showdown";
    EXPECT_EQ(standInStacks(), backScores(*end));
    EXPECT_EQ(chipsInPlay(), chipsBefore);

    start = nextHand(1);
    ASSERT_NE(start, nullptr);
    EXPECT_THAT(startStacks(*start), ElementsAre(1030, 1000, 970));
}

TEST_F(Playing, AnAllInOfThreeStacksSplitsIntoAMainAndASidePot) {
    // Chen, with the aces, is the shortest; Bruno, with the kings, has 600; Ada's 7s 2h covers them both.
    ASSERT_NE(openTable({1000, 600, 300}), 0);
    const GameStart* start = handStart();
    ASSERT_NE(start, nullptr);
    const auto made = play({{0, Opt::Call, 10}, {1, Opt::AllIn, 595}, {2, Opt::AllIn, 290}, {0, Opt::Call, 590}});
    ASSERT_EQ(made.size(), 4U);
    EXPECT_EQ(made.back()->getNextAction(), kNobody) << "nobody is left to bet";
    EXPECT_EQ(made.back()->getPotScore(), 1500);
    const GameEnd* end = handEnd(true);
    ASSERT_NE(end, nullptr);

    // Chen's aces take the main pot of three times 300; Bruno's kings the side pot of twice 300 that Chen is out of.
    EXPECT_THAT(backScores(*end), ElementsAre(400, 600, 900));
    EXPECT_THAT(std::vector<int>(end->m_chairWinScore, end->m_chairWinScore + 3), ElementsAre(-600, 0, 600));
    EXPECT_EQ(standInStacks(), backScores(*end));
    const auto* pots = find<GameSidePort>([](const auto& r) { return r.m_sidePorts.size() == 2; });
    ASSERT_NE(pots, nullptr);
    EXPECT_EQ(pots->m_sidePorts[0].m_score, 900);
    EXPECT_EQ(pots->m_sidePorts[1].m_score, 600);
    EXPECT_THAT(std::vector<int>(pots->m_sidePorts[1].m_chairFlag, pots->m_sidePorts[1].m_chairFlag + 3),
                ElementsAre(1, 1, 0));
    const auto* flipped = find<GameSendPoker>([](const auto& r) { return r.getIsFlipHandPoker(); });
    ASSERT_NE(flipped, nullptr) << "the hands are turned up for the run-out";
    EXPECT_EQ(flipped->m_chairHandPoker[2][0], 0x01);
    EXPECT_EQ(chipsInPlay(), chipsBefore);

    // Only Bruno's and Chen's chips moved; Ada keeps her 400 to play on.
    start = nextHand(2);
    ASSERT_NE(start, nullptr);
    EXPECT_THAT(startStacks(*start), ElementsAre(400, 600, 900));
}

}  // namespace
}  // namespace zavolo
