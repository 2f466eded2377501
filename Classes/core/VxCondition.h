#pragma once

#include <condition_variable>
#include <mutex>

#include "core/Zavolo.h"

namespace zavolo {

// A bare wake-up between two threads. wait() has no predicate: a signal given while nobody waits is lost. Any thread.
class VxCondition : public Ref {
public:
    // Wakes one waiting thread.
    void signal();
    // Blocks until signalled.
    void wait();

private:
    std::condition_variable m_condition;
    std::mutex m_mutex;
};

}  // namespace zavolo
