/*
 * Opens or closes a single request screen, with m_open as the whole state; while one is open,
 * toggle ignores its target, even for another person.
 */
#include "hall/ui/friends/FriendRequestSlot.h"

#include "hall/ui/friends/FriendVerificationLayer.h"

namespace zavolo {
namespace {

constexpr int kOverList = 200;

}  // namespace

void FriendRequestSlot::toggle(const wire::CMD_SC_SearchFriendBack& target) {
    if (m_open) {
        close();
        return;
    }
    m_open = FriendVerificationLayer::create(target, [this] { close(); });
    if (m_open)
        m_screen.addChild(m_open, kOverList);
}

void FriendRequestSlot::close() {
    if (!m_open)
        return;
    m_open->removeFromParent();
    m_open = nullptr;
}

}  // namespace zavolo
