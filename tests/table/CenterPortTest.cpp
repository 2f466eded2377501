/*
 * Plays bets, side-pot lists and payouts on the table's centre and keeps two amounts apart: what a
 * pile shows and what it stands for. The two differ while chips fly, so the tests call advance()
 * between an order and the shown result. Side pots are built by pot() and handed over as a list,
 * and bets start from points put through world(). The last test times single chip flights on their
 * own.
 */
#include <limits>
#include <map>

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "table/MoveChips.h"
#include "tests/table/TableFixture.h"

namespace zavolo {
namespace {

class Pot : public TableFixture {
protected:
    // A hidden text reads as "", so an old string left in a hidden caption does not count as
    // shown.
    std::string caption() {
        Text* text = child<Text>(child<Layout>(root.get(), "ly_centerport"), "txt_pond");
        return text->isVisible() ? text->string() : "";
    }
    static SidePortData pot(int index, int value, std::initializer_list<int> chairs) {
        SidePortData data;
        data.index = index;
        data.value = value;
        for (const int chair : chairs)
            data.participants[chair] = 1;
        return data;
    }
    Vec2 world(float x, float y) { return root->toWorld({x, y}); }
};

TEST_F(Pot, TheCaptionShowsOnlyAPositiveTotal) {
    EXPECT_EQ(caption(), "");
    centre->addPondValue(1, true);
    EXPECT_EQ(caption(), "Pot: 1");
    centre->addPondValue(-5, true);
    EXPECT_EQ(centre->getPondValue(), 0);
    EXPECT_EQ(caption(), "");
}

TEST_F(Pot, BetsLandOnTheCurrentPileAndANewListMovesChipsToItsPiles) {
    centre->addPlayerBetAction(world(90, 420), 30);
    centre->addPlayerBetAction(world(660, 420), 50);
    centre->addPlayerBetAction(world(660, 420), 0);
    advance(1);
    EXPECT_EQ(centre->shownSidePortValue(0), 80);

    // Index 1 comes before index 0, and 12 has no pile: neither may disturb the other piles.
    centre->updateSidePortData({pot(1, 200, {1, 2}), pot(0, 100, {0, 1, 2}), pot(12, 5, {})});
    EXPECT_EQ(centre->shownSidePortValue(0), 100) << "the current pile shows its new amount at once";
    EXPECT_EQ(centre->shownSidePortValue(1), 0);
    EXPECT_EQ(centre->currentPot(), 0);
    advance(1);
    EXPECT_EQ(centre->shownSidePortValue(1), 200);
    EXPECT_EQ(centre->currentPot(), 1) << "bets now fly to the highest pot; one out of range is ignored";
    int chairs[9] = {};
    int count = 0;
    centre->getSidePortUser(1, chairs, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(chairs[0], 1);
    centre->getSidePortUser(9, chairs, count);
    EXPECT_EQ(count, 2) << "an index out of range writes nothing";
    EXPECT_EQ(centre->getSidePortValue(-1), 0);
    EXPECT_EQ(centre->getSidePortRaise(9, 0), 0);

    centre->updateSidePortData({pot(1, 260, {1, 2})});
    EXPECT_EQ(centre->shownSidePortValue(1), 260) << "an entry for the current pile moves no chips";

    // 260 + 4,000,000,000 is beyond an int, so the pile has to stop at 2,147,483,647 instead of
    // wrapping.
    centre->addPlayerBetAction(world(90, 420), 2'000'000'000);
    centre->addPlayerBetAction(world(660, 420), 2'000'000'000);
    advance(1);
    EXPECT_EQ(centre->shownSidePortValue(1), std::numeric_limits<int>::max()) << "a pile holds at the largest count";
}

TEST_F(Pot, EachPileIsSharedByItsBestPlayersAndOnlyThem) {
    centre->updateSidePortData({pot(0, 101, {0, 1, 2}), pot(1, 40, {1, 2})});
    advance(1);
    GamePlayerData result;
    // The lower order wins: chairs 1 and 2 tie at 1 and beat chair 0. Chair 5 has a lower figure
    // still, but neither pot lists it.
    result.order[0] = 2;
    result.order[1] = 1;
    result.order[2] = 1;
    result.order[5] = 0;
    for (int chair = 0; chair < 9; ++chair)
        result.positions[chair] = seat(chair).getScorePosition(true);
    // Both pots pay the same chairs, so the amounts are added up: 101 / 2 gives 50 each and leaves
    // one chip unpaid, 40 / 2 gives 20.
    std::map<int, int> paid;
    centre->allotSidePort(result, [&](int chair, int amount) { paid[chair] += amount; });
    EXPECT_EQ(centre->getPondValue(), 0);
    EXPECT_EQ(centre->getSidePortValue(0), 0) << "cleared before the chips land";
    advance(1.5F);
    EXPECT_EQ(paid, (std::map<int, int>{{1, 50 + 20}, {2, 50 + 20}})) << "chair 5 takes part in no pot";
    EXPECT_EQ(centre->shownSidePortValue(0), 0);
}

TEST_F(Pot, ChipsFlyLongerOverLongerWaysAndEachLandsWithItsOwnAmount) {
    std::vector<int> landed;
    const auto flight = [&](Vec2 offset, float delay) {
        MoveChips* chips = MoveChips::create(
            offset, [&](int amount) { landed.push_back(amount); }, 7);
        root->addChild(chips);
        return chips->move(delay);
    };
    // {90, 120} is 150 long and takes 0.7 s, while 151 takes 0.9 s. A delay is part of the time
    // returned: 0.5 + 0.7.
    EXPECT_FLOAT_EQ(flight({90, 120}, 0), 0.7F);
    EXPECT_FLOAT_EQ(flight({0, 151}, 0), 0.9F);
    EXPECT_FLOAT_EQ(flight({0, 0}, 0.5F), 1.2F);
    // Held by a RefPtr so that parent() can still be asked after the flight has left the tree.
    const RefPtr<MoveChips> far = MoveChips::create({0, 264}, {}, 1);
    root->addChild(far.get());
    EXPECT_FLOAT_EQ(far->moveChipWithDistance(0), 0.9F);
    // At 0.8 s the 0.7 s flight is down; by 1.3 s those of 0.9 and 1.2 s are too.
    advance(0.8F);
    EXPECT_EQ(landed, std::vector<int>{7});
    advance(0.5F);
    EXPECT_EQ(landed, (std::vector<int>{7, 7, 7}));
    EXPECT_FALSE(far->parent()) << "a flight removes itself when it has landed";
}

}  // namespace
}  // namespace zavolo
