#include <fmt/format.h>

#include "core/CityDataManager.h"
#include "core/Languages.h"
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
#include "hall/ui/club/clubCityLayer.h"
#include "hall/ui/club/clubcityList.h"
#include "net/web/WebApiConfig.h"
#include "protocol/hall/MainMessageController.h"
#include "protocol/hall/SendHallMsg.h"
#include "tests/journeys/ClubJourney.h"
#include "tests/standin/StandInProcess.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

TEST_F(ClubJourney, APlayerFoundsAClubThatAnotherFindsByNameAndOpens) {
    signIn(kAdaNumber);
    open("MyClubView");
    ASSERT_TRUE(waitUntil([] {
        // The cast gives null while another view is current, so the wait goes on until this screen
        // is up and its row has come.
        auto* screen = dynamic_cast<MyClubView*>(views().GetCurrentView());
        return screen && screen->rows().size() == 1;
    })) << "River Rats";
    saveScreen("club_my_clubs_en");
    tap("btnClubFun");
    settle();
    saveScreen("club_menu_en");
    tap("btnCreateClub");
    ASSERT_TRUE(waitForView("CreateClubView"));
    // The caption counts clubs held against the limit: Ada starts with one, so the form still lets
    // her make another.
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

    // Bruno has his own session, so the club he finds must have come from the server. His
    // lower-case "night" also shows that the search ignores case and takes part of a name.
    signOut();
    signIn(kBrunoNumber);
    searchFor("night");
    ASSERT_TRUE(waitForResults(1));
    EXPECT_EQ(results(), std::vector<std::string>{"Night Owls"});
    saveScreen("club_search_en");
    tap("btnItem");
    ASSERT_TRUE(waitForView("ClubInfoLayer"));
    // The info screen is handed the club of the tapped row. The cast gives null for data of
    // another type, hence the check before its fields are read.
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
    std::vector<std::string> expected;
    for (int at = 1; at <= 25; ++at)
        expected.push_back(fmt::format("Deep Stack {}", at));
    // A drag to the end asks for the next page, one at a time: a second drag while the first is unanswered asks for
    // nothing, so that no page comes twice and none is skipped (the answer may come between the two).
    drag({375, 300}, {375, 1100});
    drag({375, 300}, {375, 1100});
    ASSERT_TRUE(waitUntil([&] { return !searchScreen()->paging().isWaiting(); }));
    settle();
    // If the first drag's answer came after the second drag, one page was added: 10 + 10 = 20. If
    // it came between them, the second drag fetched the last five as well: 25.
    ASSERT_TRUE(results().size() == 20U || results().size() == 25U) << results().size();
    EXPECT_EQ(results(), std::vector<std::string>(expected.begin(), expected.begin() + results().size()));
    std::vector<std::size_t> seen{results().size()};
    // Only changes in the row count are noted, so a drag that brings nothing adds no entry. The
    // bound of 20 drags ends the loop if the list stops growing, and the check for 25 below then
    // fails.
    for (int drags = 0; drags < 20 && seen.back() < 25; ++drags) {
        drag({375, 300}, {375, 1100});
        ASSERT_TRUE(waitUntil([&] { return !searchScreen()->paging().isWaiting(); }));
        if (results().size() != seen.back())
            seen.push_back(results().size());
    }
    // Counts of 10 or 20 are full pages. 25 leaves a remainder of 5 and is allowed by name, as the
    // short last page.
    for (const std::size_t shown : seen)
        EXPECT_TRUE(shown % 10 == 0 || shown == 25) << shown << " rows: pages come whole";
    EXPECT_EQ(seen.back(), 25U);
    // One more drag at the end, with time for an answer, must add no rows.
    drag({375, 300}, {375, 1100});
    advance(1);
    EXPECT_EQ(results().size(), 25U);
    EXPECT_EQ(results(), expected) << "each page once, in order";
    EXPECT_FALSE(dynamic_cast<SearchClubLayer*>(views().GetCurrentView())->paging().hasMore());
}

