#include "engine/base/Scheduler.h"

#include <cmath>

#include "engine/base/Services.h"

namespace engine {
namespace {

// Sixty frames of 1/60 s must make a second although the sum of floats falls just short of it.
constexpr double kTolerance = 1e-4;

void advance(Timer& timer, float elapsed) {
    timer.phase += elapsed;
    timer.sinceLastCall += elapsed;
    const double wait = timer.calls == 0 && timer.timing.delay > 0 ? timer.timing.delay : timer.timing.interval;
    if (timer.phase + kTolerance < wait)
        return;

    // What is over counts towards the next call, so that an interval does not drift; whole missed calls are dropped.
    timer.phase = timer.timing.interval > 0 ? std::fmod(timer.phase - wait, timer.timing.interval) : 0;
    timer.finished = timer.timing.repeat != Timing::kForever && timer.calls >= timer.timing.repeat;
    ++timer.calls;
    const auto callback = timer.finished ? std::move(timer.callback) : timer.callback;
    const auto sinceLastCall = static_cast<float>(std::exchange(timer.sinceLastCall, 0));
    timer.owner.call([&] { (*callback)(sinceLastCall); });
}

}  // namespace

void Scheduler::runOnGlThread(std::function<void()> task) {
    const std::lock_guard lock(m_taskMutex);
    m_tasks.push_back(std::move(task));
}

void Scheduler::step(float elapsed) {
    // Timers started during this step begin with the next one.
    const std::size_t count = m_timers.size();
    runPostedTasks();
    for (std::size_t i = 0; i < count; ++i) {
        const auto timer = m_timers[i].lock();
        if (timer && !timer->finished && timer->owner.get()->isTicking())
            advance(*timer, elapsed);
    }
    std::erase_if(m_timers, [](const auto& timer) { return timer.expired() || timer.lock()->finished; });
}

void Scheduler::runPostedTasks() {
    std::unique_lock lock(m_taskMutex);
    const auto tasks = std::exchange(m_tasks, {});
    lock.unlock();
    for (const auto& task : tasks)
        task();
}

Scheduler& scheduler() {
    return Services::get<Scheduler>();
}

}  // namespace engine
