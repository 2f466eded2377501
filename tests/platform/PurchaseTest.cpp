/*
 * Plays the shop's part in a purchase against a payment service on a local web server. buy() fills
 * in the purchase, starts it and waits for the message box that ends it either way; meanwhile the
 * server stores the order's fields and answers with the chosen errcode. The tests then compare
 * three traces of the outcome: the text in the box, the stored orders and the recharge event in
 * the log. Refusal, an unreachable service and a cancel must all look like the same failure,
 * without an event.
 */
#include <map>
#include <mutex>
#include <thread>

#include "core/Languages.h"
#include "core/util/Format.h"
#include "core/view/IViewFactory.h"
#include "core/view/MessageBox.h"
#include "core/view/ViewManager.h"
#include "engine/jni/Jni.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "platform/Purchase.h"
#include "platform/SDKCenter.h"
#include "tests/platform/JavaHost.h"
#include "tests/support/WebServer.h"

namespace zavolo {
namespace {

constexpr const char* kOrderPath = "/api/order/google/submit";

class EmptyViews : public IViewFactory {
public:
    // Returns an empty view whatever the name, so the shop can be entered without building its
    // real layer.
    ViewBase* GetView(std::string /*name*/, Ref* /*data*/) override { return make<ViewBase>(); }
};

// The recharge shop's side of a purchase, against a payment service that answers each order with `errcode`.
class StorePurchase : public JavaTest {
protected:
    Purchase& purchase = *SDKCenter::getPurchase();
    // Guards `orders` and `errcode`, which the handler uses on a server thread. All three are
    // declared before `payment`, so they exist before a request can come in and are destroyed
    // after the server.
    std::mutex mutex;
    std::vector<std::multimap<std::string, std::string>> orders;
    int errcode = 0;
    WebServer payment{[this](httplib::Server& routes) {
        routes.Post(kOrderPath, [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(mutex);
            orders.emplace_back(request.params.begin(), request.params.end());
            // Doubled braces stand for single ones in fmt, so an errcode of -1 gives
            // {"errcode":-1,"data":{}}.
            response.set_content(fmt::format(R"({{"errcode":{},"data":{{}}}})", errcode), "application/json");
        });
    }};

    StorePurchase() {
        ViewManager::getInstance()->SetViewFactory(new EmptyViews);
        ViewManager::getInstance()->GotoView("ShopRechargeLayer", ViewManager::Default, 0);
        advance(0.1F);
        UserData::getInstance()->setUserID(42);
        purchase.setPayUrl(payment.url(kOrderPath).c_str());
        purchase.prepare();
    }

    void buy(const char* productId) {
        purchase.setProductId(productId);
        purchase.setGameUserId("42");
        purchase.setOtherInfo("geid", "desktop");
        purchase.setOtherInfo("unit_price", "6.000000");
        purchase.startPurchase();
        ASSERT_TRUE(waitUntil([] { return MessageBox::IsShow(); }));
    }
    std::string shown() const {
        // A null from find() passes through the cast as null, so a missing box reads as an empty
        // text and not as a crash.
        const auto* content = dynamic_cast<const engine::Text*>(find("txt_content"));
        return content ? content->string() : "";
    }
    std::size_t orderCount() {
        const std::lock_guard lock(mutex);
        return orders.size();
    }
};

TEST_F(StorePurchase, ATakenOrderShowsSuccessAndSendsOneRechargeEvent) {
    buy("diamonds_60");
    ASSERT_EQ(orderCount(), 1U);
    const auto& order = orders.front();
    EXPECT_EQ(order.find("product_id")->second, "diamonds_60");
    EXPECT_EQ(order.find("game_user_id")->second, "42");
    EXPECT_EQ(order.find("unit_price")->second, "6.000000");
    // The token's value is not known to the test, so just its presence, once, is checked.
    EXPECT_EQ(order.count("purchase_token"), 1U);

    EXPECT_EQ(shown(), formatText(Languages::getInstance()->getStringForKey("PurchaseSuccess"), ""));
    // The pattern is filled with an empty string, so nothing follows the colon. The literal also
    // pins the English wording, which the line above would not notice changing.
    EXPECT_EQ(shown(), "Your purchase is complete: ");
    std::vector<std::string> events;
    for (const std::string& line : logLines())
        if (line.find("attribution SDK: recharge") != std::string::npos)
            events.push_back(line);
    // Comparing the whole list proves that there is exactly one event. Its price is 0.0, not 6:
    // buy() passes the unit price as other info and does not call setPrice.
    EXPECT_EQ(events, std::vector<std::string>{"[info] attribution SDK: recharge of member 42, price 0.0, product "
                                               "diamonds_60"});
    saveScreen("purchase_success_en");
}

TEST_F(StorePurchase, ARefusedOrderShowsFailureAndSendsNoEvent) {
    // Set before the order is sent, while no request is there to read it.
    errcode = -1;
    buy("diamonds_60");
    EXPECT_EQ(shown(), "The purchase did not go through. Nothing was charged.");
    EXPECT_FALSE(logged("attribution SDK"));
}

TEST_F(StorePurchase, AnUnreachableServiceAndACancelAreFailuresToo) {
    purchase.setPayUrl(fmt::format("http://127.0.0.1:{}{}", closedPort(), kOrderPath).c_str());
    buy("diamonds_60");
    EXPECT_EQ(shown(), Languages::getInstance()->getStringForKey("PurchaseFailure"));
    // The first box has to be closed here. Otherwise IsShow() would still be true below and the
    // wait for the cancel's box would end at once.
    tap("btn_center");
    step(2);
    ASSERT_FALSE(MessageBox::IsShow());

    // The SDK reports a cancel from a Java thread of its own.
    std::thread([] { engine::jni::callStaticVoid(Purchase::kClass, "didPruchaseCancel", "()V"); }).join();
    // The join above ends with the call from Java; the box is waited for separately, as it may
    // open later on the test's own loop.
    ASSERT_TRUE(waitUntil([] { return MessageBox::IsShow(); }));
    EXPECT_EQ(shown(), Languages::getInstance()->getStringForKey("PurchaseFailure"));
    EXPECT_FALSE(logged("attribution SDK"));
}

TEST_F(StorePurchase, ThePriceIsKeptOnlyWhereTheSdkTakesOneAndTextsPassAsTheyAre) {
    purchase.setPrice(6.5F);
    EXPECT_FLOAT_EQ(purchase.getPrice(), 6.5F);
    purchase.setName("60 💎");
    // JNI's own form of UTF-8 writes characters beyond U+FFFF differently from standard UTF-8, so
    // an equal string shows that the emoji comes back in the standard form.
    EXPECT_EQ(purchase.getName(), "60 💎");
    purchase.setOtherInfo("note", "中文 ☺");
    EXPECT_STREQ(purchase.getOtherInfo("note"), "中文 ☺");
    EXPECT_STREQ(purchase.getOtherInfo(nullptr), "");
    purchase.setProductId(nullptr);
    EXPECT_EQ(purchase.getProductId(), "");
}

}  // namespace
}  // namespace zavolo
