/*
 * Checks when tasks handed to the run loop run and when they are freed. Each task notes its
 * operate() call and its destruction in a Journal that the test owns, and the test advances the
 * engine with step() and reads the Journal between frames. Tasks may be posted from other threads
 * or from a running task, and they wait for a later step(). The Journal has to outlive its tasks,
 * as they hold it by reference and write to it even from their destructors.
 */
#include <thread>

#include "core/VxRunLoop.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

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

// Carries a reference count besides the observer interface, so the loop is one owner among others
// here and not the sole one, as it is for a NoteTask passed in by plain pointer.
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

    // Joining each thread before the next one starts fixes the posting order; otherwise the
    // ElementsAre checks below would depend on scheduling.
    std::thread([&] { loop->addObserver(new NoteTask(journal, "first")); }).join();
    std::thread([&] { loop->addObserver(new NoteTask(journal, "second")); }).join();
    // The Java side's callback copies its arguments into the task and returns before the task runs.
    std::thread([&] {
        std::string argument = "third";
        loop->addObserver(new NoteTask(journal, argument));
        argument.assign("overwritten");
    }).join();
    // A null observer adds nothing: the next frame still runs just the three tasks.
    loop->addObserver(nullptr);
    EXPECT_THAT(journal.ran, IsEmpty());

    step();
    EXPECT_THAT(journal.ran, ElementsAre("first", "second", "third"));
    EXPECT_THAT(journal.freed, ElementsAre("first", "second", "third"));
    step();
    EXPECT_EQ(journal.ran.size(), 3U);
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
    EXPECT_EQ(task->referenceCount(), 2);

    // The count drops from 2 to 1, and the loop's reference alone keeps the task alive until its
    // frame.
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
    // Both were destroyed in posting order, though neither ran.
    EXPECT_THAT(journal.freed, ElementsAre("plain", "counted"));
    VxRunLoop::getInstance()->addObserver(new NoteTask(journal, "after restart"));
    step();
    EXPECT_THAT(journal.ran, ElementsAre("after restart"));
}

}  // namespace
}  // namespace zavolo
