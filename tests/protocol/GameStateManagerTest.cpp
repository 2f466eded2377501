/*
 * Plays steps through the two channels of GameStateManager and checks when each one is entered.
 * Every channel runs its steps one after another, a step may hold its channel by pausing, and some
 * steps also wait for earlier ones of the other channel. The fixture's steps write their name and
 * frame into a shared list, so most tests add steps, let frames or seconds pass, and compare that
 * list. The manager is shared as well, and a reset empties both channels.
 */
#include <string>
#include <vector>

#include "protocol/table/GameStateManager.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Channel = GameStateManager::StateType;

// Steps whose handlers note the frame in which they were entered, as "name@frame".
class Queues : public EngineTest {
protected:
    GameStateManager* queues = GameStateManager::getInstance();
    std::vector<std::string> entered;
    // Only frames() moves this counter. Steps entered during advance() carry the number last
    // reached, which is why some entries read "@0".
    int frame = 0;

    // A step that, when entered, holds its channel for `hold` seconds (none when negative).
    RefPtr<GameState> add(const std::string& name, Channel channel, float hold = -1) {
        RefPtr<GameState> state = queues->createGameState();
        state->setEnter([this, name, hold](GameState* self) {
            entered.push_back(name + "@" + std::to_string(frame));
            // Zero is a real value here: pause(0) holds the channel until unPause, while a
            // negative hold makes no pause at all.
            if (hold >= 0)
                self->pause(hold);
        });
        queues->addState(state, channel);
        // The returned reference lets a test unpause or mark the step after it was queued.
        return state;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Counted before the step, so a handler that runs in the first frame notes 1 and not
            // 0.
            ++frame;
            step();
        }
    }
};

TEST_F(Queues, EachChannelPlaysOneStepAtATimeInOrderAndTheTwoAdvanceSideBySide) {
    add("sit", Channel::FrameList);
    add("stand", Channel::FrameList);
    frames(4);
    // "sit" is entered in frame 1 and finishes in frame 2, so "stand" can enter no earlier than
    // frame 3.
    EXPECT_THAT(entered, ElementsAre("sit@1", "stand@3")) << "a step finishes in the frame after its entry";

    entered.clear();
    // "hand" is added first, yet "buy-in" is entered before it in the same frame: the frame list
    // takes its turn ahead of the ordered queue.
    add("hand", Channel::OrderedQueue, 15);
    add("buy-in", Channel::FrameList, 15);
    frames(1);
    EXPECT_THAT(entered, ElementsAre("buy-in@5", "hand@5")) << "a frame-list step added later does not wait";
    EXPECT_FALSE(queues->isIdle());
}

TEST_F(Queues, APauseHoldsItsChannelUntilUnpausedOrUntilItsTimeHasRunOut) {
    add("timed", Channel::OrderedQueue, 15);
    add("after timed", Channel::OrderedQueue);
    advance(14.9F);
    EXPECT_THAT(entered, ElementsAre("timed@0"));
    // 14.9 + 0.2 = 15.1 seconds, just past the hold of 15; the two frames then let the step finish
    // and the next one enter.
    advance(0.2F);
    frames(2);
    EXPECT_EQ(entered.back().substr(0, 11), "after timed");

    entered.clear();
    const RefPtr<GameState> held = add("held", Channel::FrameList, 0);
    add("after held", Channel::FrameList);
    advance(60);
    EXPECT_EQ(entered.size(), 1U) << "a pause of 0 waits for unPause alone";
    held->unPause();
    frames(2);
    EXPECT_EQ(entered.size(), 2U);
}

TEST_F(Queues, WhileTheManagerIsPausedNothingPlaysAndNoPauseTimeRunsDown) {
    add("animated", Channel::OrderedQueue, 1);
    add("next", Channel::OrderedQueue);
    frames(1);
    queues->pauseState();
    advance(5);
    queues->unPauseState();
    // 30 frames do not use up the one-second hold and 70 do. Had the 5 seconds of the manager's
    // pause counted, "next" would have been entered within the first 30.
    frames(30);
    EXPECT_EQ(entered.size(), 1U) << "a second of pause is still left";
    frames(40);
    EXPECT_EQ(entered.size(), 2U);
}

TEST_F(Queues, ANullStepOrAnUnknownChannelChangesNothing) {
    queues->addState(nullptr, Channel::FrameList);
    const RefPtr<GameState> state = queues->createGameState();
    state->setEnter([this](GameState*) { entered.push_back("entered"); });
    // The step has a working handler, so if the value 2 were taken for a channel its entry would
    // show in the list.
    queues->addState(state, static_cast<Channel>(2));
    frames(3);
    EXPECT_THAT(entered, IsEmpty());
    EXPECT_TRUE(queues->isIdle());
}

