/*
 * Checks how an Owner ties observers and timers to its own lifetime, and how a Payload refuses to
 * be read as something it is not. The fixture aliases all name EngineTest, so they differ only in
 * the suite name that the tests report. The callbacks write into locals captured by reference, and
 * each test drives the engine itself by stepping, advancing or posting before it compares what was
 * written.
 */
#include "engine/Engine.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using testing::ElementsAre;

using Objects = EngineTest;
using Observers = EngineTest;
using Timers = EngineTest;

// Both reference-counted and an Owner. The destructor sets a flag that belongs to the test, so the
// bool must outlive the object.
struct CountedOwner : Ref, Owner {
    explicit CountedOwner(bool& destroyed) : destroyed(destroyed) {}
    ~CountedOwner() override { destroyed = true; }
    bool& destroyed;
};

// An object that a timer made and nobody keeps is still there while the frame is drawn, and goes at the frame's end.
TEST_F(Objects, WhatAFrameAutoreleasesLivesThroughItsDrawing) {
    bool destroyed = false;
    Owner owner;
    owner.schedule("make", {.repeat = 0}, [&](float) { engine::make<CountedOwner>(destroyed); });
    engine::step(1.0F / 60);
    engine::window::present();
    EXPECT_FALSE(destroyed);
    engine::endFrame();
    EXPECT_TRUE(destroyed);
}

TEST_F(Observers, RegisterOnceAndMayComeAndGoDuringAPost) {
    std::vector<std::string> heard;
    Owner first, late;
    auto doomed = std::make_unique<Owner>();
    // Changes the set of observers while the post is going through it. In the first post "doomed"
    // dies before its turn and "late" joins too late to hear it. In the second the reset finds
    // nothing to drop, the repeated registration of "late" is ignored, and "late" is heard once.
    first.observe("news", [&] {
        heard.push_back("first");
        doomed.reset();
        late.observe("news", [&] { heard.push_back("late"); });
    });
    // The same owner and name as above, so this callback is not added and "twice" is never heard.
    first.observe("news", [&] { heard.push_back("twice"); });
    doomed->observe("news", [&] { heard.push_back("doomed"); });

    post("news");
    post("news");

    EXPECT_THAT(heard, ElementsAre("first", "first", "late"));
}

TEST_F(Observers, CountedOwnerOutlivesTheCallbackThatDropsIt) {
    bool destroyed = false;
    auto owner = makeRef<CountedOwner>(destroyed);
    // Called only after the owner has died, where the wrapper must skip the callback instead of
    // running it.
    const auto reply = owner->guarded([] { FAIL() << "reached a dead owner"; });
    owner->observe("news", [&] {
        // Drops the last reference from inside the owner's own callback. The owner has to last
        // until the callback returns, because the lambda and its captures are still in use on the
        // next line.
        owner = nullptr;
        EXPECT_FALSE(destroyed);
    });

    post("news");
    reply();

    EXPECT_TRUE(destroyed);
}

TEST(Payloads, YieldNothingForTheWrongTypeOrAShortRecord) {
    const std::int32_t number = 7;
    EXPECT_EQ(Payload(bytesOf(number)).record<std::int32_t>(), 7);
    // The record holds 4 bytes and an int64 needs 8, so nothing is read.
    EXPECT_FALSE(Payload(bytesOf(number)).record<std::int64_t>());
    EXPECT_FALSE(Payload(bytesOf(number)).integer());
    EXPECT_FALSE(Payload(7).object<Ref>());
    EXPECT_FALSE(Payload(makeRef<Ref>().get()).object<CountedOwner>());
}

TEST_F(Timers, FirstCallComesAtTheDelayAndRepeatCountsTheRest) {
    Owner owner;
    std::vector<long> waits;
    owner.schedule("tick", {.interval = 1, .delay = 3, .repeat = 2},
                   [&](float elapsed) { waits.push_back(std::lround(elapsed * 60)); });

    advance(10);

    // In sixtieths of a second: the 3 s delay gives 180, then repeat = 2 adds two calls 60 apart.
    // The last comes at 5 s, so the other half of advance(10) brings no more.
    EXPECT_THAT(waits, ElementsAre(180, 60, 60));
    EXPECT_FALSE(owner.isScheduled("tick"));
}

TEST_F(Timers, SchedulingALiveKeyKeepsItsPhaseAndATimerMayRemoveItself) {
    Owner owner;
    int calls = 0;
    const auto tick = [&](float) {
        // The timer removes itself before it counts, so the callable must stay usable for the rest
        // of this call.
        owner.unschedule("tick");
        ++calls;
    };
    owner.schedule("tick", {.interval = 1}, tick);
    advance(0.5);
    // Half the interval has passed. The call is still due at 1 s, at the end of the next advance;
    // a fresh start would move it to 1.5 s and leave calls at 0.
    owner.schedule("tick", {.interval = 1}, tick);

    advance(0.5);
    EXPECT_EQ(calls, 1);
    advance(3);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace zavolo
