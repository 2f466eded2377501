/*
 * Plays through the shop and the diamond store, with the test acting as hall server and pay
 * service. The fixture signs a member in, connects and opens the Me tab; opening the shop then
 * sends a request, and the test pushes the exchange list, new balances and purchase answers as raw
 * frames. Tapping an exchange row asks first and sends a frame only when confirmed. The store's
 * goods come from the pay service's reply instead, and a tap hands them to the purchase bridge.
 */
#include "core/Languages.h"
#include "core/util/Format.h"
#include "core/view/Loading.h"
#include "core/view/MessageBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "hall/data/shop/ShopDataManager.h"
#include "hall/data/shop/ShopMessages.h"
#include "hall/ui/shop/ShopRechargeLayer.h"
#include "platform/Purchase.h"
#include "platform/SDKCenter.h"
#include "protocol/hall/SendHallMsg.h"
#include "protocol/wire/HallMessages.h"
#include "tests/hall/ui/HallFixture.h"

namespace zavolo {
namespace {

constexpr const char* kPayConfig = "/api/payconfig/get";

// The shop and the diamond store as the Me tab opens them, for a signed-in user on a live hall connection.
class ShopTest : public HallRoad {
protected:
    ShopTest() {
        // The shop's labels and its check of the price go by these balances: 1500 chips and 50
        // diamonds.
        UserData& me = *UserData::getInstance();
        me.setUserID(kMember);
        me.setScore(1500);
        me.setDiamond(50);
        me.setSigninKey("key-1");
        // EXPECT and not ASSERT, because the ASSERT macros return from the function and so do not
        // compile in a constructor.
        EXPECT_TRUE(SendHallMsg::connectServer("127.0.0.1", hall.port()));
        // The server must have taken the connection in before a test sends frames, or there would
        // be no peer to receive them.
        EXPECT_TRUE(waitUntil([this] { return hall.peers() == 1; }));
        openAsRoot("MainView");
        tap("chb_me");
    }

