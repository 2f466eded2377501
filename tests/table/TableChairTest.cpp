/*
 * Puts single seats through sitting, setting up, dealing, betting, the showdown and leaving, and
 * checks both what a seat reports and what its named parts show on the stage. The seats come from
 * TableFixture, and Seat adds shortcuts that find a part by name, read its text or tap it. Many
 * seat calls start a flight or a countdown, so a test moves time on with advance or step before it
 * looks at the outcome. The viewer's own state and the dealer button are read from static members
 * of TableChair, shared by the nine seats, so sitting or standing at one chair can change what
 * another one does.
 */
#include <limits>

#include "engine/scene/ProgressRing.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "net/pictures/IconView.h"
#include "protocol/records/GameSetUp.h"
#include "table/InsureStateData.h"
#include "tests/table/TableFixture.h"

namespace zavolo {
namespace {

using OptType = GameOperate::GameOptType;

class Seat : public TableFixture {
protected:
    template <class T = Node>
    T* part(int chair, const char* name) {
        return child<T>(&seat(chair), name);
    }
    std::string shown(int chair, const char* name) { return part<Text>(chair, name)->string(); }
    bool visible(int chair, const char* name) { return part(chair, name)->isVisible(); }
    // The picture's position is taken as a point in the seat's own space, so it goes through the
    // seat's toWorld before the tap. The tap is aimed at a place on the stage and not at a node,
    // so whatever lies there may take it.
    void tapAvatar(int chair) { tapAt(seat(chair).toWorld(part(chair, "img_site")->position())); }
    void setUp(int chair, int playerId, bool mine) {
        auto* record = new GameSetUp();
        record->setChairNum(chair);
        record->setPlayerID(playerId);
        seat(chair).setUP(record, mine);
    }
    // Finds the picture by its class among the seat's direct children and takes the first match.
    // It gives null when there is none, and callers use the result unchecked, so they call it only
    // where a picture is expected.
    IconView* avatar(int chair) {
        for (const auto& node : seat(chair).children())
            if (auto* found = dynamic_cast<IconView*>(node.get()))
                return found;
        return nullptr;
    }
    // Works as avatar does. Callers start a turn with setWaitOpt before they ask for the ring.
    ProgressRing* ring(int chair) {
        for (const auto& node : seat(chair).children())
            if (auto* found = dynamic_cast<ProgressRing*>(node.get()))
                return found;
        return nullptr;
    }
};

TEST_F(Seat, SittingSettingUpAndStandingMoveTheSeatThroughItsStates) {
    sitDown(3, 42, "Bartholomew", 800);
    EXPECT_TRUE(seat(3).getIsSitDown());
    EXPECT_EQ(shown(3, "txt_name"), "Bartholomew");
    EXPECT_EQ(shown(3, "txt_score"), "800");
    EXPECT_FALSE(visible(3, "txt_site_word"));

    seat(3).stand(7);
    EXPECT_TRUE(seat(3).getIsSitDown()) << "another player's id stands nobody up";

    setUp(3, 42, false);
    EXPECT_EQ(seat(3).getSeatState(), TableChair::SetUp);
    seat(3).stand(42);
    EXPECT_EQ(seat(3).getSeatState(), TableChair::Free);
    EXPECT_EQ(shown(3, "txt_score"), "0") << "a player who only set up leaves a free seat showing 0";
    EXPECT_TRUE(visible(3, "txt_site_word"));
    // The seat is already free here, so standing the same player up again must change nothing and
    // leave the id at -1.
    seat(3).stand(42);
    EXPECT_EQ(seat(3).getPlayerID(), -1);

    sitDown(5, 43, "Kim", 500, true);
    seat(5).setSiteIco(false);
    seat(5).stand(43);
    EXPECT_EQ(TableChair::getMySelfChairState(), 0);
    EXPECT_TRUE(avatar(5)->isVisible()) << "a free seat shows its chair even after the bar hid the viewer's picture";
    EXPECT_FALSE(visible(5, "txt_score")) << "a seated player standing up takes the stack away";
    sitDown(5, 44, "Evangeline", 300);
    EXPECT_TRUE(visible(5, "txt_name")) << "the next player's name shows";
}

TEST_F(Seat, AFreeSeatAsksToSitOnlyWhileTheViewerHoldsNoSeat) {
    std::vector<int> sits;
    std::vector<int> heads;
    // Both callbacks go on all nine chairs, so a tap answered by the wrong chair or by the wrong
    // kind of callback shows up when the whole list is compared.
    for (int chair = 0; chair < 9; ++chair) {
        seat(chair).setClickSitCallback([&](int c) { sits.push_back(c); });
        seat(chair).setClickHeadCallback([&](int c) { heads.push_back(c); });
    }
    tapAvatar(4);
    EXPECT_EQ(sits, std::vector<int>{4});

    sitDown(6, 50, "Kim", 100);
    tapAvatar(6);
    EXPECT_EQ(heads, std::vector<int>{6});

    // Chair 2 is set up by somebody else, so the viewer still holds no seat, and the tap must add
    // to neither list. Only the next set-up, with mine true, takes a seat for the viewer, and the
    // second tap on chair 4 then no longer asks to sit.
    setUp(2, 51, false);
    tapAvatar(2);
    setUp(0, 99, true);
    EXPECT_EQ(TableChair::getMySelfChairState(), TableChair::SetUp);
    tapAvatar(4);
    EXPECT_EQ(sits, std::vector<int>{4}) << "neither a set-up seat nor a free one while the viewer holds a seat";
    EXPECT_EQ(heads, std::vector<int>{6});
}

TEST_F(Seat, ABuyInDuringAHandWaitsForTheNextHand) {
    sitDown(2, 42, "Bartholomew", 800);
    seat(2).setGameStart(800, 1);
    // A hand is running, so the 200 must not appear in the stack yet and the total stays 800.
    seat(2).setBuyScore(200);
    EXPECT_EQ(seat(2).getTotalScore(), 800);
    seat(2).setGameEnd();
    // With the waiting 200 the seat would come to 1000, but the stack given at the start of the
    // hand replaces the sum, so 950 stands.
    seat(2).setGameStart(950, 1);
    EXPECT_EQ(seat(2).getTotalScore(), 950) << "the server's stack wins";
    seat(2).setGameEnd();
    // No hand is running now, so the buy-in counts at once: 950 + 100 = 1050.
    seat(2).setBuyScore(100);
    EXPECT_EQ(shown(2, "txt_score"), "1050");

    // Buy-ins beyond the largest stack there is hold at it, in a hand and out of one.
    seat(2).setGameStart(1050, 1);
    // Two buy-ins in one hand make 4,000,000,000, more than an int holds, so the waiting sum must
    // be capped before it ever meets the stack. The third comes after the hand and is added to a
    // stack already at the limit.
    seat(2).setBuyScore(2'000'000'000);
    seat(2).setBuyScore(2'000'000'000);
    seat(2).setGameEnd();
    seat(2).setBuyScore(2'000'000'000);
    EXPECT_EQ(seat(2).getTotalScore(), std::numeric_limits<int>::max());
    EXPECT_EQ(shown(2, "txt_score"), "2147483647");
}

TEST_F(Seat, BlindsAndBetsGoToThePotAndLeaveOnlyFoldAndAllInMarks) {
    sitDown(1, 41, "Alexandria", 30);
    sitDown(2, 42, "Bartholomew", 800);
    // The stack of 30 cannot cover the blind, so it stops at 0, while the bet is still shown as
    // the full 50. False as the second argument gives the big blind's chip.
    seat(1).setBlind(50, false);
    EXPECT_EQ(seat(1).getTotalScore(), 0) << "a blind larger than the stack leaves 0, never below";
    EXPECT_EQ(part<ImageView>(1, "img_bet")->picture(), TableChair::kBigBlindChip);
    advance(0.3F);
    EXPECT_EQ(shown(1, "txt_bet"), "50");

    seat(1).updateViewOptType(OptType::AllIn);
    seat(2).updateViewOptType(OptType::Raise);
    // setToBalance hands back what the seat had bet, 50 here, and puts the plain chip and a tag of
    // 0 back. Chair 2 has no bet and returns 0, yet its mark for the raise must go all the same,
    // while ALLIN stays.
    EXPECT_EQ(seat(1).setToBalance(), 50);
    EXPECT_EQ(seat(2).setToBalance(), 0);
    EXPECT_EQ(part<ImageView>(1, "img_bet")->picture(), TableChair::kChipPicture);
    EXPECT_EQ(part(1, "img_bet")->tag(), 0);
    EXPECT_EQ(shown(1, "txt_opt_word"), "ALLIN");
    EXPECT_FALSE(visible(2, "txt_opt_word"));

    seat(2).resetBet(120);
    EXPECT_EQ(shown(2, "txt_bet"), "120");
    seat(2).resetBet(0);
    EXPECT_EQ(seat(2).getBet(), 0) << "a rebuilt table with no bet keeps no old one";
    EXPECT_FALSE(visible(2, "txt_bet"));
}

TEST_F(Seat, TheDealerButtonMovesOnlyToASeatedSeatAndStaysWhenItsPlayerLeaves) {
    sitDown(4, 44, "Kim", 100);
    // Chair 3 is empty, so the button does not start to move: the time returned is 0 and the
    // shared button chair stays -1.
    EXPECT_EQ(seat(3).setButton({375, 667}), 0);
    EXPECT_EQ(TableChair::getButton(), -1);
    // The return value is the length of the flight in seconds, so the 0.4 s that pass below are
    // enough for the button to arrive.
    EXPECT_FLOAT_EQ(seat(4).setButton({375, 667}), 0.3F);
    EXPECT_EQ(TableChair::getButton(), 4);
    advance(0.4F);
    EXPECT_TRUE(visible(4, "img_banker"));

    seat(4).stand(44);
    EXPECT_TRUE(visible(4, "img_banker"));
    EXPECT_EQ(part(4, "img_banker")->position().x, part(4, "img_site")->position().x);
}

TEST_F(Seat, TheViewersCardsAreDealtSharedAndNamed) {
    std::vector<std::vector<int>> shares;
    seat(0).setClickSharePokerCallback([&](int chair, int index, int card) { shares.push_back({chair, index, card}); });
    sitDown(0, 99, "Me", 1000, true);
    seat(0).setGameStart(1000, 1);
    // The arguments are the point the card comes from, its index in the hand, the card and a delay
    // in seconds. The first card stays a loose node named HANDLE_POKER_0, and only the second one
    // completes the hand and removes that node.
    seat(0).setHandPoker({375, 760}, 0, 0x01, 0);
    advance(0.5F);
    EXPECT_TRUE(seat(0).childByName("HANDLE_POKER_0")) << "card 0 waits at the seat until card 1 comes";
    EXPECT_FALSE(seat(0).getIsMyHandPoker());
    seat(0).setHandPoker({375, 760}, 1, 0x21, 0.1F);
    advance(0.5F);
    EXPECT_FALSE(seat(0).childByName("HANDLE_POKER_0"));
    EXPECT_TRUE(seat(0).getIsMyHandPoker());
    EXPECT_EQ(part<ImageView>(0, "img_poker2")->picture(), TableChair::cardPicture(0x21));

    // The zeros in noBoard mean that no board card is out, so the hand is judged on 0x01 and 0x21
    // alone. The cards that make it are written to best, and their pictures get a child named
    // HeightLight.
    int best[5] = {};
    const int noBoard[5] = {};
    EXPECT_TRUE(seat(0).setMyHandPatternsAtSendPoker(noBoard, best));
    EXPECT_EQ(shown(0, "txt_name"), "One Pair") << "before the flop the two hole cards alone";
    EXPECT_TRUE(part(0, "img_poker1")->childByName("HeightLight"));

    // During the hand the first tap shares card 1 and the second takes it back, which is reported
    // as -1. After setGameEnd the second tap on card 0 reports nothing, so four taps leave three
    // entries.
    tapAt(seat(0).toWorld(part(0, "img_poker2")->position()));
    tapAt(seat(0).toWorld(part(0, "img_poker2")->position()));
    seat(0).setGameEnd();
    tapAt(seat(0).toWorld(part(0, "img_poker1")->position()));
    tapAt(seat(0).toWorld(part(0, "img_poker1")->position()));
    EXPECT_EQ(shares, (std::vector<std::vector<int>>{{0, 1, 0x21}, {0, 1, -1}, {0, 0, 0x01}}))
        << "a share is withdrawn during the hand and stays once it is over";

    seat(0).setGameStart(1000, 1);
    EXPECT_EQ(seat(0).getHandPoker(0), 0) << "last hand's cards are gone when the next starts";
}

TEST_F(Seat, OnlyAPlayerStillHoldingCardsTurnsThemAtTheShowdown) {
    sitDown(0, 99, "Me", 1000, true);
    // The last argument says that the player is in the hand and holds cards. Chairs 2 and 3 get
    // them, chair 4 does not, and a return of 0 from showHandPoker below means that nothing is
    // turned.
    sitDown(2, 42, "Bartholomew", 800, false, true);
    sitDown(3, 43, "Kim", 800, false, true);
    sitDown(4, 44, "Eve", 800);
    seat(3).setOpt(OptType::Fold, 0, 800, {});
    EXPECT_FALSE(visible(3, "img_poker")) << "folded cards leave the table";
    EXPECT_EQ(seat(0).showHandPoker(1, 2), 0);
    EXPECT_EQ(seat(3).showHandPoker(1, 2), 0) << "folded";
    EXPECT_EQ(seat(4).showHandPoker(1, 2), 0) << "no cards held";

    TableChair::GameEndPoker end{.showdown = 1, .cards = {0x0D, 0x1D}, .best = {0x0D, 0x1D}, .category = 2};
    // The turning takes 1.2 s, and the pictures and the name of the hand are looked at only after
    // 1.3 s. Chair 3 has folded, so the same data starts nothing there and returns 0.
    EXPECT_FLOAT_EQ(seat(2).setGameEndPoker(end), 1.2F);
    advance(1.3F);
    EXPECT_EQ(part<ImageView>(2, "img_poker1")->picture(), TableChair::cardPicture(0x0D));
    EXPECT_EQ(shown(2, "txt_name"), "One Pair");
    EXPECT_EQ(seat(3).setGameEndPoker(end), 0);

    seat(4).shareHandPoker(0, 0x0E);
    seat(4).shareHandPoker(2, 0x01);
    EXPECT_FALSE(visible(4, "img_poker1")) << "neither a byte that is no card nor a third card shows";
    // A valid card at index 1 does show, although chair 4 was never in the hand: sharing does not
    // depend on holding cards.
    seat(4).shareHandPoker(1, 0x3D);
    advance(0.6F);
    EXPECT_EQ(part<ImageView>(4, "img_poker2")->picture(), TableChair::cardPicture(0x3D));

    // A result of 0 is written without a sign and in red.
    seat(2).setGameEndScore(0, 800);
    EXPECT_EQ(shown(2, "txt_winscore"), "0");
    EXPECT_EQ(part<Text>(2, "txt_winscore")->textColor(), Color::rgb(231, 76, 60));

    // A player who leaves after the showdown leaves nothing on the empty seat.
    seat(2).stand(42);
    seat(4).stand(44);
    for (const int chair : {2, 4}) {
        for (const char* card : {"img_poker", "img_poker1", "img_poker2", "img_winscorebg"})
            EXPECT_FALSE(visible(chair, card)) << card << " of chair " << chair;
        EXPECT_EQ(shown(chair, "txt_winscore"), "");
    }
}

TEST_F(Seat, TheTurnRingDrainsByWholePercentsAndStopsWhenEmpty) {
    sitDown(5, 45, "Kim", 800);
    // The arguments are the length of the turn and the seconds already gone. The percent lost each
    // second is a whole number: 100 / 15 gives 6, so 10 s take 60 and leave 40, and the ring needs
    // 100 / 6, about 16.7 s, to empty.
    seat(5).setWaitOpt(15, 0);
    EXPECT_FLOAT_EQ(ring(5)->percentage(), 100);
    EXPECT_EQ(ring(5)->tint(), Color::rgb(0, 128, 0));
    advance(10);
    EXPECT_NEAR(ring(5)->percentage(), 40, 0.5F) << "15 s loses 6 % a second";
    seat(5).setPauseOpt(true);
    advance(5);
    EXPECT_NEAR(ring(5)->percentage(), 40, 0.5F);
    seat(5).setPauseOpt(false);
    // The paused 5 s do not count, so 10 + 6.5 = 16.5 s have run and a little is left. Another 0.3
    // s makes 16.8 s, which empties the ring and must also stop its timer.
    advance(6.5F);
    EXPECT_GT(ring(5)->percentage(), 0) << "empty only after about 16.7 s";
    advance(0.3F);
    EXPECT_EQ(ring(5)->percentage(), 0);
    EXPECT_EQ(ring(5)->tint(), Color::rgb(128, 0, 0));
    EXPECT_FALSE(seat(5).isScheduled(TableChair::kTurnTimer));

    sitDown(6, 46, "Eve", 800);
    // A turn of 20 s loses 5 % a second, so 5 s already gone leave 75 %.
    seat(6).setWaitOpt(20, 5);
    EXPECT_FLOAT_EQ(ring(6)->percentage(), 75);
    sitDown(7, 47, "Ann", 800);
    seat(7).setWaitOpt(0, 0);
    advance(1);
    EXPECT_EQ(ring(7)->percentage(), 0) << "a turn of no length never moves";
    sitDown(8, 48, "Bo", 800);
    // A hundred times this length is 3,000,000,000, beyond an int, yet with no time gone the ring
    // must still start full.
    seat(8).setWaitOpt(30'000'000, 0);
    EXPECT_FLOAT_EQ(ring(8)->percentage(), 100) << "a length from the server whose percent an int cannot hold";
}

TEST_F(Seat, ABetFliesItsChipsToTheSeatsBet) {
    sitDown(2, 42, "Bartholomew", 800);
    EXPECT_EQ(seat(2).setOpt(OptType::Call, 0, 800, {}), 0) << "nothing to put in flies nothing";
    EXPECT_EQ(shown(2, "txt_opt_word"), "CALL");
    const float flight = seat(2).setOpt(OptType::Raise, 200, 600, {});
    EXPECT_GT(flight, 0);
    EXPECT_EQ(shown(2, "txt_score"), "600");
    advance(flight + 0.1F);
    // Taking 100 from 600 would leave 500, but the stack sent with the move is 450 and replaces
    // it. The bet adds up by itself: 200 + 100 = 300 once the chips have landed.
    seat(2).setOpt(OptType::Raise, 100, 450, {});
    EXPECT_EQ(seat(2).getTotalScore(), 450) << "the server's stack wins";
    advance(1);
    EXPECT_EQ(seat(2).getBet(), 300);
    EXPECT_EQ(shown(2, "txt_bet"), "300");

    seat(2).resetOptTypeWithOptRaise();
    EXPECT_FALSE(visible(2, "txt_opt_word"));

    // Amounts from the server too big to add hold at the largest count there is.
    sitDown(5, 45, "Ann", 800);
    // With -1 for the stack the seat works it out from its own. Taking the smallest int from 800
    // would pass the largest one, so the result is held there.
    seat(5).setOpt(OptType::Raise, std::numeric_limits<int>::min(), -1, {});
    EXPECT_EQ(seat(5).getTotalScore(), std::numeric_limits<int>::max());
    sitDown(6, 46, "Bea", 800);
    // Here 800 less 2,000,000,000 stops at 0, and the two bets, 4,000,000,000 together, are shown
    // as the largest int.
    seat(6).setOpt(OptType::Raise, 2'000'000'000, -1, {});
    seat(6).setOpt(OptType::Raise, 2'000'000'000, -1, {});
    advance(1);
    EXPECT_EQ(seat(6).getTotalScore(), 0);
    EXPECT_EQ(shown(6, "txt_bet"), "2147483647");
}

TEST_F(Seat, TheInsuranceBadgeCountsDownOnceASecond) {
    sitDown(8, 48, "Maximilian", 800);
    seat(8).showInsureState(InsureStateData::createWaitTimeData(15));
    step();
    EXPECT_EQ(shown(8, "txt_insure_state"), "Insuring 15s");
    advance(5);
    EXPECT_EQ(shown(8, "txt_insure_state"), "Insuring 10s");
    // Only 10 s were left, so 11 more would lead to -1; the badge must stop at 0.
    advance(11);
    EXPECT_EQ(shown(8, "txt_insure_state"), "Insuring 0s");
    seat(8).showInsureState(InsureStateData::createBuyScoreData(0));
    EXPECT_EQ(shown(8, "txt_insure_state"), "Not insured") << "buying nothing is not buying";
    seat(8).showInsureState(InsureStateData::createWinScoreData(900));
    EXPECT_EQ(shown(8, "txt_insure_state"), "Insurance +900");
    seat(8).setCleanGameEnd();
    EXPECT_FALSE(visible(8, "img_insure_bg"));

    seat(8).showInsureState(InsureStateData::createWaitTimeData(std::numeric_limits<int>::max()));
    step();
    EXPECT_EQ(shown(8, "txt_insure_state"), "Insuring 2147483647s") << "a wait from the server as long as an int";
}

}  // namespace
}  // namespace zavolo
