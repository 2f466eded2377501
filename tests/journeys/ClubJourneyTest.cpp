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
#include "tests/standin/StandInProcess.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

constexpr const char* kAdaNumber = "13800000001";
constexpr const char* kBrunoNumber = "13800000002";
constexpr int kChen = 10003;

// The club screens of the program; the hall and the screens that others build are plain views of their names.
class ClubViews : public IViewFactory {
public:
    ViewBase* GetView(std::string name, Ref* data) override {
        if (name == "MainView" || name == "ClubInfoLayer" || name == "ClubMessageLayer")
            return make<ViewBase>();
        return ViewFactory().GetView(name, data);
    }
};

// Players who sign in on a client that talks to the stand-in program and find, found and look for clubs by tapping
// and typing.
class ClubJourney : public EngineTest {
protected:
    ClubJourney() : standIn({"--manual-clock", "--client-version", ""}) {
        for (const char* setting : {WebApiConfig::kAccountBaseUrlSetting, WebApiConfig::kPayBaseUrlSetting,
                                    WebApiConfig::kConfigBaseUrlSetting, WebApiConfig::kCollectionBaseUrlSetting})
            settings().setString(setting, standIn.webBase());
        settings().setString(WebApiConfig::kSignSaltSetting, StandInProcess::kSalt);
        overlay("configs/Zavolo.xml",
                fmt::format("<root><ip>127.0.0.1</ip><port>{}</port><telcode>86</telcode></root>", standIn.gamePort()));
        ZavoloConfig::getInstance()->init();
        MainMessageController::getInstance();
        views().SetViewFactory(new ClubViews);
        views().GotoView("LoginView", ViewManager::Default, 0);
        settle();
        EXPECT_TRUE(waitUntil([] { return !Loading::IsShow(); })) << "the configuration came";
    }
    ~ClubJourney() override {
        if (HasFailure()) {
            for (const std::string& line : standIn.output())
                std::printf("stand-in: %s\n", line.c_str());
        }
        MainMessageController::getInstance()->stop();
    }

    static ViewManager& views() { return *ViewManager::getInstance(); }
    void settle() { advance(1); }
    [[nodiscard]] bool waitForView(const std::string& name) {
        const bool shown = waitUntil([&] { return views().IsCurrentView(name); });
        settle();
        return shown;
    }
    void fill(std::string_view field, std::string_view typed) {
        auto* input = dynamic_cast<TextField*>(find(field));
        ASSERT_NE(input, nullptr) << field;
        tap(field);
        backspace(static_cast<int>(input->string().size()));
        type(typed);
        press(Key::Enter);
    }

    void signIn(const char* number) {
        fill("txf_phone", number);
        fill("txf_password", "zavolo");
        tap("btn_login");
        ASSERT_TRUE(waitForView("MainView"));
    }
    void signOut() {
        views().GotoView("LoginView", ViewManager::ToRoot, ViewManager::Default, 0);
        ASSERT_TRUE(waitForView("LoginView"));
    }
    void open(const std::string& view) {
        views().GotoView(view, ViewManager::Default, 0);
        ASSERT_TRUE(waitForView(view));
    }

    // The names of the clubs that the search results show, in order.
    std::vector<std::string> results() const {
        std::vector<std::string> names;
        auto* screen = dynamic_cast<SearchClubLayer*>(views().GetCurrentView());
        for (int at = 0; screen && at < screen->resultList()->itemCount(); ++at)
            names.push_back(dynamic_cast<Text*>(screen->resultList()->item(at)->descendantByName("tfName"))->string());
        return names;
    }
    [[nodiscard]] bool waitForResults(std::size_t count) {
        return waitUntil([&] {
            step();
            return results().size() == count;
        });
    }
    static SearchClubLayer* searchScreen() { return dynamic_cast<SearchClubLayer*>(views().GetCurrentView()); }
    void searchFor(std::string_view name) {
        open("JoinClubView");
        fill("editCludName", name);
        tap("btnSearch");
        ASSERT_TRUE(waitForView("SearchClubLayer"));
    }

    StandInProcess standIn;
};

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