    void openShop() {
        tap("btnShop");
        settle();
    }
    // The exchange list as the hall server sends it: the first `items` of six, by their costs in diamonds.
    void sendExchangeList(int items) {
        // The costs lie around the 50 diamonds held: item 1 is below, item 2 exactly equal, and
        // item 3 can be paid with 50 but not with the 20 left after it. At most six items can be
        // asked for.
        constexpr int kCosts[] = {10, 50, 30, 200, 500, 1000};
        Bytes bytes;
        // Items count from 1 and rows from 0: row 2 is exchangeID 3, which costs 30 and gives
        // 3000.
        for (int i = 1; i <= items; ++i) {
            wire::CMD_SC_ShopIterListBack item{};
            item.exchangeID = static_cast<std::uint16_t>(i);
            item.costCount = kCosts[i - 1];
            item.getCount = 1000 * i;
            item.getType = 1;
            // The records follow each other in one payload, with no count put in front of them.
            append(bytes, bytesOf(item));
        }
        hall.sendFrame(0, 207, 2, bytes);
    }
    void sendBalance(int score, int diamond) {
        const wire::ScoreAndDiamond record{.userID = kMember, .score = score, .diamond = diamond};
        hall.sendFrame(0, 204, 2, bytesOf(record));
    }
    // Sends the bytes as given, so that a test can also send an answer that is too short.
    void sendAnswer(Bytes bytes) { hall.sendFrame(0, 207, 1, bytes); }
    ListView* list(std::string_view name) const { return dynamic_cast<ListView*>(find(name)); }
    std::string label(std::string_view name) const { return dynamic_cast<Text*>(find(name))->string(); }
    // The parameter hides the method of the same name, hence this->.
    Node* row(std::string_view list, int index) const { return this->list(list)->item(index); }
    // A list lays out rows added in a frame at the next one, where they are first drawn: a row that has just come
    // is tapped where the screen shows it after that frame.
    void tapRow(std::string_view list, int index) {
        step();
        tapAt(row(list, index)->descendantByName("btnItem")->worldBox().centre());
    }
    std::string rowText(std::string_view list, int index, std::string_view name) const {
        return dynamic_cast<Text*>(row(list, index)->descendantByName(name))->string();
    }
};

TEST_F(ShopTest, ExchangesDiamondsAfterAskingAndShowsTheNewBalancesAndTheAnswer) {
    openShop();
    ASSERT_TRUE(waitForFrames(0, 110, 1, 1));
    EXPECT_EQ(label("tfDiamonds"), "50");
    EXPECT_EQ(label("tfChips"), "1500");

    // Two lists come (the shop was opened twice before the first answer): the rows are those of the last one.
    sendExchangeList(2);
    sendExchangeList(3);
    ASSERT_TRUE(waitUntil([this] { return list("listExchange")->itemCount() == 3; }));
    // Rows of the two lists added together would make 5, and the extra steps give a late change
    // the time to show.
    step(3);
    EXPECT_EQ(list("listExchange")->itemCount(), 3);
    EXPECT_EQ(rowText("listExchange", 0, "tfName"), text("ShopExchangeName1"));
    EXPECT_EQ(rowText("listExchange", 1, "tfDiamonds"), "50");

    // Item 3 costs 30 with 50 held: asked, then sent.
    tapRow("listExchange", 1);
    EXPECT_TRUE(showsMessage(formatText(text("PurchaseConfirmation"), 50, text("ShopExchangeName2").c_str())))
        << "a balance equal to the cost passes";
    tap("btn_cancle");
    tapRow("listExchange", 2);
    tap("btn_ok");
    // The second argument pair counts one frame of this kind: the purchase of item 2, called off
    // above, has sent nothing.
    ASSERT_TRUE(waitForFrames(0, 110, 2, 1));
    // The payload opens with the item's number, 3, in two bytes with the low one first.
    EXPECT_EQ(lastFrame(0, 110, 2).payload, Bytes({3, 0, 0x04, 0x10, 0, 0}));
    // What the purchase comes to: 1500 + 3000 = 4500 chips and 50 - 30 = 20 diamonds.
    sendBalance(4500, 20);
    ASSERT_TRUE(waitUntil([this] { return label("tfDiamonds") == "20"; }));
    EXPECT_EQ(label("tfChips"), "4500");
    // The item's number again in two bytes, then the result, where 1 is success. The name in the
    // message is looked up by that number.
    sendAnswer({3, 0, 1});
    ASSERT_TRUE(waitUntil(
        [this] { return showsMessage(formatText(text("PurchaseSuccess"), text("ShopExchangeName3").c_str())); }));
    tap("btn_center");

    // Too few diamonds: refused here, nothing sent.
    tapRow("listExchange", 2);
    EXPECT_TRUE(showsMessage(text("NotGems")));
    tap("btn_center");
    step(3);
    EXPECT_EQ(hall.count(0, 110, 2), 1);
}

TEST_F(ShopTest, EachAnswerOfTheServerSaysWhatItMeansAndAShortOneNothing) {
    openShop();
    sendExchangeList(1);
    struct Case {
        Bytes answer;
        std::string message;
    };
    // The third byte picks the text: 1 is success, 2 too few diamonds, 3 failure. Item 9 is not in
    // the list of one, yet its answer still brings the success message.
    for (const Case& each : {Case{{1, 0, 2}, text("NotGems")}, Case{{1, 0, 3}, text("PurchaseFailure")},
                             Case{{9, 0, 1}, formatText(text("PurchaseSuccess"), "")}, Case{{1, 0, 4}, ""}}) {
        sendAnswer(each.answer);
        ASSERT_TRUE(waitUntil([this, &each] { return showsMessage(each.message); })) << each.message;
        // The box is closed in each round, so the next check cannot pass on an old message and the
        // last one can expect no box at all.
        tap("btn_center");
    }
    sendAnswer({1, 0});
    step(5);
    EXPECT_FALSE(MessageBox::IsShow()) << "two bytes are no answer";
}

TEST_F(ShopTest, TheDiamondStoreListsThePayServicesGoodsAndBuysThemThroughThePurchaseBridge) {
    // The price comes as a number and the points as a string, and both must be read. Prices are
    // shown with two decimals: 6 as $6.00 and 0.5 as $0.50.
    answer(kPayConfig, R"({"errcode":0,"data":[
        {"pcc_id":"1","cc_flag":"diamond_60","cc_id":"1","pm_id":"1","unit_price":6,"points":"60"},
        {"pcc_id":"2","cc_flag":"../../secret","cc_id":"2","pm_id":"1","unit_price":0.5,"points":"5"}]})");
    openShop();
    tap("btnPurchase");
    settle();
    ASSERT_EQ(stack(), (std::vector<std::string>{"MainView", "ShopExchangeLayer", "ShopRechargeLayer"}));
    ASSERT_TRUE(waitUntil([this] { return list("listNewFriend")->itemCount() == 2; }));
    EXPECT_FALSE(Loading::IsShow());
    EXPECT_EQ(requests(kPayConfig).size(), 1U);
    EXPECT_EQ(rowText("listNewFriend", 0, "tfCost"), "$6.00");
    EXPECT_EQ(rowText("listNewFriend", 1, "tfCost"), "$0.50");
    EXPECT_EQ(rowText("listNewFriend", 0, "tfName"), formatText(text("ShopGoodsName"), 60));

