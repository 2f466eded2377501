#pragma once

#include <deque>
#include <mutex>

#include "net/socket/MsgBase.h"

namespace zavolo {

// The messages that socket threads hand to the GL thread, oldest first, and those already delivered, which live
// into a later frame so that a listener may keep using one through its own. The incoming side is safe on any
// thread; the delivered side is the GL thread's.
class MessageQueue {
public:
    void push(RefPtr<MsgBase> msg);
    // Runs `attempt` under the queue's lock and queues what it returns, if anything, so that nothing the attempt
    // itself makes another thread queue can overtake it.
    template <class Attempt>
    void pushFrom(Attempt attempt) {
        const std::lock_guard lock(m_mutex);
        if (RefPtr<MsgBase> msg = attempt())
            m_incoming.push_back(std::move(msg));
    }
    // The oldest queued message, or null.
    RefPtr<MsgBase> pop();
    // Takes the queued messages for which `stale` holds out of the queue, undelivered.
    template <class Stale>
    void drop(Stale stale) {
        const std::lock_guard lock(m_mutex);
        std::erase_if(m_incoming, [&stale](const RefPtr<MsgBase>& msg) { return stale(*msg); });
    }

    void keepDelivered(RefPtr<MsgBase> msg) { m_delivered.push_back(std::move(msg)); }
    // The oldest delivered message, or null.
    RefPtr<MsgBase> popDelivered();

private:
    std::mutex m_mutex;
    std::deque<RefPtr<MsgBase>> m_incoming;
    std::deque<RefPtr<MsgBase>> m_delivered;
};

}  // namespace zavolo
