#include <limits>

#include "core/GameExpression.h"
#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/view/Loading.h"
#include "core/view/MessageBox.h"
#include "core/view/ViewData.h"
#include "engine/scene/ProgressRing.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/data/message/ChatMsgGameExpression.h"
#include "protocol/records/GameBuyScoreApply.h"
#include "protocol/records/GameBuyScoreWait.h"
#include "protocol/records/GameLeave.h"
#include "protocol/records/GameLookOn.h"
#include "protocol/records/GameSetUp.h"
#include "protocol/records/InsurePlayer.h"
#include "protocol/records/StateStart.h"
#include "protocol/table/GameStateManager.h"
#include "table/UICenterPort.h"
#include "table/UIGameNotice.h"
#include "table/UIMenu.h"
#include "table/UIMyOperate.h"
#include "tests/table/TableViewFixture.h"

namespace zavolo {
namespace {

using testing::ElementsAre;

class TableView : public TableViewFixture {
protected:
    Text* text(const char* name) const { return dynamic_cast<Text*>(find(name)); }
    Button* button(const char* name) const { return dynamic_cast<Button*>(find(name)); }
    bool queueIdle() const { return GameStateManager::getInstance()->isIdle(); }
    // Seconds of the manual clock until the record queues have played what they hold.
    float secondsUntilIdle(float limit = 20) {
        float seconds = 0;
        while (!queueIdle() && seconds < limit) {
            step();
            seconds += kFrame;
        }
        return seconds;
    }

    // The player and two others at the table, the player at chair 4.
    void seatThreePlayers() {
        sit(2, 3003, "Olga", 1000);
        sit(6, 4004, "Bram", 1000);
        sit(4, kMe, "Me", 1000);
        step(2);
        advance(0.6F);
    }

    // The main pot, to which each of `chairs` put in `each`.
    void givePot(std::initializer_list<int> chairs, int each) {
        auto* pots = new GameSidePort();
        GameSidePort::SidePort main;
        for (const int chair : chairs) {
            main.m_chairFlag[chair] = 1;
            main.m_chairScore[chair] = each;
            main.m_score += each;
        }
        pots->m_sidePorts.push_back(main);
        give(pots);
    }

    // The player's kings against Olga's shown queens with the board out to the turn, and the offer on the one pot
    // of 600.
    void offerInsuranceAgainstQueens() {
        seatThreePlayers();
        auto* start = handStart({2, 4}, 2);
        start->m_chairHandPoker[4][0] = 0x0D;  // the player's kings
        start->m_chairHandPoker[4][1] = 0x1D;
        give(start);
        secondsUntilIdle();
        // Olga shows her queens; the board is out to the turn.
        seat(2)->shareHandPoker(0, 0x0C);
        seat(2)->shareHandPoker(1, 0x1C);
        give(board(0, 4, {0x02, 0x17, 0x29, 0x34}));
        secondsUntilIdle();
        givePot({2, 4}, 300);
        secondsUntilIdle();

        auto* offer = new InsurePlayer();
        offer->setChairID(4);
        offer->m_sidePortIndex[0] = 0;
        offer->m_sidePortIndex[1] = InsurePlayer::kNoPort;
        give(offer);
        secondsUntilIdle();
    }

    // After the deal: Olga folds, the player at chair 4 goes all in and Bram at 6 answers with `bram`; the board runs
    // out face up and `winner` takes the pot of 2000, the 1000 that `loser` had.
    void allInShowdown(Opt bram, int winner, int loser) {
        give(move(2, Opt::Fold, 0, 1000, 15, 4));
        give(move(4, Opt::AllIn, 995, 0, 1010, 6, 1000));
        give(move(6, bram, 990, 0, 2000, GameDataBase::kNoChair, 1000));
        auto* cards = board(0, 5, {0x01, 0x11, 0x21, 0x05, 0x09});
        cards->setIsFlipHandPoker(true);
        const int hands[9][2] = {{}, {}, {}, {}, {0x27, 0x38}, {}, {0x02, 0x03}};
        for (const int chair : {4, 6})
            std::ranges::copy(hands[chair], cards->m_chairHandPoker[chair]);
        give(cards);
        givePot({4, 6}, 1000);
        auto* end = new GameEnd();
        for (const int chair : {4, 6}) {
            end->m_chairShowdown[chair] = 1;
            std::ranges::copy(hands[chair], end->m_chairHandPoker[chair]);
            end->m_chairPatterns[chair] = 4;
        }
        std::ranges::fill(end->m_chairHandOrder, 255);
        end->m_chairHandOrder[winner] = 0;
        end->m_chairHandOrder[loser] = 1;
        end->m_chairBackScore[2] = 1000;
        end->m_chairBackScore[winner] = 2000;
        end->m_chairWinScore[winner] = 1000;
        end->m_chairWinScore[loser] = -1000;
        give(end);
    }
};

TEST_F(TableView, EnteringAsksForTheTableAndShowsItsTexts) {
    openTable();
    std::vector<std::pair<int, int>> ids;
    for (const RecordingServer::Frame& frame : server.frames)
        ids.emplace_back(frame.main, frame.sub);
    EXPECT_THAT(ids, ElementsAre(std::pair(199, 4), std::pair(199, 20), std::pair(200, 7)));
    EXPECT_EQ(sent(199, 4)[0].bytes, hexBytes("1F00 0100 5E5E0700 E9030000"));
    EXPECT_EQ(text("txt_landlord")->string(), "Friday Night at Nadia's");
    EXPECT_EQ(text("txt_blind")->string(), "Blinds 5/10");
    EXPECT_EQ(text("txt_invitecode")->string(), "Table code: 482910");
    EXPECT_TRUE(text("txt_invitecode")->isVisible());
    // Somebody else's table: no start, and the wait for it.
    EXPECT_FALSE(button("btn_start")->isVisible());
    EXPECT_EQ(view->getGameNotice()->getCurrentType(), UIGameNotice::WaitStartGame);
    EXPECT_FALSE(button("btn_expression")->isVisible());
}

TEST_F(TableView, TheCreatorAsksForBuyInRequestsAndStartsTheTable) {
    openTable(kMe);
    EXPECT_EQ(sent(199, 26).size(), 1U);
    EXPECT_EQ(view->getGameNotice()->getCurrentType(), 0);
    auto* notStarted = new StateStart();
    notStarted->setIsStateStart(false);
    give(notStarted);
    step(2);
    EXPECT_TRUE(button("btn_start")->isVisible());
    EXPECT_EQ(text("txt_message")->string(), "Tap Start when everyone is seated");
    tap("btn_start");
    EXPECT_FALSE(button("btn_start")->isVisible());
    EXPECT_EQ(sent(199, 29).size(), 1U);
}

TEST_F(TableView, RecordsThatComeBeforeTheTableIsBuiltWaitForIt) {
    ViewManager::getInstance()->GotoView("GameView", tableConfig(), ViewManager::Default, 0);
    // The view exists and takes records, but has not entered the stage yet.
    sit(2, 3003, "Olga", 1200);
    give(pause(true, 30));
    step(3);
    view = dynamic_cast<TexasHoldemView*>(ViewManager::getInstance()->GetCurrentView());
    ASSERT_NE(view, nullptr);
    step(2);
    EXPECT_TRUE(seat(2)->getIsSitDown());
    EXPECT_EQ(seat(2)->getTotalScore(), 1200);
    EXPECT_TRUE(view->getIsPause());
    EXPECT_EQ(view->getGameNotice()->getCurrentType(), UIGameNotice::GamePause);
}

TEST_F(TableView, RecordsOfAnotherTableAreDropped) {
    openTable();
    auto* stranger = new GameSitDown();
    stranger->setChairNum(3);
    stranger->setPlayerID(3003);
    stranger->setGameCode(kCode + 1);
    view->updateGameData(stranger);
    step(3);
    EXPECT_FALSE(seat(3)->getIsSitDown());
}

TEST_F(TableView, TheSitesTurnSoThatThePlayersSeatIsAtTheFoot) {
    EXPECT_THAT(TexasHoldemView::getNewSiteIntArray(0), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8));
    EXPECT_THAT(TexasHoldemView::getNewSiteIntArray(5), ElementsAre(4, 5, 6, 7, 8, 0, 1, 2, 3));

