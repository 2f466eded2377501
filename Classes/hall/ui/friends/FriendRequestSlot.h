#pragma once

#include "core/Zavolo.h"
#include "hall/data/friends/FriendMessages.h"

namespace engine {
class Node;
}  // namespace engine

namespace zavolo {

class FriendVerificationLayer;

// The place over a list screen where its friend request screen opens: one at a time, and a second press of an add
// button closes the open one instead of opening another. The request screen's way back closes it. The slot belongs
// to the screen it serves and lives as long as it. GL thread only.
class FriendRequestSlot {
public:
    explicit FriendRequestSlot(Node& screen) : m_screen(screen) {}

    void toggle(const wire::CMD_SC_SearchFriendBack& target);
    // removeVerification: nothing when none is open.
    void close();
    FriendVerificationLayer* open() const { return m_open; }

private:
    Node& m_screen;
    FriendVerificationLayer* m_open = nullptr;
};

}  // namespace zavolo
