#include "net/socket/MessageQueue.h"

namespace zavolo {

namespace {

RefPtr<MsgBase> takeOldest(std::deque<RefPtr<MsgBase>>& messages) {
    if (messages.empty())
        return nullptr;
    RefPtr<MsgBase> oldest = std::move(messages.front());
    messages.pop_front();
    return oldest;
}

}  // namespace

void MessageQueue::push(RefPtr<MsgBase> msg) {
    const std::lock_guard lock(m_mutex);
    m_incoming.push_back(std::move(msg));
}

RefPtr<MsgBase> MessageQueue::pop() {
    const std::lock_guard lock(m_mutex);
    return takeOldest(m_incoming);
}

RefPtr<MsgBase> MessageQueue::popDelivered() {
    return takeOldest(m_delivered);
}

}  // namespace zavolo
