#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/base/Owner.h"

namespace engine {

// One timer of an Owner. It runs for as long as the owner holds it.
struct Timer {
    OwnerHandle owner;
    Timing timing;
    std::shared_ptr<const std::function<void(float)>> callback;
    double sinceLastCall = 0;
    double phase = 0;
    int calls = 0;
    bool finished = false;
};

// Moves the timers on, once a frame. Timers are started through Owner.
class Scheduler {
public:
    void add(const std::shared_ptr<Timer>& timer) { m_timers.push_back(timer); }

    // Runs `task` on the GL thread at the start of the next step. Any thread.
    void runOnGlThread(std::function<void()> task);

    void step(float elapsed);

private:
    void runPostedTasks();

    std::vector<std::weak_ptr<Timer>> m_timers;
    std::mutex m_taskMutex;
    std::vector<std::function<void()>> m_tasks;
};

Scheduler& scheduler();

}  // namespace engine
