/*
 * Holds posted tasks in a vector guarded by a mutex; a per-frame timer set up in the constructor
 * swaps that vector out and runs its tasks. The loop owns a task from addObserver() until
 * dispose(), whether it ran or was still pending at destruction.
 */
#include "core/VxRunLoop.h"

#include "engine/base/Services.h"

namespace zavolo {
namespace {

// The instance lives with the engine's other services, so a restarted engine gets a run loop of its own.
struct RunLoopInstance {
    RefPtr<VxRunLoop> loop = makeRef<VxRunLoop>();
};

}  // namespace

VxRunLoop* VxRunLoop::getInstance() {
    return Services::get<RunLoopInstance>().loop;
}

VxRunLoop* VxRunLoop::running() {
    // find() is used instead of get() so that asking from another thread cannot create the
    // instance there.
    const RunLoopInstance* instance = Services::find<RunLoopInstance>();
    return instance ? instance->loop.get() : nullptr;
}

VxRunLoop::VxRunLoop() {
    scheduleEveryFrame("VxRunLoop::update", [this](float elapsed) { update(elapsed); });
}

VxRunLoop::~VxRunLoop() {
    for (VxRunLoopObserver* task : m_pending)
        dispose(task);
}

void VxRunLoop::addObserver(VxRunLoopObserver* task) {
    if (!task)
        return;
    // Retained before it is queued, because the GL thread may run and release it as soon as the
    // lock is free.
    if (const auto* counted = dynamic_cast<const Ref*>(task))
        counted->retain();
    const std::lock_guard lock(m_mutex);
    m_pending.push_back(task);
}

void VxRunLoop::update(float /*elapsed*/) {
    std::unique_lock lock(m_mutex);
    if (m_pending.empty())
        return;
    // The mutex is not recursive: if it were still held below, a task that calls addObserver()
    // would deadlock.
    const std::vector<VxRunLoopObserver*> tasks = std::exchange(m_pending, {});
    lock.unlock();
    for (VxRunLoopObserver* task : tasks) {
        task->operate();
        dispose(task);
    }
}

void VxRunLoop::dispose(VxRunLoopObserver* task) {
    // Other holders may still count on a counted task, so it gives up one reference instead of
    // being deleted.
    if (const auto* counted = dynamic_cast<const Ref*>(task))
        counted->release();
    else
        delete task;
}

}  // namespace zavolo
