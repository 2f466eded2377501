#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/ZavoloConfig.h"
#include "core/view/IViewFactory.h"
#include "core/view/Loading.h"
#include "core/view/ViewFactory.h"
#include "core/view/ViewManager.h"
#include "engine/io/Settings.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/ui/club/SearchClubLayer.h"
#include "net/web/WebApiConfig.h"
#include "protocol/hall/MainMessageController.h"
#include "tests/standin/StandInProcess.h"
#include "tests/support/EngineTest.h"

namespace zavolo {

inline constexpr const char* kAdaNumber = "13800000001";
inline constexpr const char* kBrunoNumber = "13800000002";
inline constexpr int kChen = 10003;

// The club screens of the program; the hall is a plain view of its name.
class ClubViews : public IViewFactory {
public:
    ViewBase* GetView(std::string name, Ref* data) override {
        if (name == "MainView")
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
            for (const std::string& line : logLines())
                std::printf("client: %s\n", line.c_str());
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

}  // namespace zavolo
