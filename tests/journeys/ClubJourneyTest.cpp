#include <fmt/format.h>

#include "core/ZavoloConfig.h"
#include "core/view/Loading.h"
#include "core/view/ViewFactory.h"
#include "core/view/ViewManager.h"
#include "engine/io/Settings.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/data/clubs/ClubDataManager.h"
#include "hall/data/clubs/clubBaseInfo.h"
#include "hall/ui/club/MyClubView.h"
#include "hall/ui/club/SearchClubItem.h"
#include "hall/ui/club/SearchClubLayer.h"
#include "net/web/WebApiConfig.h"
#include "protocol/hall/MainMessageController.h"
#include "tests/journeys/ClubJourney.h"
#include "tests/standin/StandInProcess.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

TEST_F(ClubJourney, APlayerFoundsAClubThatAnotherFindsByNameAndOpens) {
    signIn(kAdaNumber);
    open("MyClubView");
    ASSERT_TRUE(waitUntil([] {
        auto* screen = dynamic_cast<MyClubView*>(views().GetCurrentView());
        return screen && screen->rows().size() == 1;
    })) << "River Rats";
    saveScreen("club_my_clubs_en");
    tap("btnClubFun");
    settle();
    saveScreen("club_menu_en");
    tap("btnCreateClub");
    ASSERT_TRUE(waitForView("CreateClubView"));
    ASSERT_TRUE(waitUntil([this] { return dynamic_cast<Text*>(find("tfClubCount"))->string() == "1/3"; }));
    fill("editClubName", "Night Owls");
    saveScreen("club_create_en");
    tap("btnCreate");
    ASSERT_TRUE(waitForView("ChatRoomView"));
    EXPECT_EQ(views().GetViewNames(), (std::vector<std::string>{"MainView", "MyClubView", "ChatRoomView"}))
        << "the new club's room took the creation screen's place";
    views().Back(ViewManager::Default, 0);
    ASSERT_TRUE(waitForView("MyClubView"));
    EXPECT_EQ(dynamic_cast<MyClubView*>(views().GetCurrentView())->rows().size(), 2U);

    signOut();
    signIn(kBrunoNumber);
    searchFor("night");
    ASSERT_TRUE(waitForResults(1));
    EXPECT_EQ(results(), std::vector<std::string>{"Night Owls"});
    saveScreen("club_search_en");
    tap("btnItem");
    ASSERT_TRUE(waitForView("ClubInfoLayer"));
    const auto* club = dynamic_cast<const clubBaseInfo*>(views().GetCurrentView()->handedData());
    ASSERT_NE(club, nullptr);
    EXPECT_EQ(club->m_clubName, "Night Owls");
    EXPECT_EQ(club->m_clubType, "SearchClub");
}

TEST_F(ClubJourney, SearchResultsComeTenAtATimeAsTheListIsScrolledToItsEnd) {
    ASSERT_NE(standIn.hook(fmt::format("/standin/club?mid={}&name=Deep%20Stack&count=25", kChen)), "");
    signIn(kAdaNumber);
    searchFor("deep stack");
    ASSERT_TRUE(waitForResults(10));
    // A drag to the end asks for the next page, one at a time.
    std::vector<std::size_t> seen{results().size()};
    for (int drags = 0; drags < 20 && seen.back() < 25; ++drags) {
        drag({375, 300}, {375, 1100});
        ASSERT_TRUE(waitUntil([&] { return !searchScreen()->paging().isWaiting(); }));
        if (results().size() != seen.back())
            seen.push_back(results().size());
    }
    for (const std::size_t shown : seen)
        EXPECT_TRUE(shown % 10 == 0 || shown == 25) << shown << " rows: pages come whole";
    EXPECT_EQ(seen.back(), 25U);
    drag({375, 300}, {375, 1100});
    advance(1);
    EXPECT_EQ(results().size(), 25U);
    std::vector<std::string> expected;
    for (int at = 1; at <= 25; ++at)
        expected.push_back(fmt::format("Deep Stack {}", at));
    EXPECT_EQ(results(), expected) << "each page once, in order";
    EXPECT_FALSE(dynamic_cast<SearchClubLayer*>(views().GetCurrentView())->paging().hasMore());
}

}  // namespace
}  // namespace zavolo