// The area picker over the screen that opened it: a province chosen is told once and closes the picker; Cancel tells
// nothing.
TEST_F(ClubJourney, TheAreaPickerTellsTheChosenProvinceOnceAndCancelTellsNothing) {
    signIn(kAdaNumber);
    open("JoinClubView");
    std::vector<std::string> chosen;
    // Opens a picker over the current view. It uses EXPECT because a lambda that returns a value
    // cannot hold a googletest ASSERT. The returned reference keeps the picker alive once it has
    // left the scene, so that its parent can still be read.
    const auto pick = [&] {
        clubCityLayer* picker = clubCityLayer::create([&chosen](const char* code) { chosen.emplace_back(code); });
        EXPECT_NE(picker, nullptr);
        views().GetCurrentView()->addChild(picker, 10);
        settle();
        return RefPtr<clubCityLayer>(picker);
    };
    EXPECT_EQ(clubCityLayer::create(nullptr), nullptr) << "a picker tells someone";

    RefPtr<clubCityLayer> picker = pick();
    const CityDataManager::PlaceMap& provinces = CityDataManager::getInstance()->getProvinceDataList();
    ASSERT_FALSE(provinces.empty());
    // These pointers own nothing: they are good while the picker's list holds its rows, and are
    // not used after the tap that closes it.
    std::vector<Node*> rows;
    for (const RefPtr<Node>& node : picker->list()->scroll()->innerContainer()->children()) {
        if (node->descendantByName("tfCityName"))
            rows.push_back(node.get());
    }
    ASSERT_EQ(rows.size(), provinces.size());
    EXPECT_EQ(dynamic_cast<Text*>(rows.front()->descendantByName("tfCityName"))->string(), provinces.begin()->second);
    // Every province row has a button of this name, so the tap goes to the first row's own button
    // by position.
    tapAt(rows.front()->descendantByName("btnItem")->worldBox().centre());
    settle();
    // Comparing the whole list proves both the code and that it was told just once.
    EXPECT_EQ(chosen, std::vector<std::string>{provinces.begin()->first});
    EXPECT_EQ(picker->parent(), nullptr) << "it closed";

    picker = pick();
    tap("item_back");
    settle();
    EXPECT_EQ(picker->parent(), nullptr);
    // The one entry is still the first picker's choice.
    EXPECT_EQ(chosen.size(), 1U);
}

// The club screens that the other tests pass through, in both languages, for people to look at.
class ClubLooks : public ClubJourney, public testing::WithParamInterface<int> {
protected:
    // The language is set before the test body opens a screen. It belongs to a shared instance
    // that outlives the test, so the destructor puts English back for the tests that follow.
    ClubLooks() { Languages::getInstance()->setLocalLanguage(GetParam()); }
    ~ClubLooks() override { Languages::getInstance()->setLocalLanguage(Languages::kEnglish); }
    std::string shot(const std::string& name) const {
        return name + (GetParam() == Languages::kChinese ? "_zh" : "_en");
    }
};

TEST_P(ClubLooks, ListsMenuCreationJoiningSearchAndAreas) {
    ASSERT_NE(standIn.hook(fmt::format("/standin/club?mid={}&name=Deep%20Stack&count=3", kChen)), "");
    signIn(kAdaNumber);
    open("MyClubView");
    ASSERT_TRUE(waitUntil([] {
        auto* screen = dynamic_cast<MyClubView*>(views().GetCurrentView());
        return screen && !screen->rows().empty();
    }));
    advance(1);
    saveScreen(shot("club_list"));
    tap("btnClubFun");
    advance(1);
    saveScreen(shot("club_entry_menu"));
    tap("btnCreateClub");
    ASSERT_TRUE(waitForView("CreateClubView"));
    ASSERT_TRUE(waitUntil([this] { return find("imgClubName")->isVisible(); }));
    advance(1);
    saveScreen(shot("club_creation"));

    open("JoinClubView");
    // The wait alone leaves the clock standing, so each poll also steps a frame while the list
    // fills.
    ASSERT_TRUE(waitUntil([this] {
        step();
        return dynamic_cast<ListView*>(find("listHotClub"))->itemCount() >= 2;
    }));
    advance(2);
    saveScreen(shot("club_join"));
    // The join screen is already open, so the search is typed here; searchFor would go to the view
    // again.
    fill("editCludName", "deep stack");
    tap("btnSearch");
    ASSERT_TRUE(waitForView("SearchClubLayer"));
    ASSERT_TRUE(waitForResults(3));
    advance(2);
    saveScreen(shot("club_search_results"));

    // The callback does nothing but must be given, as create returns null without one.
    clubCityLayer* picker = clubCityLayer::create([](const char*) {});
    ASSERT_NE(picker, nullptr);
    views().GetCurrentView()->addChild(picker, 10);
    advance(1);
    saveScreen(shot("club_area_picker"));

    // Two clubs more reach the limit of three, and the creation screen says so in place of its form.
    for (const char* name : {"Second Club", "Third Club"})
        SendHallMsg::sendCreateClubReq(name, "");
    // Both requests went out without the screen. Waiting for 1 + 2 = 3 makes sure they were
    // answered before the session ends.
    ASSERT_TRUE(waitUntil([] { return ClubDataManager::getInstance()->getClubCount() == 3; }));
    signOut();
    signIn(kAdaNumber);
    open("CreateClubView");
    ASSERT_TRUE(waitUntil([this] { return find("imgSorry")->isVisible(); }));
    advance(1);
    saveScreen(shot("club_creation_limit"));
}

INSTANTIATE_TEST_SUITE_P(Languages, ClubLooks, testing::Values(Languages::kEnglish, Languages::kChinese));

}  // namespace
}  // namespace zavolo