// A player who rejoins mid-hand gets the sit-downs, then the scene with cards, bets and turn: the scene must not be
// played over seats that do not exist yet.
TEST_F(Queues, AnOrderedStepWaitsForTheFrameListStepsAddedBeforeIt) {
    add("sit 1", Channel::FrameList, 0.5F);
    add("sit 2", Channel::FrameList, 0.5F);
    add("scene", Channel::OrderedQueue);
    add("sit 3", Channel::FrameList, 0.5F);
    // The two holds before the scene add up to about a second: 0.3 falls inside the first one, and
    // 1.5 lies past both.
    advance(0.3F);
    EXPECT_THAT(entered, ElementsAre("sit 1@0")) << "the scene waits";
    advance(1.2F);
    ASSERT_EQ(entered.size(), 4U);
    EXPECT_EQ(entered[1].substr(0, 5), "sit 2");
    EXPECT_EQ(entered[2].substr(0, 5), "scene") << "once the sit-downs before it have finished";
    EXPECT_EQ(entered[3].substr(0, 5), "sit 3") << "a later sit-down does not wait for the scene";
}

TEST_F(Queues, AFrameStepMarkedToFollowTheQueueWaitsForTheOrderedStepsAddedBeforeIt) {
    add("hand", Channel::OrderedQueue, 0.5F);
    add("end", Channel::OrderedQueue, 1);
    const RefPtr<GameState> leave = add("leave", Channel::FrameList);
    // The mark is set after queueing but before any frame has run, so the channel has not looked
    // at the step yet.
    leave->setAfterEarlierQueue(true);
    add("sit", Channel::FrameList);
    add("buy-in", Channel::FrameList);
    add("next hand", Channel::OrderedQueue, 5);
    // Compares names alone, since the frame counter stands still during advance().
    const auto names = [&] {
        std::vector<std::string> played;
        for (const std::string& step : entered)
            played.push_back(step.substr(0, step.find('@')));
        return played;
    };
    // "hand" and "end" hold the queue for about 0.5 + 1 = 1.5 seconds. At 1.3 "end" is still
    // playing, so "leave" waits; at 1.8 it has finished.
    advance(1.3F);
    EXPECT_THAT(names(), ElementsAre("sit", "hand", "buy-in", "end"))
        << "only the leave waits: the frame list behind it goes on at once";
    advance(0.5F);
    EXPECT_THAT(names(), ElementsAre("sit", "hand", "buy-in", "end", "leave", "next hand"))
        << "the leave once the end has played; a later ordered step waits for it, not it for that";
}

TEST_F(Queues, ResetDropsEveryStepTheOnePlayingToo) {
    add("playing", Channel::OrderedQueue, 15);
    add("queued", Channel::OrderedQueue);
    add("seat", Channel::FrameList, 15);
    // One frame is enough to have a 15-second step playing on both channels, with "queued" still
    // waiting behind one of them.
    frames(1);
    queues->resetManager();
    EXPECT_TRUE(queues->isIdle());

    add("next table", Channel::OrderedQueue);
    frames(1);
    EXPECT_THAT(entered, ElementsAre("seat@1", "playing@1", "next table@2")) << "no 15 s stall after a reset";
}

TEST_F(Queues, AResetFromAHandlerLeavesTheQueuesEmptyAndSafe) {
    const RefPtr<GameState> state = queues->createGameState();
    // The reset comes from inside the step being entered, while the manager is in the middle of
    // its frame. "dropped" sits on the other channel, so it would be listed if that frame went on
    // to play it.
    state->setEnter([this](GameState*) { queues->resetManager(); });
    queues->addState(state, Channel::FrameList);
    add("dropped", Channel::OrderedQueue);
    frames(3);
    EXPECT_THAT(entered, IsEmpty());
    EXPECT_TRUE(queues->isIdle());
}

TEST_F(Queues, AStepKeepsItsRecordAndATargetHandlerIsNotCalledOnceTheTargetHasGone) {
    struct Record : Ref {};
    const RefPtr<Record> record = makeRef<Record>();
    struct Target : Owner {
        int calls = 0;
        void play(GameState*) { ++calls; }
    };
    // Held by a unique_ptr so that the test can destroy the target while a step still refers to
    // it.
    auto target = std::make_unique<Target>();
    const RefPtr<GameState> kept = queues->createGameState();
    kept->setData(record);
    kept->setEnter(target.get(), &Target::play);
    // Set after the member, so the check below shows that the target wins by kind and not by being
    // set last.
    kept->setEnter([this](GameState*) { entered.push_back("function"); });
    queues->addState(kept, Channel::FrameList);
    frames(1);
    EXPECT_EQ(target->calls, 1) << "the target's member wins over a function";
    EXPECT_THAT(entered, IsEmpty());
    EXPECT_EQ(kept->getData(), record.get());

    const RefPtr<GameState> orphan = queues->createGameState();
    orphan->setEnter(target.get(), &Target::play);
    queues->addState(orphan, Channel::FrameList);
    target.reset();
    frames(3);
    // The target's counter can no longer be read, so the check is that the step passed without its
    // handler and did not block the channel.
    EXPECT_TRUE(queues->isIdle());
}

}  // namespace
}  // namespace zavolo
