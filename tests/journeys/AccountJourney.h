#pragma once

#include <regex>

#include "core/Languages.h"
#include "core/ZavoloConfig.h"
#include "core/view/Loading.h"
#include "core/view/MessageBox.h"
#include "core/view/ViewFactory.h"
#include "core/view/ViewManager.h"
#include "engine/io/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/data/UserData.h"
#include "net/web/WebApiConfig.h"
#include "protocol/hall/MainMessageController.h"
#include "tests/standin/StandInProcess.h"
#include "tests/support/EngineTest.h"

namespace zavolo {

inline constexpr const char* kAdaNumber = "13800000001";

// The account screens of the program, with a plain hall at the end of the road.
class AccountViews : public IViewFactory {
public:
    ViewBase* GetView(std::string name, Ref* data) override {
        if (name == "MainView")
            return make<ViewBase>();
        return ViewFactory().GetView(name, data);
    }
};

// A player at the login view of a client that talks to the stand-in program, and who goes through registration and
// password reset by tapping, typing and reading the codes that the stand-in sends by "text message".
class AccountJourney : public EngineTest {
protected:
    AccountJourney() : standIn({"--manual-clock", "--client-version", ""}) {
        for (const char* setting : {WebApiConfig::kAccountBaseUrlSetting, WebApiConfig::kPayBaseUrlSetting,
                                    WebApiConfig::kConfigBaseUrlSetting, WebApiConfig::kCollectionBaseUrlSetting})
            settings().setString(setting, standIn.webBase());
        settings().setString(WebApiConfig::kSignSaltSetting, StandInProcess::kSalt);
        overlay("configs/Zavolo.xml",
                fmt::format("<root><ip>127.0.0.1</ip><port>{}</port><telcode>86</telcode></root>", standIn.gamePort()));
        ZavoloConfig::getInstance()->init();
        MainMessageController::getInstance();
        views().SetViewFactory(new AccountViews);
        views().GotoView("LoginView", ViewManager::Default, 0);
        settle();
        EXPECT_TRUE(waitUntil([] { return !Loading::IsShow(); })) << "the configuration came";
    }
    ~AccountJourney() override {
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
    std::string fieldText(std::string_view field) const {
        auto* input = dynamic_cast<TextField*>(find(field));
        return input ? input->string() : "";
    }

    // The code that the stand-in last sent to `tel`, once it has sent one.
    std::string smsCode(const std::string& tel) {
        std::string code;
        EXPECT_TRUE(waitUntil([&] {
            std::smatch found;
            const std::string answer = standIn.hook("/standin/sms?tel=" + tel);
            if (std::regex_search(answer, found, std::regex(R"re("code":"(\d+)")re")))
                code = found[1];
            return !code.empty();
        }));
        return code;
    }

    static std::string text(const std::string& key) { return Languages::getInstance()->getStringForKey(key); }
    bool showsMessage(const std::string& key) const {
        ViewBase* view = views().GetCurrentView();
        Node* box = view ? view->childByName(MessageBox::kKey) : nullptr;
        auto* content = box ? dynamic_cast<Text*>(box->descendantByName("txt_content")) : nullptr;
        return content && content->string() == text(key);
    }
    [[nodiscard]] bool waitForMessage(const std::string& key) {
        return waitUntil([&] { return showsMessage(key); });
    }
    void closeMessage() {
        tap("btn_center");
        settle();
    }

    void signIn() {
        tap("btn_login");
        ASSERT_TRUE(waitForView("MainView"));
    }

    StandInProcess standIn;
};

}  // namespace zavolo
