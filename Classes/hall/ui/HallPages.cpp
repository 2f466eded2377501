#include "hall/ui/HallPages.h"

#include "hall/ui/MainView.h"
#include "hall/ui/account/MyGroupView.h"
#include "hall/ui/friends/MyContactView.h"
#include "hall/ui/lobby/HallGamePage.h"
#include "hall/ui/lobby/standings/UIGameStandings.h"
#include "hall/ui/notices/UINoticeList.h"

namespace zavolo {
namespace {

// Pages that fill the whole canvas stand this much below the tab area, behind the tab bar.
constexpr Vec2 kFullCanvasPage{0, -100};

struct PageRow {
    HallTab tab;
    HallPage (*make)(MainView& hall, Size size);
};

// One row a tab page.
constexpr PageRow kPages[] = {
    {kContactsTab,
     [](MainView&, Size) { return HallPage{.node = MyContactView::create(), .position = kFullCanvasPage}; }},
    // The list goes under the title bar that the hall draws, and its unread total is the tab's badge.
    {kMomentsTab,
     [](MainView& hall, Size size) {
         UINoticeList* notices = UINoticeList::create(size.width, size.height - MainView::kMomentsBarHeight);
         if (!notices)
             return HallPage{};
         notices->setUpdateTotalNewCountCallback([&hall](int total) { hall.updateMomentsBadge(total); });
         return HallPage{.node = notices};
     }},
    {kStandingsTab,
     [](MainView&, Size) {
         UIGameStandings* standings = UIGameStandings::create();
         if (!standings)
             return HallPage{};
         standings->setName("UIGAMESTANDINGS");
         return HallPage{.node = standings, .onShown = [standings] { standings->refreshViewData(); }};
     }},
    {kGameTab, [](MainView& hall, Size size) { return HallPage{.node = HallGamePage::create(hall, size)}; }},
    {kMeTab, [](MainView&, Size) { return HallPage{.node = MyGroupView::create(), .position = kFullCanvasPage}; }},
};

}  // namespace

HallPage makeHallPage(HallTab tab, MainView& hall, Size size) {
    for (const PageRow& row : kPages) {
        if (row.tab == tab)
            return row.make(hall, size);
    }
    logInfo("[info] MainView has no page for tab {} yet", static_cast<int>(tab));
    return {};
}

}  // namespace zavolo
