#pragma once

#include <fmt/format.h>

#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/view/IViewFactory.h"
#include "core/view/Loading.h"
#include "core/view/ViewFactory.h"
#include "core/view/ViewManager.h"
#include "engine/ui/TextField.h"
#include "protocol/hall/MainMessageController.h"
#include "tests/standin/ClientAgainstStandIn.h"

namespace zavolo {

// The program's screens, but for those named, which are plain views of their names: screens that a journey passes
// through without looking at them.
class PlainViewsOf : public IViewFactory {
public:
    explicit PlainViewsOf(std::set<std::string> plain) : m_plain(std::move(plain)) {}
    ViewBase* GetView(std::string name, Ref* data) override {
        if (m_plain.contains(name))
            return make<ViewBase>();
        return ViewFactory().GetView(name, data);
    }

private:
    std::set<std::string> m_plain;
};

// A client at the login view that talks to a stand-in program of its own, its web services and its game server, and
// is driven by tapping and typing. On a failure the stand-in's and the client's output are printed.
class StandInJourney : public ClientAgainstStandIn {
protected:
    explicit StandInJourney(std::set<std::string> plainViews = {"MainView"},
                            std::vector<std::string> arguments = {"--manual-clock", "--client-version", ""})
        : ClientAgainstStandIn(std::move(arguments)) {
        pointClientAt(*this, standIn.gamePort(), standIn.webBase());
        views().SetViewFactory(new PlainViewsOf(std::move(plainViews)));
        views().GotoView("LoginView", ViewManager::Default, 0);
        settle();
        EXPECT_TRUE(waitUntil([] { return !Loading::IsShow(); })) << "the configuration came";
    }
    ~StandInJourney() override {
        if (HasFailure()) {
            for (const std::string& line : logLines())
                std::printf("client: %s\n", line.c_str());
        }
    }

    static ViewManager& views() { return *ViewManager::getInstance(); }
    void settle() { advance(1); }
    [[nodiscard]] bool waitForView(const std::string& name) {
        const bool shown = waitUntil([&] { return views().IsCurrentView(name); });
        settle();
        return shown;
    }
    // Replaces what the field holds with `typed`, as a person would.
    void fill(std::string_view field, std::string_view typed) {
        auto* input = dynamic_cast<TextField*>(find(field));
        ASSERT_NE(input, nullptr) << field;
        tap(field);
        backspace(static_cast<int>(input->string().size()));
        type(typed);
        press(Key::Enter);
    }
    // Signs in from the login view with the password that all of the stand-in's people have.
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
};

}  // namespace zavolo
