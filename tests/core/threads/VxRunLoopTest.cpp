/*
 * Checks the run loop with tasks posted from one thread at a time, from several threads at once
 * and from a running task. Most tests let their tasks write to a Journal and read it between calls
 * of step(); the test with many threads counts runs per task and notes calls made on a wrong
 * thread. Journals and counters belong to the test body and are held by reference, so they have to
 * outlive the tasks, whose destructors still write to them.
 */
#include <atomic>
#include <thread>

#include "core/VxRunLoop.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

using RunLoop = EngineTest;

struct Journal {
    std::vector<std::string> ran;
    std::vector<std::string> freed;
};

class NoteTask : public VxRunLoopObserver {
public:
    NoteTask(Journal& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}
    ~NoteTask() override { m_journal.freed.push_back(m_name); }
    void operate() override { m_journal.ran.push_back(m_name); }

private:
    Journal& m_journal;
    std::string m_name;
};

class CountedTask : public Ref, public VxRunLoopObserver {
public:
    explicit CountedTask(Journal& journal) : m_journal(journal) {}
    ~CountedTask() override { m_journal.freed.push_back("counted"); }
    void operate() override { m_journal.ran.push_back("counted"); }

private:
    Journal& m_journal;
};

TEST_F(RunLoop, RunsWhatOtherThreadsPostedOnTheNextFrameInPostingOrderAndFreesIt) {
    Journal journal;
    VxRunLoop* loop = VxRunLoop::getInstance();
    step();
    EXPECT_THAT(journal.ran, IsEmpty());

    // The join makes this post finish before the next thread starts, which is what makes the
    // expected order certain.
    std::thread([&] { loop->addObserver(new NoteTask(journal, "first")); }).join();
    std::thread([&] { loop->addObserver(new NoteTask(journal, "second")); }).join();
    // The Java side's callback copies its arguments into the task and returns before the task runs.
    std::thread([&] {
        std::string argument = "third";
        loop->addObserver(new NoteTask(journal, argument));
        // The task already owns a copy of the text, so it must still report "third" after this.
        argument.assign("overwritten");
    }).join();
    loop->addObserver(nullptr);
    EXPECT_THAT(journal.ran, IsEmpty());

    step();
    EXPECT_THAT(journal.ran, ElementsAre("first", "second", "third"));
    EXPECT_THAT(journal.freed, ElementsAre("first", "second", "third"));
    step();
    EXPECT_EQ(journal.ran.size(), 3U);
}

// Threads post while frames run: every task runs once and is freed, both on the GL thread.
TEST_F(RunLoop, TasksPostedDuringFramesFromManyThreadsEachRunOnce) {
    // 4 threads with 100 tasks each fill 400 slots. Thread t owns the slots from t * 100 to t *
    // 100 + 99, so task 5 of thread 2 counts in slot 205.
    constexpr int kThreads = 4;
    constexpr int kEach = 100;
    struct Tally : VxRunLoopObserver {
        Tally(std::vector<int>& ran, int& elsewhere, std::thread::id glThread, int index)
            : ran(ran), elsewhere(elsewhere), glThread(glThread), index(index) {}
        // The destructor checks its thread too, since a task could run on the right thread and
        // still be deleted on another.
        ~Tally() override { elsewhere += std::this_thread::get_id() == glThread ? 0 : 1; }
        void operate() override {
            elsewhere += std::this_thread::get_id() == glThread ? 0 : 1;
            ++ran[static_cast<std::size_t>(index)];
        }
        // Plain integers are enough for the counters as long as the loop keeps its rule that tasks
        // run and are freed on one thread.
        std::vector<int>& ran;
        int& elsewhere;
        std::thread::id glThread;
        int index;
    };
    const std::thread::id glThread = std::this_thread::get_id();
    std::vector<int> ran(kThreads * kEach);
    int elsewhere = 0;
    VxRunLoop* loop = VxRunLoop::getInstance();
    // Atomic because the posting threads raise it while the test's thread reads it.
    std::atomic<int> finished = 0;
    // Declared after the counters and finished, so the jthreads are joined before those are
    // destroyed, even when the ASSERT below leaves the test early.
    std::vector<std::jthread> posters;
    for (int t = 0; t < kThreads; ++t) {
        // t is copied because the loop goes on changing it while the thread runs.
        posters.emplace_back([&, t] {
            for (int n = 0; n < kEach; ++n)
                loop->addObserver(new Tally(ran, elsewhere, glThread, t * kEach + n));
            ++finished;
        });
    }
    ASSERT_TRUE(waitUntil([&] { return finished == kThreads; }));
    // A poster raises finished only after its last post, so all 400 tasks have been handed over by
    // now. This frame runs those that no earlier frame took.
    step();
    // A slot at 0 would be a lost task, and one at 2 a task that ran twice.
    EXPECT_THAT(ran, Each(1));
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(RunLoop, ATaskPostedByARunningTaskRunsOnTheFollowingFrame) {
    Journal journal;
    struct Poster : VxRunLoopObserver {
        explicit Poster(Journal& journal) : journal(journal) {}
        void operate() override {
            journal.ran.push_back("poster");
            VxRunLoop::getInstance()->addObserver(new NoteTask(journal, "posted"));
        }
        Journal& journal;
    };
    VxRunLoop::getInstance()->addObserver(new Poster(journal));

    step();
    EXPECT_THAT(journal.ran, ElementsAre("poster"));
    step();
    EXPECT_THAT(journal.ran, ElementsAre("poster", "posted"));
}

TEST_F(RunLoop, KeepsACountedTaskAliveWhilePendingAndGivesBackItsOneReference) {
    Journal journal;
    auto task = makeRef<CountedTask>(journal);
    VxRunLoop::getInstance()->addObserver(task);
    // One reference is held by the local variable and one by the loop.
    EXPECT_EQ(task->referenceCount(), 2);

    task = nullptr;
    EXPECT_THAT(journal.freed, IsEmpty());
    step();
    EXPECT_THAT(journal.ran, ElementsAre("counted"));
    EXPECT_THAT(journal.freed, ElementsAre("counted"));
}

TEST_F(RunLoop, FreesWhatIsStillPendingWhenTheEngineStopsWithoutRunningIt) {
    Journal journal;
    VxRunLoop::getInstance()->addObserver(new NoteTask(journal, "plain"));
    VxRunLoop::getInstance()->addObserver(makeRef<CountedTask>(journal));

    restartEngine();

    EXPECT_THAT(journal.ran, IsEmpty());
    EXPECT_THAT(journal.freed, ElementsAre("plain", "counted"));
    VxRunLoop::getInstance()->addObserver(new NoteTask(journal, "after restart"));
    step();
    EXPECT_THAT(journal.ran, ElementsAre("after restart"));
}

}  // namespace
}  // namespace zavolo