    tapRow("listNewFriend", 1);
    Purchase* purchase = SDKCenter::getPurchase();
    // The bridge gets the goods' cc_flag unchanged as product id, even where it would not do as
    // the name of a picture.
    EXPECT_EQ(purchase->getProductId(), "../../secret");
    // Opened again, the kept goods come at once, without a request.
    views().Back(ViewManager::Default, 0);
    settle();
    tap("btnPurchase");
    settle();
    EXPECT_EQ(list("listNewFriend")->itemCount(), 2);
    EXPECT_FALSE(Loading::IsShow());
    EXPECT_EQ(requests(kPayConfig).size(), 1U);
}

TEST_F(ShopTest, AGoodsCodeNamesAPictureOnlyInsideTheGoodsFolder) {
    // A plain code is put between the goods folder and .png. The codes below, among them ones with
    // a slash, a backslash or just two dots, get the one fixed picture instead.
    EXPECT_EQ(ShopRechargeLayer::goodsPicture("diamond_60"), "res/ui/goods/diamond_60.png");
    for (const char* code : {"../secret", "a/b", "a\\b", "..", ""})
        EXPECT_EQ(ShopRechargeLayer::goodsPicture(code), ShopRechargeLayer::kUnknownGoodsPicture) << code;
}

// The goods and the exchange list take their names in the language of the run, as they come.
class ShopLooks : public ShopTest, public testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(ShopLooks, LooksFinished) {
    const auto [language, suffix] = GetParam();
    // The fixture's constructor has already opened the hall, before this line could set the
    // language. The views are therefore opened again, and the goods and the list are sent only
    // after that.
    Languages::getInstance()->setLocalLanguage(language);
    openAsRoot("LoginView");
    openAsRoot("MainView");
    tap("chb_me");
    answer(kPayConfig, R"({"errcode":0,"data":[
        {"pcc_id":"1","cc_flag":"diamond_60","cc_id":"1","pm_id":"1","unit_price":6,"points":"60"},
        {"pcc_id":"2","cc_flag":"diamond_300","cc_id":"2","pm_id":"1","unit_price":30,"points":"300"},
        {"pcc_id":"3","cc_flag":"diamond_680","cc_id":"3","pm_id":"1","unit_price":68,"points":"680"},
        {"pcc_id":"4","cc_flag":"diamond_1280","cc_id":"4","pm_id":"1","unit_price":128,"points":"1280"},
        {"pcc_id":"5","cc_flag":"diamond_3280","cc_id":"5","pm_id":"1","unit_price":328,"points":"3280"},
        {"pcc_id":"6","cc_flag":"diamond_6480","cc_id":"6","pm_id":"1","unit_price":648,"points":"6480"}]})");
    openShop();
    sendExchangeList(6);
    ASSERT_TRUE(waitUntil([this] { return list("listExchange")->itemCount() == 6; }));
    settle();
    EXPECT_EQ(rowText("listExchange", 0, "tfName"), text("ShopExchangeName1"));
    saveScreen(std::string("Shop_") + suffix);
    tapRow("listExchange", 0);
    saveScreen(std::string("ShopConfirm_") + suffix);
    // Closes the question without buying, so that the box no longer stands over the button tapped
    // next.
    tap("btn_cancle");
    settle();
    tap("btnPurchase");
    settle();
    ASSERT_TRUE(waitUntil([this] { return list("listNewFriend")->itemCount() == 6; }))
        << list("listNewFriend")->itemCount();
    settle();
    EXPECT_EQ(rowText("listNewFriend", 0, "tfName"), formatText(text("ShopGoodsName"), 60));
    saveScreen(std::string("DiamondStore_") + suffix);
}

// The suffix goes into the names of the pictures, so each language saves its own set.
INSTANTIATE_TEST_SUITE_P(BothLanguages, ShopLooks,
                         testing::Values(std::pair{Languages::kEnglish, "en"}, std::pair{Languages::kChinese, "zh"}));

}  // namespace
}  // namespace zavolo