    openTable();
    // Before the player sits, the foot is kept free: a player at chair 0 takes the place of site 1.
    sit(0, 3003, "Olga", 1000);
    step(2);
    EXPECT_EQ(seat(0)->getSiteIndex(), 0);
    sit(4, kMe, "Me", 1000);
    step(2);
    EXPECT_EQ(view->getOwnChair(), 4);
    EXPECT_EQ(seat(4)->getSiteIndex(), 0);
    EXPECT_EQ(seat(5)->getSiteIndex(), 1);
    EXPECT_EQ(seat(3)->getSiteIndex(), 8);
    advance(0.6F);
    const Vec2 foot = find("lay_site_0")->position();
    EXPECT_EQ(seat(4)->position(), foot);
    EXPECT_EQ(seat(0)->position(), find("lay_site_5")->position());
    EXPECT_TRUE(button("btn_expression")->isVisible());
    EXPECT_EQ(text("txt_message")->string(), "Waiting for the game to start");
}

TEST_F(TableView, AHandStartHoldsTheQueueForTheButtonTheBlindsAndTheDeal) {
    openTable();
    for (int chair = 0; chair < 6; ++chair)
        sit(chair, 3000 + chair, "Player", 1000);
    step(3);
    give(handStart({0, 1, 2, 3, 4, 5}, 2));
    give(move(5, Opt::Call, 10, 990, 25, 0));
    step();
    // 0.3 + 0.2 + 0.5 s before the deal and 6 x 2 x 0.1 + 0.3 s after it.
    advance(2.45F);
    EXPECT_EQ(seat(5)->getTotalScore(), 1000);
    advance(0.3F);
    EXPECT_EQ(seat(5)->getTotalScore(), 990);
    EXPECT_EQ(TableChair::getButton(), 2);
    EXPECT_EQ(seat(3)->getBet(), 5);
    EXPECT_EQ(seat(4)->getBet(), 10);

    // A small blind from the server whose double an int cannot hold.
    GameStart* big = handStart({0, 1, 2, 3, 4, 5}, 3);
    big->setSmallBlindScore(2'000'000'000);
    give(big);
    ASSERT_TRUE(advanceUntil([&] { return queueIdle(); }, 10));
    EXPECT_EQ(seat(5)->getBet(), std::numeric_limits<int>::max());
    EXPECT_EQ(seat(5)->getTotalScore(), 0);
}

TEST_F(TableView, ThePlayersTurnOpensTheActionBarAndItsChoiceGoesToTheServer) {
    openTable();
    seatThreePlayers();
    give(handStart({2, 4, 6}, 2));
    // Bram calls, and the player is to act with 10 to match and 5 in.
    auto* call = move(6, Opt::Call, 10, 990, 25, 2);
    give(call);
    auto* olga = move(2, Opt::Call, 10, 990, 35, 4);
    olga->setNextActionCallToBlance(5);
    olga->setNextActionMinRaise(10);
    olga->setNextActionBetScore(5);
    olga->setNextActionScore(995);
    give(olga);
    ASSERT_TRUE(advanceUntil([&] { return queueIdle() && view->getCurrentActor() == 4; }, 10));
    step(10);
    saveScreen("table_players_turn");
    tap("btn_fold");
    const auto folds = sent(200, 1);
    ASSERT_EQ(folds.size(), 1U);
    // The table code, the player, the amount and the move.
    EXPECT_EQ(folds[0].bytes, hexBytes("5E5E0700 E9030000 00000000 01"));
}

TEST_F(TableView, TheLastMoveOfARoundSendsTheBetsToThePot) {
    openTable();
    seatThreePlayers();
    give(handStart({2, 4, 6}, 2));
    EXPECT_LT(secondsUntilIdle(), 3.0F);
    give(move(6, Opt::Call, 10, 990, 25, 2));
    give(move(2, Opt::Call, 5, 990, 30, 4));
    give(move(4, Opt::Check, 0, 990, 30, GameDataBase::kNoChair));
    EXPECT_LT(secondsUntilIdle(), 6.0F);
    advance(1.0F);
    for (const int chair : {2, 4, 6})
        EXPECT_EQ(seat(chair)->getBet(), 0) << chair;
    EXPECT_EQ(view->getCenterPort()->getPondValue(), 30);
}

TEST_F(TableView, BoardCardsComeAtTheirPaceAndCarryTheirValues) {
    openTable();
    struct Case {
        int first, count;
        float seconds;
    };
    const Case cases[] = {{0, 3, 1.5F}, {3, 1, 1.1F}, {4, 1, 1.1F}, {0, 5, 4.9F}, {3, 2, 2.6F}, {0, 4, 3.4F}};
    for (const Case& c : cases) {
        TexasHoldemView::CenterPokerData deal{
            .first = c.first, .count = c.count, .cards = {0x01, 0x1D, 0x2C, 0x0A, 0x33}};
        EXPECT_FLOAT_EQ(view->sendCenterPoker(deal), c.seconds) << c.first << "+" << c.count;
        advance(5);
    }
    TexasHoldemView::CenterPokerData outside{.first = 3, .count = 3, .cards = {}};
    EXPECT_EQ(view->sendCenterPoker(outside), 0);

    give(board(0, 3, {0x01, 0x1D, 0x2C}));
    step();
    // The deal, then 0.2 s for the mark and 0.2 s more.
    EXPECT_NEAR(secondsUntilIdle(), 1.9F, 0.1F);
    EXPECT_EQ(view->getBoardImage(0)->tag(), 0x01);
    EXPECT_EQ(view->getBoardImage(2)->tag(), 0x2C);
    EXPECT_TRUE(view->getBoardImage(1)->isVisible());
    EXPECT_EQ(view->getBoardImage(1)->position(),
              find("img_table_poker_2") ? find("img_table_poker_2")->position() : Vec2{});
}

TEST_F(TableView, APauseActsAtOnceAndHoldsThePlayerInAHand) {
    openTable();
    seatThreePlayers();
    give(handStart({2, 4, 6}, 2));
    step();
    EXPECT_TRUE(view->getIsInHand());
    // Mid-animation: the pause does not wait for the queue.
    give(pause(true, 30));
    EXPECT_TRUE(view->getIsPause());
    EXPECT_EQ(view->getGameNotice()->getCurrentType(), UIGameNotice::GamePause);
    EXPECT_FALSE(view->getMenu()->getMenuButton(UIMenu::ExitGame)->isEnabled());
    tap("btn_menu");
    EXPECT_FALSE(view->getMenu()->getMenuButton(UIMenu::Stand)->isEnabled());
    tap("btn_menu");
    give(pause(false));
    EXPECT_FALSE(view->getIsPause());
    EXPECT_TRUE(view->getMenu()->getMenuButton(UIMenu::ExitGame)->isEnabled());
    EXPECT_EQ(view->getGameNotice()->getCurrentType(), UIGameNotice::WaitStartGame);
}

TEST_F(TableView, AFoldOutShowsNoCardsAndLeavesEveryStackAsTheServerSays) {
    openTable();
    seatThreePlayers();
    // Olga has the button, the player the small blind, Bram the big one.
    give(handStart({2, 4, 6}, 2));
    give(move(2, Opt::Fold, 0, 1000, 15, 4));
    give(move(4, Opt::Fold, 0, 995, 15, GameDataBase::kNoChair));
    auto* pots = new GameSidePort();
    GameSidePort::SidePort main;
    main.m_chairFlag[4] = 1;
    main.m_chairFlag[6] = 1;
    main.m_chairScore[4] = 5;
    main.m_chairScore[6] = 10;
    main.m_score = 15;
    pots->m_sidePorts.push_back(main);
    give(pots);
    auto* end = new GameEnd();
    end->m_chairShowdown[6] = 1;
    for (int chair = 0; chair < 9; ++chair)
        end->m_chairHandOrder[chair] = chair == 6 ? 0 : 255;
    end->m_chairHandPoker[6][0] = 0x05;
    end->m_chairHandPoker[6][1] = 0x06;
    end->m_chairPatterns[6] = 1;
    end->m_chairBackScore[2] = 1000;
    end->m_chairBackScore[4] = 995;
    end->m_chairBackScore[6] = 1005;
    end->m_chairWinScore[4] = -5;
    end->m_chairWinScore[6] = 5;
    give(end);
    ASSERT_TRUE(advanceUntil([&] { return seat(6)->getTotalScore() == 1005; }, 15));
    saveScreen("table_fold_out");
    EXPECT_EQ(seat(4)->getTotalScore(), 995);
    EXPECT_EQ(seat(2)->getTotalScore(), 1000);
    // Bram won without a showdown: his cards stay hidden.
    EXPECT_EQ(seat(6)->getHandPoker(0), 0);
    EXPECT_TRUE(view->getIsHandEnded());
    EXPECT_FALSE(view->getWinBadge()->isVisible());
    // The queue goes on 5.3 s after the end record.
    EXPECT_LT(secondsUntilIdle(), 6.0F);
    EXPECT_EQ(seat(6)->getTotalScore(), 1005);
}

TEST_F(TableView, AHandWithoutPotsStillEndsWithTheServersStacks) {
    openTable();
    seatThreePlayers();
    give(handStart({2, 4, 6}, 2));
    auto* end = new GameEnd();
    end->m_chairShowdown[4] = 1;
    end->m_chairShowdown[6] = 1;
    end->m_chairBackScore[2] = 1000;
    end->m_chairBackScore[4] = 1010;
    end->m_chairBackScore[6] = 990;
    end->m_chairWinScore[4] = 10;
    end->m_chairWinScore[6] = -10;
    give(end);
    secondsUntilIdle();
    EXPECT_EQ(seat(4)->getTotalScore(), 1010);
    EXPECT_EQ(seat(6)->getTotalScore(), 990);
}

TEST_F(TableView, ASceneRebuildsTheBoardTheBetsTheTurnAndThePause) {
    openTable();
    seatThreePlayers();
    // A blind and a board left from the hand before, with its marks.
    give(handStart({2, 4, 6}, 2));
    give(board(0, 3, {0x01, 0x1D, 0x2C}));
    secondsUntilIdle();
    view->getBoardImage(1)->addChild(make<ImageView>("res/ui/common/poker/101@2x.png"));
    give(pause(true, 40));

    auto* scene = new GameScene();
    scene->setActionPlayer(4);
    scene->setOptTime(20);
    scene->setRemainOptTime(12);
    scene->setPotScore(120);
    scene->setButton(2);
    scene->setBlanceScore(40);
    scene->setCallToBlance(40);
    scene->setMinRaise(40);
    scene->m_centerPoker[0] = 0x08;
    scene->m_centerPoker[1] = 0x18;
    for (const int chair : {2, 4, 6}) {
        scene->m_chairState[chair] = 1;
        scene->m_chairTotalScore[chair] = 900;
    }
    scene->m_chairBetScore[2] = 40;
    scene->m_chairBetScore[4] = 0;
    scene->m_chairBetScore[6] = 40;
    scene->m_chairHandPoker[4][0] = 0x27;
    scene->m_chairHandPoker[4][1] = 0x38;
    give(scene);
    step(3);
    EXPECT_EQ(view->getBoardImage(0)->tag(), 0x08);
    EXPECT_EQ(view->getBoardImage(1)->tag(), 0x18);
    EXPECT_TRUE(view->getBoardImage(1)->children().empty());
    EXPECT_EQ(view->getBoardImage(2)->tag(), 0);
    EXPECT_FALSE(view->getBoardImage(2)->isVisible());
    EXPECT_EQ(seat(2)->getBet(), 40);
    // The player's small blind is gone with the bet of 0.
    EXPECT_EQ(seat(4)->getBet(), 0);
    EXPECT_EQ(seat(4)->getTotalScore(), 900);
    EXPECT_EQ(view->getTurnSeconds(), 20);
    EXPECT_EQ(view->getCenterPort()->getPondValue(), 120);
    EXPECT_TRUE(view->getMyOperate()->getRootLayout()->isShown());
    // 8 of the 20 s have gone: 5 a second, 60 left.
    EXPECT_NEAR(view->getMyOperate()->turnRing()->percentage(), 60, 1);
    EXPECT_EQ(view->getGameNotice()->getCurrentType(), UIGameNotice::GamePause);
}

// The scene after a lost connection, with the player folded: what went on unseen shows nowhere else, so every stack is
// the server's, the pile of the closed round is gone until the pots follow, and the turn clock moved on with the turn.
TEST_F(TableView, ASceneAfterTheViewerFoldedShowsTheServersStacksPilesAndTurn) {
    openTable();
    seatThreePlayers();
    give(handStart({2, 4, 6}, 2));
    give(move(2, Opt::Call, 10, 990, 25, 4));
    give(move(4, Opt::Fold, 0, 995, 25, 6));
    auto* pots = new GameSidePort();
    GameSidePort::SidePort main;
    main.m_chairFlag[2] = 1;
    main.m_chairFlag[6] = 1;
    main.m_score = 25;
    pots->m_sidePorts.push_back(main);
    give(pots);
    secondsUntilIdle();
    ASSERT_GT(view->getCenterPort()->shownSidePortValue(0), 0);

    // Unseen, the hand ended and the next one began: Olga is to act.
    auto* scene = new GameScene();
    scene->setActionPlayer(2);
    scene->setOptTime(15);
    scene->setRemainOptTime(15);
    scene->setPotScore(15);
    scene->m_chairTotalScore[2] = 1015;
    scene->m_chairTotalScore[4] = 990;
    scene->m_chairTotalScore[6] = 980;
    scene->m_chairBetScore[4] = 5;
    scene->m_chairBetScore[6] = 10;
    give(scene);
    step(3);
    EXPECT_EQ(seat(2)->getTotalScore(), 1015);
    EXPECT_EQ(seat(4)->getTotalScore(), 990);
    EXPECT_EQ(seat(6)->getTotalScore(), 980);
    EXPECT_EQ(view->getCenterPort()->shownSidePortValue(0), 0);
    EXPECT_EQ(view->getCenterPort()->getPondValue(), 15);
    const auto ringing = [](const TableChair& chair) {
        return std::ranges::any_of(chair.children(), [](const RefPtr<Node>& part) {
            const auto* ring = dynamic_cast<const ProgressRing*>(part.get());
            return ring && ring->isShown() && ring->percentage() > 0;
        });
    };
    EXPECT_TRUE(ringing(*seat(2)));
    EXPECT_FALSE(ringing(*seat(6)));
}

// The connection was lost as the player's turn came, and the hand ended unseen with all the player's chips lost: the
// scene between hands takes the player's cards and the open action bar away.
TEST_F(TableView, ASceneBetweenHandsClearsTheHandBeforeAndClosesThePlayersBar) {
    openTable();
    seatThreePlayers();
    give(handStart({2, 4, 6}, 2));
    give(move(6, Opt::Call, 10, 990, 25, 2));
    give(move(2, Opt::Call, 10, 990, 35, 4));
    ASSERT_TRUE(advanceUntil([&] { return queueIdle() && view->getCurrentActor() == 4; }, 10));
    step(10);
    ASSERT_TRUE(view->getMyOperate()->getRootLayout()->isShown());
    ASSERT_TRUE(child<ImageView>(*seat(4), "img_poker1")->isShown());

    // The players' list after the re-login has the player in the chair without chips.
    auto* broke = new GameSetUp();
    broke->setChairNum(4);
    broke->setPlayerID(kMe);
    give(broke);
    auto* scene = new GameScene();
    scene->setActionPlayer(GameDataBase::kNoChair);
    scene->setButton(GameDataBase::kNoChair);
    scene->setOptTime(15);
    for (const int chair : {2, 6})
        scene->m_chairTotalScore[chair] = 1000;
    give(scene);
    advance(1);
    EXPECT_NE(view->getCurrentActor(), 4);
    EXPECT_FALSE(view->getMyOperate()->getRootLayout()->isShown());
    EXPECT_FALSE(child<ImageView>(*seat(4), "img_poker1")->isShown());
    EXPECT_FALSE(child<ImageView>(*seat(4), "img_poker2")->isShown());
}

// The connection went as the cards were dealt: the scene shows the others in the hand holding theirs face down, and
// the one who folded none.
TEST_F(TableView, ASceneDuringTheDealShowsTheOthersCardsFaceDown) {
    openTable();
    seatThreePlayers();
    give(handStart({2, 4, 6}, 2));
    step(2);
    auto* scene = new GameScene();
    scene->setActionPlayer(2);
    scene->setOptTime(15);
    scene->setRemainOptTime(15);
    for (const int chair : {2, 4, 6})
        scene->m_chairTotalScore[chair] = 990;
    scene->m_chairState[2] = 1;
    scene->m_chairState[4] = 1;
    scene->m_chairHandPoker[4][0] = 0x27;
    scene->m_chairHandPoker[4][1] = 0x38;
    give(scene);
    advance(3);
    EXPECT_TRUE(child<ImageView>(*seat(2), "img_poker")->isShown());
    EXPECT_FALSE(child<ImageView>(*seat(6), "img_poker")->isShown());
    EXPECT_TRUE(child<ImageView>(*seat(4), "img_poker1")->isShown());
}

TEST_F(TableView, ASceneOfNoTurnLengthCountsFifteenSeconds) {
    openTable();
    auto* scene = new GameScene();
    scene->setOptTime(0);
    give(scene);
    step(3);
    EXPECT_EQ(view->getTurnSeconds(), 15);
}

TEST_F(TableView, SharedHoleCardsAreConfirmedDuringTheHandAndSentAtItsEnd) {
    openTable();
    seatThreePlayers();
    give(handStart({2, 4, 6}, 2));
    step();
    view->sendShareHandPoker(0, 0x3C);
    EXPECT_EQ(child<Text>(*find("ly_shareHand"), "txt_message")->string(), "Your Q will be shown when the hand ends");
    EXPECT_EQ(find("ly_shareHand")->opacity(), 255);
    view->sendShareHandPoker(1, 0x0A);
    EXPECT_EQ(child<Text>(*find("ly_shareHand"), "txt_message")->string(),
              "Your Q and 10 will be shown when the hand ends");
    advance(3.1F);
    EXPECT_EQ(find("ly_shareHand")->opacity(), 0);
    EXPECT_TRUE(sent(200, 6).empty());

    give(new GameEnd());
    ASSERT_TRUE(advanceUntil([&] { return view->getIsHandEnded(); }, 10));
    EXPECT_EQ(sent(200, 6).size(), 2U);
    // After the end a card goes at once, and a card taken back sends nothing.
    view->sendShareHandPoker(0, 0x01);
    view->sendShareHandPoker(1, -1);
    EXPECT_EQ(sent(200, 6).size(), 3U);

    EXPECT_EQ(TexasHoldemView::pokerRankName(0x21), "A");
    EXPECT_EQ(TexasHoldemView::pokerRankName(0x3D), "K");
    EXPECT_EQ(TexasHoldemView::pokerRankName(0x1A), "10");
    EXPECT_EQ(TexasHoldemView::pokerRankName(-1), "");
}

TEST_F(TableView, AnotherPlayersSharedCardTurnsUpOnTheirSeatOnly) {
    const RefPtr<ViewData> early = make<ViewData>();
    early->setValue("ChairNum", 2);
    early->setValue("PokerIndex", 0);
    early->setValue("Poker", 0x05);
    // Before any table: dropped, and nothing breaks.
    post(notification::kGameSharePoker, early.get());
    openTable();
    seatThreePlayers();
    post(notification::kGameSharePoker, early.get());
    EXPECT_EQ(seat(2)->getHandPoker(0), 0x05);
    const RefPtr<ViewData> outside = make<ViewData>();
    outside->setValue("ChairNum", 11);
    outside->setValue("PokerIndex", 0);
    outside->setValue("Poker", 0x05);
    post(notification::kGameSharePoker, outside.get());
}

TEST_F(TableView, AnExpressionShowsOnlyOnTheSendersOwnSeat) {
    openTable();
    seatThreePlayers();
    const auto express = [&](int chair, int sender, int code) {
        auto* message = make<ChatMsgGameExpression>();
        message->setGameCode(code);
        message->setSenderChair(chair);
        message->setSenderID(sender);
        message->setExpressionID(3);
        post(notification::kUpdateGameChatExpression, message);
    };
    const std::string picture = GameExpression::getInstance()->getExpressIcoUrl(3);
    const auto expressions = [&](int chair) {
        int count = 0;
        for (const RefPtr<Node>& node : seat(chair)->children()) {
            const auto* image = dynamic_cast<ImageView*>(node.get());
            count += image && image->picture() == picture ? 1 : 0;
        }
        return count;
    };
    express(6, 3003, kCode);  // Olga names Bram's chair
    express(2, 3003, kCode + 1);
    express(2, 3003, kCode);
    EXPECT_EQ(expressions(6), 0);
    EXPECT_EQ(expressions(2), 1);
}

// The player's own expression comes up from the expression button in the corner, whole on the screen, as do those
// of the players on every other seat.
TEST_F(TableView, EveryExpressionShowsWholeOnTheScreen) {
    openTable();
    for (int chair = 0; chair < 9; ++chair)
        sit(chair, chair == 4 ? kMe : 3000 + chair, chair == 4 ? "Me" : "Olga", 1000);
    step(2);
    advance(0.6F);
    const std::string picture = GameExpression::getInstance()->getExpressIcoUrl(3);
    const Rect screen{{0, 0}, {750, 1334}};
    for (int chair = 0; chair < 9; ++chair) {
        const int sender = chair == 4 ? kMe : 3000 + chair;
        auto* message = make<ChatMsgGameExpression>();
        message->setGameCode(kCode);
        message->setSenderChair(chair);
        message->setSenderID(sender);
        message->setExpressionID(3);
        post(notification::kUpdateGameChatExpression, message);
        step();
        const ImageView* shown = nullptr;
        for (const RefPtr<Node>& node : seat(chair)->children()) {
            if (const auto* image = dynamic_cast<ImageView*>(node.get()); image && image->picture() == picture)
                shown = image;
        }
        ASSERT_NE(shown, nullptr) << "chair " << chair;
        const Rect box = shown->worldBox();
        EXPECT_TRUE(box.minX() >= screen.minX() && box.maxX() <= screen.maxX() && box.minY() >= screen.minY() &&
                    box.maxY() <= screen.maxY())
            << "chair " << chair << " shows its expression at " << box.minX() << "," << box.minY() << " to "
            << box.maxX() << "," << box.maxY();
    }
    saveScreen("table_expressions");
}

TEST_F(TableView, TheInsuranceOfferCountsTheOutsAndTheBreakEven) {
    openTable();
    offerInsuranceAgainstQueens();
    const UIInsure::InsureData* made = panel<UIInsure>()->getInsureData();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->stage, 1);
    EXPECT_THAT(made->board, ElementsAre(0x02, 0x17, 0x29, 0x34));
    ASSERT_NE(made->sidePorts[0], nullptr);
    EXPECT_EQ(made->sidePorts[1], nullptr);
    // Two queens are left: two outs, odds 16.
    EXPECT_EQ(made->sidePorts[0]->outsCount, 2);
    EXPECT_FLOAT_EQ(made->sidePorts[0]->odds, 16);
    EXPECT_EQ(made->sidePorts[0]->potValue, 600);
    // 300 / 16 = 18.75, rounded up.
    EXPECT_EQ(made->sidePorts[0]->breakEven, 19);
}

// The offer was settled while the connection was lost: the scene after it, which has the player refusing, closes the
// panel without sending an answer to an offer that is gone.
TEST_F(TableView, ASceneWithTheOfferSettledClosesTheInsurancePanelUnanswered) {
    openTable();
    seatThreePlayers();
    give(handStart({2, 4}, 2));
    give(board(0, 3, {0x02, 0x17, 0x29}));
    secondsUntilIdle();
    auto* offer = new InsurePlayer();
    offer->setChairID(4);
    offer->m_sidePortIndex[0] = 0;
    offer->m_sidePortIndex[1] = InsurePlayer::kNoPort;
    give(offer);
    secondsUntilIdle();
    ASSERT_NE(panel<UIInsure>()->getInsureData(), nullptr);

    auto* scene = new GameScene();
    scene->setActionPlayer(GameDataBase::kNoChair);
    scene->setOptTime(15);
    scene->m_chairState[2] = 1;
    scene->m_chairState[4] = 1;
    scene->m_chairInsureState[4] = InsureStateData::NotBought;
    give(scene);
    advance(1);
    EXPECT_EQ(panel<UIInsure>()->getInsureData(), nullptr);
    EXPECT_FALSE(panel<UIInsure>()->getRootLayout()->isShown());
    EXPECT_TRUE(sent(200, 8).empty());
}

// A scene after the player answered the offer keeps what the server holds bought: the offer before the river counts it.
TEST_F(TableView, ASceneAfterAnAnsweredInsuranceOfferKeepsWhatWasBought) {
    openTable();
    offerInsuranceAgainstQueens();
    auto* insure = panel<UIInsure>();
    Node* root = insure->getRootLayout();
    tapAt(child<Button>(*root, "btn_follow")->worldBox().centre());
    ASSERT_FALSE(root->isVisible());
    ASSERT_EQ(insure->getPreBuyScore(0), 19);

    auto* scene = new GameScene();
    scene->setActionPlayer(GameDataBase::kNoChair);
    scene->setOptTime(15);
    scene->m_chairState[2] = 1;
    scene->m_chairState[4] = 1;
    scene->m_chairInsureState[4] = InsureStateData::Bought;
    scene->m_chairInsureScore[4] = 19;
    give(scene);
    advance(1);
    EXPECT_EQ(insure->getPreBuyScore(0), 19);
    EXPECT_EQ(sent(200, 8).size(), 1U) << "the answer is sent once";

    // A server that holds nothing bought never heard the answer: nothing counts.
    auto* lost = new GameScene();
    lost->setActionPlayer(GameDataBase::kNoChair);
    lost->setOptTime(15);
    lost->m_chairState[2] = 1;
    lost->m_chairState[4] = 1;
    lost->m_chairInsureState[4] = InsureStateData::NotBought;
    give(lost);
    advance(1);
    EXPECT_EQ(insure->getPreBuyScore(0), 0);
    EXPECT_EQ(sent(200, 8).size(), 1U);
}

// The player comes back to the table while deciding on insurance: the scene brings the offer back before the server
// sends the pots again, and the offer counts its pot and break-even from those pots. Pots that never come do not lose
// the offer.
TEST_F(TableView, AnOfferThatASceneRestoresIsMadeOfThePotsThatFollowTheScene) {
    openTable();
    seatThreePlayers();
    const auto sceneWithTheOffer = [&] {
        auto* scene = new GameScene();
        scene->setActionPlayer(GameDataBase::kNoChair);
        scene->setOptTime(15);
        scene->setInsureWaitTime(30);
        scene->setInsureRemainWaitTime(20);
        const int board[] = {0x02, 0x17, 0x29, 0x34};
        std::ranges::copy(board, scene->m_centerPoker);
        for (const auto& [chair, cards] : {std::pair{4, std::pair{0x0D, 0x1D}}, std::pair{2, std::pair{0x0C, 0x1C}}}) {
            scene->m_chairState[chair] = 1;
            scene->m_chairTotalScore[chair] = 700;
            scene->m_chairHandPoker[chair][0] = cards.first;
            scene->m_chairHandPoker[chair][1] = cards.second;
        }
        scene->m_chairInsureState[4] = InsureStateData::Deciding;
        scene->m_chairInsurePort[4][0] = 0;
        scene->m_chairInsurePort[4][1] = InsurePlayer::kNoPort;
        give(scene);
    };
    struct Case {
        bool potsFollow;
        int outs;
        int potValue;
        int breakEven;
    };
    // Without the pots nobody is known to play for the pot; with them, Olga's two queens left are the outs.
    for (const Case& c : {Case{false, 0, 0, 0}, Case{true, 2, 600, 19}}) {
        SCOPED_TRACE(c.potsFollow ? "the pots follow" : "no pots follow");
        sceneWithTheOffer();
        advance(0.3F);
        if (c.potsFollow) {
            givePot({2, 4}, 300);
        }
        ASSERT_TRUE(advanceUntil([&] { return panel<UIInsure>()->getInsureData() != nullptr; }, 10));
        const UIInsure::InsureData* made = panel<UIInsure>()->getInsureData();
        ASSERT_NE(made->sidePorts[0], nullptr);
        EXPECT_EQ(made->sidePorts[0]->outsCount, c.outs);
        EXPECT_EQ(made->sidePorts[0]->potValue, c.potValue);
        EXPECT_EQ(made->sidePorts[0]->breakEven, c.breakEven);
        if (c.potsFollow)
            saveScreen("table_insurance_restored");
        panel<UIInsure>()->withdraw(true);
        step(2);
    }
}

// The host pauses the table while the player decides on insurance: the offer leaves the strip with the resume button
// free, and the host resumes without closing the offer. In both languages, for people to look at.
class InsuranceWhilePaused : public TableView, public testing::WithParamInterface<int> {};

TEST_P(InsuranceWhilePaused, TheHostResumesTheTableWhileTheOfferIsOpen) {
    Languages::getInstance()->setLocalLanguage(GetParam());
    openTable(kMe);
    offerInsuranceAgainstQueens();
    ASSERT_TRUE(panel<UIInsure>()->getRootLayout()->isShown());
    EXPECT_EQ(dynamic_cast<Text*>(panel<UIInsure>()->getRootLayout()->descendantByName("txt_word_title"))->string(),
              Languages::getInstance()->getStringForKey("InsureTitle"));
    give(pause(true, 60));
    step(2);
    ASSERT_TRUE(find("btn_play")->isShown());
    saveScreen(GetParam() == Languages::kChinese ? "table_insurance_paused_zh" : "table_insurance_paused_en");
    tap("btn_play");
    EXPECT_EQ(sent(199, 30).size(), 1U) << "the resume button is not under the offer";
    EXPECT_TRUE(panel<UIInsure>()->getRootLayout()->isShown());
}

INSTANTIATE_TEST_SUITE_P(Table, InsuranceWhilePaused, testing::Values(Languages::kEnglish, Languages::kChinese),
                         [](const auto& info) { return info.param == Languages::kChinese ? "zh" : "en"; });

TEST_F(TableView, ThePlayerWhoStandsUpBecomesASpectator) {
    openTable();
    seatThreePlayers();
    auto* lookOn = new GameLookOn();
    lookOn->setChairNum(4);
    lookOn->setPlayerID(kMe);
    give(lookOn);
    step(3);
    EXPECT_EQ(view->getOwnChair(), -1);
    EXPECT_FALSE(view->getIsInHand());
    EXPECT_FALSE(seat(4)->getIsSitDown());
    EXPECT_FALSE(button("btn_expression")->isVisible());
    EXPECT_FALSE(view->getMyOperate()->getRootLayout()->isShown());
}

TEST_F(TableView, LeavingStandsThePlayerUpAndGoesBack) {
    openTable();
    seatThreePlayers();
    tap("btn_menu");
    tap("btn_menu_5");
    EXPECT_FALSE(seat(4)->getIsSitDown());
    EXPECT_EQ(sent(199, 5).size(), 1U);
    step(40);
    EXPECT_TRUE(ViewManager::getInstance()->IsCurrentView("MainView"));
}

TEST_F(TableView, AReconnectThatDoesNotComeBackEndsTheTable) {
    openTable();
    post(notification::kAutoReconnect);
    post(notification::kAutoReconnect);
    EXPECT_TRUE(Loading::IsShow());
    post(notification::kRelogonBack);
    EXPECT_EQ(sent(199, 20).size(), 2U);
    advance(30.5F);
    EXPECT_TRUE(MessageBox::IsShow());
    post(notification::kAutoReconnect);
    EXPECT_FALSE(Loading::IsShow());
}

// The table as a player sees it in the middle of a big hand: nine seats with long names, bets, side pots, the
// paused notice and the player's open action bar.
TEST_F(TableView, ANineSeatHandStaysReadable) {
    openTable(kMe);
    const char* names[] = {
        "Alexandria Montgomery", "Bartholomew", "长长的名字的玩家",       "Kim", "Me", "Wwwwwwwwwwwwwwww",
        "Christopher Robinson",  "Evangeline",  "Maximilian von Habsburg"};
    for (int chair = 0; chair < 9; ++chair)
        sit(chair, chair == 4 ? kMe : 3000 + chair, names[chair], 125000 + 1111 * chair);
    step(2);
    advance(0.6F);
    auto* start = handStart({0, 1, 2, 3, 4, 5, 6, 7, 8}, 1, 120000);
    give(start);
    give(move(4, Opt::Raise, 4000, 116000, 4015, 5, 4000));
    give(move(5, Opt::AllIn, 88888, 0, 92903, 6, 88888));
    give(move(6, Opt::Call, 88888, 31112, 181791, 7, 88888));
    give(move(7, Opt::Fold, 0, 120000, 181791, 8, 88888));
    auto* last = move(8, Opt::Call, 88888, 31112, 270679, 4, 88888);
    last->setNextActionCallToBlance(84888);
    last->setNextActionMinRaise(88888);
    last->setNextActionBetScore(4000);
    last->setNextActionScore(116000);
    give(last);
    auto* pots = new GameSidePort();
    for (int pot = 0; pot < 3; ++pot) {
        GameSidePort::SidePort side;
        side.m_index = pot;
        side.m_score = 90000 - 20000 * pot;
        for (const int chair : {4, 6, 8})
            side.m_chairFlag[chair] = 1;
        pots->m_sidePorts.push_back(side);
    }
    give(pots);
    ASSERT_TRUE(advanceUntil([&] { return queueIdle(); }, 20));
    give(pause(true, 120));
    step(30);
    saveScreen("table_nine_seats_paused_turn");
}

// Bram calls the player's all-in, loses everything and leaves; the leave comes with the end of the hand.
TEST_F(TableView, APlayerWhoLeavesAfterLosingEverythingKeepsTheSeatUntilTheShowdownHasBeenShown) {
    openTable();
    seatThreePlayers();
    give(handStart({2, 4, 6}, 2));
    secondsUntilIdle();
    allInShowdown(Opt::Call, 4, 6);
    auto* leave = new GameLeave();
    leave->setChairNum(6);
    leave->setPlayerID(4004);
    give(leave);
    sit(7, 5005, "Nell", 1000);

    const Node* result = seat(6)->descendantByName("img_winscorebg");
    ASSERT_TRUE(advanceUntil([&] { return result->isShown(); }, 20));
    EXPECT_TRUE(seat(6)->getIsSitDown()) << "the result shows on the seat of the player who lost it";
    EXPECT_EQ(seat(6)->getHandPoker(0), 0x02);
    EXPECT_TRUE(seat(7)->getIsSitDown()) << "a sit-down behind the leave does not wait with it";
    saveScreen("table_busted_showdown");
    secondsUntilIdle();
    step(3);
    EXPECT_EQ(seat(6)->getSeatState(), TableChair::Free);
    EXPECT_TRUE(seat(7)->getIsSitDown());
    EXPECT_EQ(seat(7)->getTotalScore(), 1000) << "Nell sat down during the showdown of a hand that was not hers";
    EXPECT_FALSE(seat(7)->descendantByName("img_winscorebg")->isShown());
    for (const char* part : {"img_poker", "img_poker1", "img_poker2", "img_winscorebg"})
        EXPECT_FALSE(seat(6)->descendantByName(part)->isShown()) << part;
    const Node* name = seat(6)->descendantByName("txt_name");
    EXPECT_TRUE(!name->isShown() || name->children().empty()) << "the hand's name ground stays on a free seat";
    saveScreen("table_busted_left");
}

// A player who goes all in and loses everything is set up by the server to buy in again while the showdown is still
// being drawn: the seat still shows the hand's end, its result readable where the all-in mark was.
struct Busted {
    const char* who;
    int loser;
    int winner;
};

class BustedAtTheShowdown : public TableView, public testing::WithParamInterface<Busted> {};

TEST_P(BustedAtTheShowdown, TheSeatSetUpAgainStillShowsTheResultOfTheHand) {
    const Busted& c = GetParam();
    const int loserID = c.loser == 4 ? kMe : 4004;
    openTable();
    seatThreePlayers();
    give(handStart({2, 4, 6}, 2));
    secondsUntilIdle();
    // The rest of the hand comes at once, and the set-up with its end: it is drawn before them.
    allInShowdown(Opt::AllIn, c.winner, c.loser);
    auto* setUp = new GameSetUp();
    setUp->setChairNum(c.loser);
    setUp->setPlayerID(loserID);
    give(setUp);

    ASSERT_TRUE(advanceUntil([&] { return seat(c.winner)->descendantByName("img_winscorebg")->isShown(); }, 20));
    EXPECT_EQ(seat(c.loser)->getSeatState(), TableChair::SetUp) << "the set-up does not wait for the showdown";
    auto* result = dynamic_cast<Text*>(seat(c.loser)->descendantByName("txt_winscore"));
    EXPECT_TRUE(result->isShown());
    EXPECT_EQ(result->string(), "-1000");
    EXPECT_FALSE(seat(c.loser)->descendantByName("txt_opt_word")->isShown()) << "no all-in mark over the result";
    EXPECT_EQ(seat(c.loser)->getTotalScore(), 0);
    saveScreen(std::string("table_busted_set_up_") + c.who);
}

INSTANTIATE_TEST_SUITE_P(Table, BustedAtTheShowdown, testing::Values(Busted{"Bram", 6, 4}, Busted{"Me", 4, 6}),
                         [](const auto& info) { return std::string(info.param.who); });

// Bram leaves as a hand starts. Only his leave waits for the deal queued before it; the seat and buy-in events that
// come behind it show at once, also a sit-down at a chair whose player is leaving.
TEST_F(TableView, OnlyALeaveWaitsForTheHandBeforeItWhileTheSeatAndBuyInEventsBehindItShowAtOnce) {
    openTable(kMe);
    seatThreePlayers();
    const auto leaves = [&](int chair, int player) {
        auto* leave = new GameLeave();
        leave->setChairNum(chair);
        leave->setPlayerID(player);
        give(leave);
    };
    struct Event {
        const char* name;
        std::function<void()> give;
        std::function<bool()> shown;
    };
    const Event events[] = {
        {"a sit-down", [&] { sit(7, 5005, "Nell", 1000); }, [&] { return seat(7)->getIsSitDown(); }},
        {"a buy-in request to the host",
         [&] {
             auto* request = new GameBuyScoreApply();
             request->setPlayerID(5005);
             request->setPlayerName("Nell");
             request->setScore(1000);
             request->setLeftTime(60);
             give(request);
         },
         [&] { return find("btn_buy_chip_apply")->isShown(); }},
        {"the wait for the host's approval",
         [&] {
             auto* wait = new GameBuyScoreWait();
             wait->setLeftTime(60);
             give(wait);
         },
         [&] { return view->getGameNotice()->getCurrentType() == UIGameNotice::WaitBuyScore; }},
        {"a sit-down at the chair of a player who is leaving",
         [&] {
             leaves(2, 3003);
             sit(2, 6006, "Ugo", 1000);
         },
         [&] { return seat(2)->getPlayerID() == 6006 && seat(2)->getIsSitDown(); }},
    };
    give(handStart({2, 4, 6}, 2));
    step();
    leaves(6, 4004);
    for (const Event& event : events)
        event.give();
    std::vector<float> late(std::size(events), -1);
    for (float seconds = 0; seconds < 1; seconds += kFrame) {
        for (std::size_t i = 0; i < std::size(events); ++i) {
            if (late[i] < 0 && events[i].shown())
                late[i] = seconds;
        }
        step();
    }
    for (std::size_t i = 0; i < std::size(events); ++i) {
        EXPECT_GE(late[i], 0) << events[i].name << " waits";
        // The frame list takes two frames a step; the deal before the leave holds the queue for 1.9 s.
        EXPECT_LT(late[i], 0.25F) << events[i].name << " shows after " << late[i] << " s";
    }
    EXPECT_EQ(seat(6)->getPlayerID(), 4004) << "the leave waits for the deal";
    saveScreen("table_seats_behind_a_leave");
    secondsUntilIdle();
    step(2);
    EXPECT_EQ(seat(6)->getSeatState(), TableChair::Free) << "and then frees Bram's seat";
    EXPECT_EQ(seat(2)->getPlayerID(), 6006) << "Olga's late leave leaves Ugo seated";
    EXPECT_TRUE(seat(2)->getIsSitDown());
}

// Bram leaves as a hand starts and at once sits down again at his chair: his sit-down goes first and stands him up
// for it, so that his leave, once the deal has been drawn, has already been shown and leaves him seated.
TEST_F(TableView, ALeaveThatASitDownAtItsChairOvertookDoesNotStandThePlayerWhoSatDownAgain) {
    openTable(kMe);
    seatThreePlayers();
    give(handStart({2, 4, 6}, 2));
    step();
    auto* leave = new GameLeave();
    leave->setChairNum(6);
    leave->setPlayerID(4004);
    give(leave);
    sit(6, 4004, "Bram", 800);
    step(4);
    EXPECT_EQ(seat(6)->getTotalScore(), 800) << "the sit-down does not wait for the deal";
    secondsUntilIdle();
    step(2);
    EXPECT_EQ(seat(6)->getPlayerID(), 4004);
    EXPECT_TRUE(seat(6)->getIsSitDown()) << "the leave was shown before he sat down again";
}

}  // namespace
}  // namespace zavolo
