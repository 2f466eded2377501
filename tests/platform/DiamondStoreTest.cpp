#include <fmt/format.h>

#include "core/Languages.h"
#include "core/util/Format.h"
#include "core/view/Loading.h"
#include "core/view/MessageBox.h"
#include "core/view/ViewFactory.h"
#include "core/view/ViewManager.h"
#include "engine/io/Settings.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/data/UserData.h"
#include "platform/GamePlugin.h"
#include "protocol/hall/MainMessageController.h"
#include "tests/platform/JavaHost.h"
#include "tests/standin/ClientAgainstStandIn.h"
#include "tests/standin/StandInProcess.h"

namespace zavolo {
namespace {

constexpr const char* kOrderPath = "/api/order/google/submit";

// Ada in the diamond store of a client that talks to the stand-in program, with the desktop's Java purchase SDK
// between them: the SDK submits the order to the stand-in's payment service, which credits it on the game server.
class DiamondStore : public JavaTest {
protected:
    // The stand-in names this client's version as the newest, so that no update is offered.
    DiamondStore() : standIn({"--manual-clock", "--client-version", GamePlugin::getInstance()->getVersionName()}) {
        pointClientAt(*this, standIn.gamePort(), standIn.webBase());
        views().SetViewFactory(new ViewFactory);
        views().GotoView("LoginView", ViewManager::Default, 0);
        advance(1);
    }
    ~DiamondStore() override {
        if (HasFailure()) {
            for (const std::string& line : standIn.output())
                std::printf("stand-in: %s\n", line.c_str());
        }
        MainMessageController::getInstance()->stop();
    }

    static ViewManager& views() { return *ViewManager::getInstance(); }
    static std::string text(const std::string& key) { return Languages::getInstance()->getStringForKey(key); }

    void fill(std::string_view field, std::string_view typed) {
        auto* input = dynamic_cast<TextField*>(find(field));
        ASSERT_NE(input, nullptr) << field;
        tap(field);
        backspace(static_cast<int>(input->string().size()));
        type(typed);
        press(Key::Enter);
    }
    std::string label(std::string_view name) const {
        auto* shown = dynamic_cast<Text*>(find(name));
        return shown ? shown->string() : "(none)";
    }
    bool showsMessage(const std::string& message) const {
        ViewBase* view = views().GetCurrentView();
        Node* box = view ? view->childByName(MessageBox::kKey) : nullptr;
        auto* content = box ? dynamic_cast<Text*>(box->descendantByName("txt_content")) : nullptr;
        return content && content->string() == message;
    }

    // Signs Ada in on the login view and opens the diamond store from the shop of the Me tab.
    void openTheStore() {
        ASSERT_TRUE(waitUntil([] { return !Loading::IsShow(); })) << "the configuration came";
        fill("txf_phone", "13800000001");
        fill("txf_password", "zavolo");
        tap("btn_login");
        ASSERT_TRUE(waitUntil([] { return views().IsCurrentView("MainView"); }));
        advance(1);
        tap("chb_me");
        tap("btnShop");
        advance(1);
        tap("btnPurchase");
        advance(1);
        ASSERT_TRUE(views().IsCurrentView("ShopRechargeLayer"));
        ASSERT_TRUE(waitUntil([this] { return goods().itemCount() == 6; }));
        step();
    }
    ListView& goods() const { return *dynamic_cast<ListView*>(find("listNewFriend")); }
    // Taps the goods of `row` and waits for what the store says of it.
    [[nodiscard]] bool buy(int row, const std::string& outcome) {
        tapAt(goods().item(row)->descendantByName("btnItem")->worldBox().centre());
        return waitUntil([&] { return showsMessage(outcome); });
    }

    StandInProcess standIn;
};

// Bought diamonds reach the shop's balance; an order that the payment service fails says so and credits nothing.
TEST_F(DiamondStore, BoughtDiamondsReachTheBalanceAndAFailedOrderSaysSo) {
    ASSERT_NO_FATAL_FAILURE(openTheStore());
    const int diamonds = UserData::getInstance()->getDiamond();
    EXPECT_EQ(dynamic_cast<Text*>(goods().item(1)->descendantByName("tfCost"))->string(), "$30.00");

    ASSERT_TRUE(buy(1, formatText(text("PurchaseSuccess"), formatText(text("ShopGoodsName"), 300).c_str())));
    ASSERT_TRUE(waitUntil([&] { return UserData::getInstance()->getDiamond() == diamonds + 300; }));
    saveScreen("DiamondStoreBought_en");
    tap("btn_center");
    advance(0.5F);
    views().Back(ViewManager::Default, 0);
    advance(1);
    EXPECT_EQ(label("tfDiamonds"), std::to_string(diamonds + 300)) << "the shop shows the new balance";

    tap("btnPurchase");
    advance(1);
    standIn.hook(std::string("/standin/fail?path=") + kOrderPath + "&count=1");
    ASSERT_TRUE(buy(0, text("PurchaseFailure")));
    tap("btn_center");
    advance(3);
    EXPECT_EQ(UserData::getInstance()->getDiamond(), diamonds + 300);
}

}  // namespace
}  // namespace zavolo
