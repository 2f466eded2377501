#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Zavolo.h"
#include "hall/data/friends/ContactsDataManager.h"

namespace engine {
class Node;
}  // namespace engine

namespace zavolo {

// The friend lists show the signed-in user's friends in sections by the first letter of their nicknames: "A" to
// "Z", then "#" for every other name, each under a header, a letter without friends left out. GL thread only.
struct FriendSections {
    static constexpr const char* kHeaderLayout = "res/signItem.csb";

    using Friends = std::vector<RefPtr<FriendData>>;

    // Calls `each` for the sections that the manager holds, in the order they are shown.
    static void forEach(const std::function<void(const std::string& key, const Friends& friends)>& each);
    // A section's header naming `key`, or null when its layout cannot be had.
    static Node* makeHeader(const std::string& key);
    // How many sections there are to show.
    static int count();
};

}  // namespace zavolo
