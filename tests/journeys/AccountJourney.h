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
#include "tests/journeys/StandInJourney.h"

namespace zavolo {

inline constexpr const char* kAdaNumber = "13800000001";

// A player at the login view of a client that talks to the stand-in program, and who goes through registration and
// password reset by tapping, typing and reading the codes that the stand-in sends by "text message".
class AccountJourney : public StandInJourney {
protected:
    using StandInJourney::signIn;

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

    // Signs in with what the form holds.
    void signIn() {
        tap("btn_login");
        ASSERT_TRUE(waitForView("MainView"));
    }
};

}  // namespace zavolo
