/*
 * Plays up to 2000 random hands in which ComputerPlayer picks each move, and checks that the hand
 * accepts it and that the stacks add up to the same total afterwards. The seeds are fixed, so a
 * failing round can be run again.
 */
#include <gtest/gtest.h>

#include <random>

#include "standin/table/ComputerPlayer.h"
#include "standin/table/Deck.h"
#include "standin/table/Hand.h"

namespace standin {
namespace {

// Hands among computer players alone, straight on the rules: every choice is legal, and every hand gives back the
// chips that it was dealt.
TEST(ComputerPlayer, OnlyEverChoosesLegalActionsAndHandsKeepTheirChips) {
    std::mt19937_64 random(11);
    Deck deck(5, {});
    int allIns = 0;
    int raises = 0;
    for (int round = 0; round < 2000; ++round) {
        std::array<std::int64_t, kChairs> stacks{};
        const int players = 2 + static_cast<int>(random() % 8);
        std::int64_t total = 0;
        for (int seat = 0; seat < players; ++seat) {
            // Some chairs stay empty, and some stacks cannot pay the blinds.
            const int chair = static_cast<int>(random() % kChairs);
            // The same chair can be drawn twice, the later stack replacing the earlier; hence the
            // total is summed afterwards and a round with fewer than two stacks is skipped.
            stacks[chair] = 1 + static_cast<std::int64_t>(random() % 400);
        }
        for (const std::int64_t stack : stacks)
            total += stack;
        if (std::count_if(stacks.begin(), stacks.end(), [](std::int64_t stack) { return stack > 0; }) < 2)
            continue;
        Hand hand(stacks, static_cast<int>(random() % kChairs), 1, 2, deck);
        for (int guard = 0; !hand.bettingDone(); ++guard) {
            ASSERT_LT(guard, 1000);
            // With nobody to act the next street is dealt, which may again leave nobody to act;
            // after the fifth board card the loop ends.
            if (hand.toAct() < 0) {
                hand.nextStreet();
                if (hand.boardCount() == 5 && hand.toAct() < 0)
                    break;
                continue;
            }
            const int chair = hand.toAct();
            const ComputerPlayer::Choice choice = ComputerPlayer::choose(hand, chair, random);
            const auto applied = hand.act(chair, choice.move, choice.add);
            ASSERT_TRUE(applied) << "move " << static_cast<int>(choice.move) << " adding " << choice.add;
            allIns += applied->move == Move::AllIn;
            raises += applied->move == Move::Raise;
            if (hand.toAct() < 0 && hand.boardCount() == 5)
                break;
        }
        const Hand::Outcome outcome = hand.settle();
        std::int64_t after = 0;
        for (int chair = 0; chair < kChairs; ++chair) {
            after += hand.stack(chair);
            EXPECT_GE(hand.stack(chair), 0);
            // Winners are ordered below 100, so a chair that won nothing must have 100 or more.
            EXPECT_EQ(outcome.won[chair] > 0, outcome.order[chair] < 100);
        }
        ASSERT_EQ(after, total) << "round " << round;
    }
    // Without these counts the test could pass on hands that hardly ever saw a raise or an all-in.
    EXPECT_GT(allIns, 100);
    EXPECT_GT(raises, 100);
}

}  // namespace
}  // namespace standin
