/*
 * Puts the log, the service registry and the scheduler under load from eight threads at once. Each
 * thread writes numbered lines or posts numbered tasks, and the numbers are then gathered per
 * thread and compared with 0 to 199, which shows a loss, a repeat or a swap alike. Order between
 * different threads is left open. The service tests also restart the engine, to see that services
 * end with it.
 */
#include <atomic>
#include <latch>
#include <map>
#include <numeric>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Services.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using testing::Each;
using testing::SizeIs;

constexpr int kThreads = 8;
constexpr int kEach = 200;

// Runs `work(index)` on `kThreads` threads that all start together, and waits for them.
void onThreads(const std::function<void(int)>& work) {
    // The latch is declared before the threads, so the vector joins them before the latch goes.
    // Each thread waits until all eight have arrived, which makes their work overlap.
    std::latch start(kThreads);
    std::vector<std::jthread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            work(i);
        });
    }
}

// The numbers of the lines "thread <t> line <n>" that each thread wrote, in the order they were seen.
std::map<int, std::vector<int>> linesByThread(const std::vector<std::string>& lines) {
    std::map<int, std::vector<int>> seen;
    for (const std::string& line : lines) {
        int thread = -1;
        int number = -1;
        // A line that was torn or mixed with another fails to match or gives a wrong number, and
        // the comparison with upTo then shows it.
        if (std::sscanf(line.c_str(), "[info] thread %d line %d", &thread, &number) == 2)
            seen[thread].push_back(number);
    }
    return seen;
}

std::vector<int> upTo(int count) {
    std::vector<int> numbers(static_cast<std::size_t>(count));
    std::iota(numbers.begin(), numbers.end(), 0);
    return numbers;
}

using CrossThread = EngineTest;

TEST_F(CrossThread, LinesLoggedFromManyThreadsArriveWholeAndInEachThreadsOrder) {
    onThreads([](int thread) {
        for (int n = 0; n < kEach; ++n)
            engine::logInfo("thread {} line {}", thread, n);
    });
    const auto seen = linesByThread(logLines());
    ASSERT_THAT(seen, SizeIs(kThreads));
    for (const auto& [thread, numbers] : seen)
        EXPECT_EQ(numbers, upTo(kEach)) << "thread " << thread;
}

// A sink changed while other threads log: each line goes whole to the one sink or to the other.
TEST(LogSinks, ChangeWhileOtherThreadsLog) {
    // Neither vector has a lock of its own, so the test relies on the log to call its sinks one at
    // a time.
    std::vector<std::string> first;
    std::vector<std::string> second;
    std::atomic<bool> switched = false;
    engine::setLogSink([&](std::string_view line) { first.emplace_back(line); });
    onThreads([&](int thread) {
        for (int n = 0; n < kEach; ++n) {
            engine::logInfo("thread {} line {}", thread, n);
            if (thread == 0 && n == kEach / 2) {
                engine::setLogSink([&](std::string_view line) { second.emplace_back(line); });
                switched = true;
            }
        }
    });
    // Both sinks hold references to local vectors, so they must be gone before the test returns,
    // including by a failed ASSERT below.
    engine::setLogSink({});
    ASSERT_TRUE(switched);
    EXPECT_FALSE(second.empty());
    // Whatever a thread wrote before the switch is in the first vector, so joining the two in this
    // order keeps each thread's lines in sequence.
    std::vector<std::string> all = first;
    all.insert(all.end(), second.begin(), second.end());
    const auto seen = linesByThread(all);
    ASSERT_THAT(seen, SizeIs(kThreads));
    for (const auto& [thread, numbers] : seen)
        EXPECT_EQ(numbers, upTo(kEach)) << "thread " << thread;
}

struct Made {
    static inline std::atomic<int> count = 0;
    Made() { ++count; }
    int value = 42;
};

TEST_F(CrossThread, ThreadsThatAskForAServiceAtOnceShareTheOneMadeFirst) {
    // The count is static and outlives an engine restart, so another test may have left it above
    // zero.
    Made::count = 0;
    std::vector<Made*> got(kThreads);
    onThreads([&](int thread) { got[static_cast<std::size_t>(thread)] = &engine::Services::get<Made>(); });
    EXPECT_EQ(Made::count, 1);
    EXPECT_THAT(got, Each(engine::Services::find<Made>()));
    EXPECT_EQ(got[0]->value, 42);

    restartEngine();
    EXPECT_EQ(engine::Services::find<Made>(), nullptr) << "the services go with the engine";
}

// A service that runs a thread of its own, which asks for another service until the destructor ends it.
struct Worker {
    Worker()
        : thread([this](std::stop_token stop) {
              while (!stop.stop_requested())
                  asked += engine::Services::get<Made>().value > 0 ? 1 : 0;
          }) {}
    std::atomic<int> asked = 0;
    // Declared last, so that the counter exists before the thread starts and outlives it. The
    // destructor of jthread asks the loop to stop and then joins it.
    std::jthread thread;
};

TEST_F(CrossThread, AServiceEndsItsThreadWhileThatThreadAsksForServices) {
    engine::Services::get<Made>();
    Worker& worker = engine::Services::get<Worker>();
    // More than ten asks show that the loop is running when the restart comes. If the restart held
    // a lock that get needs while it joined the thread, the test would hang here.
    ASSERT_TRUE(waitUntil([&] { return worker.asked > 10; }));
    restartEngine();
    EXPECT_EQ(engine::Services::find<Worker>(), nullptr);
}

TEST_F(CrossThread, TasksPostedFromOtherThreadsRunOnTheGlThreadInEachThreadsOrder) {
    const std::thread::id glThread = std::this_thread::get_id();
    // Plain variables do for these two because the tasks should all run on this thread; the count
    // of posts is raised by the posters and has to be atomic.
    std::map<int, std::vector<int>> ran;
    int elsewhere = 0;
    std::atomic<int> posted = 0;
    // onThreads blocks until its threads are done, so it gets a thread of its own and leaves this
    // one free to run frames.
    std::jthread posters([&] {
        onThreads([&](int thread) {
            for (int n = 0; n < kEach; ++n) {
                engine::scheduler().runOnGlThread([&, thread, n] {
                    elsewhere += std::this_thread::get_id() == glThread ? 0 : 1;
                    ran[thread].push_back(n);
                });
                ++posted;
            }
        });
    });
    // Frames run while the tasks are being posted.
    ASSERT_TRUE(waitUntil([&] { return posted == kThreads * kEach; }));
    // The count rises after each post, so at 8 * 200 = 1600 every task is queued, but the last
    // ones may still be waiting for a frame.
    step();
    EXPECT_EQ(elsewhere, 0);
    ASSERT_THAT(ran, SizeIs(kThreads));
    for (const auto& [thread, numbers] : ran)
        EXPECT_EQ(numbers, upTo(kEach)) << "thread " << thread;
}

}  // namespace
}  // namespace zavolo
