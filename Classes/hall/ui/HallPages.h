#pragma once

#include <functional>

#include "core/Zavolo.h"
#include "engine/math/Geometry.h"

namespace engine {
class Node;
}

namespace zavolo {

class MainView;

// The tabs of the main hall, by key: the key is the tab's place in the tab bar and the index of its page.
enum HallTab : int {
    kContactsTab = 0,
    kMomentsTab = 1,
    kGameTab = 2,
    kStandingsTab = 3,
    kMeTab = 4,
    kHallTabCount = 5,
};

// What one tab of the hall shows: the page, where it stands in the tab's area, and what it does each time its tab
// is opened.
struct HallPage {
    Node* node = nullptr;
    Vec2 position;
    std::function<void()> onShown;
};

// Makes the page of `tab` for `hall`, in an area of `size`: each tab's page has its row in HallPages.cpp, as each
// screen has its row in the view factory. A tab without a row gets no page, with a log line. GL thread only.
HallPage makeHallPage(HallTab tab, MainView& hall, Size size);

}  // namespace zavolo
