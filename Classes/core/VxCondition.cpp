/*
 * Blocks a thread on a condition variable until another notifies it; wait() gives up the mutex
 * while asleep, so signal() can take it.
 */
#include "core/VxCondition.h"

namespace zavolo {

void VxCondition::signal() {
    const std::lock_guard lock(m_mutex);
    m_condition.notify_one();
}

void VxCondition::wait() {
    std::unique_lock lock(m_mutex);
    m_condition.wait(lock);
}

}  // namespace zavolo
