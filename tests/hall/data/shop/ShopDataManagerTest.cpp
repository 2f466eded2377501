/*
 * Feeds the shop's data singleton the two kinds of input it takes, binary exchange payloads from
 * the game connection and JSON goods replies from the web service, and checks its lists and the
 * notifications it posts. Most tests call the singleton's handlers directly through receive() and
 * goodsReply(). One goes the whole way over a loopback web server, to pin the signed query. The
 * tests put a PostLog in place before the input arrives, since it records just what is posted
 * while it lives. Exchange lists replace one another, whereas goods stay as the first usable reply
 * gave them.
 */
#include <mutex>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/util/MD5.h"
#include "engine/io/HttpClient.h"
#include "engine/io/Settings.h"
#include "hall/data/UserData.h"
#include "hall/data/shop/ShopDataManager.h"
#include "hall/data/shop/ShopMessages.h"
#include "net/web/WebApiConfig.h"
#include "protocol/wire/CommandIds.h"
#include "tests/hall/data/PostLog.h"
#include "tests/support/EngineTest.h"
#include "tests/support/WebServer.h"

namespace zavolo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using cmd::shop::kExchangeAnswer;
using cmd::shop::kExchangeList;

// Exchange 1: cost 100 of kind 2 for 1000 of kind 1 and 10 more; exchange 2: cost 550 for 6000 and 800 more.
const Bytes kTwoItems = {0x01, 0x00, 0x64, 0x00, 0x00, 0x00, 0x02, 0xe8, 0x03, 0x00, 0x00,
                         0x0a, 0x00, 0x00, 0x00, 0x01, 0x02, 0x00, 0x26, 0x02, 0x00, 0x00,
                         0x02, 0x70, 0x17, 0x00, 0x00, 0x20, 0x03, 0x00, 0x00, 0x01};
// Exchange 3: cost 20 for 200, no bonus.
const Bytes kOneItem = {0x03, 0x00, 0x14, 0x00, 0x00, 0x00, 0x02, 0xc8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01};

// The shop's notifications as they come.
struct ShopPosts : PostLog {
    // Names the notifications to record. A post that carries bytes is kept as its name followed by
    // " bytes:" and the length, which is how the tests tell an empty payload from a short one.
    ShopPosts()
        : PostLog({notification::kShopExchangeListUpdate, notification::kShopRechargeListUpdate,
                   notification::kShopExchangeBackUpdate}) {}
};

// Gives the tests short ways to hand input to the shop singleton and to read back what it made of
// it.
class Shop : public EngineTest {
protected:
    static ShopDataManager& shop() { return *ShopDataManager::getInstance(); }

    // Takes the payload by value because it appends to it. The added zero lies past the length
    // that is passed on: a payload of 32 bytes becomes 33 in memory and is still announced as 32.
    // An empty payload therefore has a valid pointer and length 0.
    static void receive(int sub, Bytes payload) {
        payload.push_back(0);  // As the connection hands a payload over.
        shop().onUpdataShopData(sub, payload.data(), static_cast<unsigned short>(payload.size() - 1));
    }

    // Lists the IDs in the order the shop holds them, so that one comparison checks content, order
    // and duplicates.
    static std::vector<int> exchangeIDs() {
        std::vector<int> ids;
        for (const auto& item : shop().getExchangeDataList())
            ids.push_back(item->getExchangeID());
        return ids;
    }

    // Calls the reply handler with no request object. A failed reply gets status 500 but keeps its
    // body, so a test can show that a good body does not rescue it.
    static void goodsReply(std::string body, bool succeeded = true) {
        engine::HttpResponse response;
        response.succeeded = succeeded;
        response.status = succeeded ? 200 : 500;
        response.body = std::move(body);
        shop().onHttpShopListCallback(nullptr, response);
    }

    // The first two goods are regular. The third lacks pcc_id and pm_id, has a number for cc_id, a
    // text for unit_price and trailing words after its points, so that one reply covers both the
    // normal reading and the fallbacks.
    static constexpr const char* kThreeGoods =
        R"({"errcode":0,"data":[)"
        R"({"pcc_id":"p60","cc_flag":"diamond_60","cc_id":"11","pm_id":"1","points":"60","unit_price":0.99},)"
        R"({"pcc_id":"p300","cc_flag":"diamond_300","cc_id":"12","pm_id":"1","points":"300","unit_price":6},)"
        R"({"cc_flag":"unknown_code","cc_id":12,"points":"45 extra","unit_price":"9.99"}]})";
};

TEST_F(Shop, AnExchangeListIsReadFromItsRecordsWithTheTextsOfTheTable) {
    ShopPosts posts;
    // The payload is 32 bytes, two records of 16 with no padding between the fields. Numbers come
    // low byte first: 0xe8 0x03 0x00 0x00 reads as 1000, and 0x26 0x02 0x00 0x00 as 550.
    receive(kExchangeList, kTwoItems);

    EXPECT_THAT(posts.seen, ElementsAre("Shop_exchange_list_updata"));
    ASSERT_EQ(shop().getExchangeCount(), 2);
    const ExChangeInfo& first = *shop().getExchangeDataList()[0];
    EXPECT_EQ(first.getExchangeID(), 1);
    EXPECT_EQ(first.getCostCount(), 100);
    EXPECT_EQ(first.getCostType(), 2);
    EXPECT_EQ(first.getGetCount(), 1000);
    EXPECT_EQ(first.getGiveCount(), 10);
    EXPECT_EQ(first.getGetType(), 1);
    EXPECT_EQ(first.getName(), "Chip Pouch");
    EXPECT_EQ(first.getDetailed(), "1000 chips, plus 10 bonus chips");
    const ExChangeInfo& second = *shop().getExchangeDataList()[1];
    EXPECT_EQ(second.getCostCount(), 550);
    EXPECT_EQ(second.getDetailed(), "6000 chips, plus 800 bonus chips");
}

TEST_F(Shop, TheTextsComeInTheLanguageOfTheFirstListAndIdsWithoutTextsHaveNone) {
    // The language has to be chosen before the first list comes, because the texts keep the
    // language they had then.
    Languages::getInstance()->setLocalLanguage(Languages::kChinese);
    Bytes unknown = kOneItem;
    unknown[0] = 0x63;  // Exchange 99, which the table does not know.
    receive(kExchangeList, unknown);
    EXPECT_EQ(shop().getExchangeDataList()[0]->getName(), "");
    EXPECT_EQ(shop().getExchangeDataList()[0]->getDetailed(), "");

    receive(kExchangeList, kTwoItems);
    // The switch comes after texts were already used, so the next list still shows the Chinese
    // ones. Reading the texts anew for each list would make the two checks below fail.
    Languages::getInstance()->setLocalLanguage(Languages::kEnglish);
    receive(kExchangeList, kTwoItems);
    EXPECT_EQ(shop().getExchangeDataList()[0]->getName(), "一袋筹码");
    EXPECT_EQ(shop().getExchangeDataList()[0]->getDetailed(), "1000筹码，另赠10筹码");
}

TEST_F(Shop, ANewExchangeListReplacesTheOldAndAPartialOneChangesNothing) {
    ShopPosts posts;
    receive(kExchangeList, kTwoItems);
    // The same list again must not add to the first: appending would give 1, 2, 1, 2.
    receive(kExchangeList, kTwoItems);
    EXPECT_THAT(exchangeIDs(), ElementsAre(1, 2));
    receive(kExchangeList, kOneItem);
    EXPECT_THAT(exchangeIDs(), ElementsAre(3));

    // These payloads are 31, 33 and 1 bytes long, none a multiple of the 16-byte record. The whole
    // payload is refused, even where complete records stand at its front, and exchange 3 from the
    // last good list stays.
    const struct {
        const char* what;
        Bytes payload;
    } partial[] = {
        {"a record short", Bytes(kTwoItems.begin(), kTwoItems.end() - 1)},
        {"a byte over",
         [] {
             Bytes longer = kTwoItems;
             longer.push_back(0);
             return longer;
         }()},
        {"a lone byte", {0x01}},
    };
    for (const auto& [what, payload] : partial) {
        receive(kExchangeList, payload);
        EXPECT_THAT(exchangeIDs(), ElementsAre(3)) << what;
        EXPECT_TRUE(logged("len % sizeof(CMD_SC_ShopIterListBack) == 0")) << what;
        // Without this the message logged for one case would satisfy the check of the next.
        clearLog();
    }
    // Three good lists and three partial ones make six: a refused payload is announced too,
    // although the list has not changed.
    EXPECT_EQ(posts.seen.size(), 6U) << "every list is announced";

    // Length 0 is a multiple of the record size, so this counts as a valid list with no records
    // and clears the old one.
    receive(kExchangeList, {});
    EXPECT_THAT(exchangeIDs(), IsEmpty()) << "the server offers nothing now";
}

TEST_F(Shop, AnExchangeAnswerIsPostedWithItsLengthSoThatAShortOneReadsAsNothing) {
    ShopPosts posts;
    // The answer is posted as raw bytes for the listener to decode. Here 0x02 0x00 is exchange 2
    // and 0x01 the result; the fourth byte is surplus and does not stop readRecord.
    receive(kExchangeAnswer, {0x02, 0x00, 0x01, 0x7f});
    const auto answer = readRecord<wire::CMD_SC_ShopExchangeBack>(posts.lastBytes);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->exchangeID, 2);
    EXPECT_EQ(answer->result, wire::CMD_SC_ShopExchangeBack::Exchanged);

    // Two bytes hold the ID but no result. They are posted all the same, and it is readRecord that
    // yields nothing for them.
    receive(kExchangeAnswer, {0x02, 0x00});
    EXPECT_FALSE(readRecord<wire::CMD_SC_ShopExchangeBack>(posts.lastBytes));
    receive(kExchangeAnswer, {});
    // Sub-command 7 is neither a list nor an answer, so it posts nothing: four payloads leave
    // three entries below, the last from the empty answer.
    receive(7, {0x02, 0x00, 0x01});
    EXPECT_THAT(posts.seen, ElementsAre("Shop_exchange_back_updata bytes:4", "Shop_exchange_back_updata bytes:2",
                                        "Shop_exchange_back_updata"));
    EXPECT_TRUE(logged("an exchange answer of 2 bytes is too short"));
    // Answers do not touch the exchange list, which no test step has filled here.
    EXPECT_THAT(exchangeIDs(), IsEmpty());
}

TEST_F(Shop, TheGoodsAreAskedForWithTheSignedInUsersKeyInASignedQuery) {
    // Both locals are declared before the server so that they outlive it, as its handler refers to
    // them. The handler writes the target on a server thread; the test reads it once the client is
    // idle.
    std::mutex mutex;
    std::string target;
    WebServer server([&](httplib::Server& routes) {
        routes.Get("/api/payconfig/get", [&](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(mutex);
            target = request.target;
            response.set_content(kThreeGoods, "application/json");
        });
    });
    // Address, salt and sign-in key must be in place before the request is made, as all three go
    // into it.
    engine::settings().setString(WebApiConfig::kPayBaseUrlSetting, server.url(""));
    engine::settings().setString(WebApiConfig::kSignSaltSetting, "Salt-For-Shop");
    UserData::getInstance()->setSigninKey("k3y9");
    ShopPosts posts;

    shop().sendShopRechargeReq();
    ASSERT_TRUE(waitUntil([] { return engine::http().isIdle(); }));

    // The hash is the MD5 of the salt followed directly by this query, without the hash parameter
    // itself. The order of the parameters therefore matters, and the empty geid still takes its
    // place.
    const std::string query = "geid=&pmid=1&signin_key=k3y9";
    EXPECT_EQ(target, "/api/payconfig/get?" + query + "&hash=" + MD5::MakeMD5("Salt-For-Shop" + query));
    EXPECT_THAT(posts.seen, ElementsAre("Shop_recharge_list_updata"));
    EXPECT_EQ(shop().getGoodsCount(), 3);
}

TEST_F(Shop, GoodsAreReadFromTheFirstGoodReplyInTheirOrder) {
    ShopPosts posts;
    goodsReply(kThreeGoods);
    // This reply is valid on its own, but the list is already filled, so it neither replaces goods
    // nor posts again.
    goodsReply(R"({"errcode":0,"data":[{"cc_flag":"diamond_680","points":"680"}]})");

    EXPECT_THAT(posts.seen, ElementsAre("Shop_recharge_list_updata")) << "a second reply changes nothing";
    ASSERT_EQ(shop().getGoodsCount(), 3);
    const GoodsInfo& first = *shop().getGoodsDataList()[0];
    EXPECT_EQ(first.getPccID(), "p60");
    EXPECT_EQ(first.getGoodID(), "diamond_60");
    EXPECT_EQ(first.getCcID(), 11);
    EXPECT_EQ(first.getPmID(), 1);
    EXPECT_EQ(first.getPointCount(), 60);
    EXPECT_DOUBLE_EQ(first.getCostCount(), 0.99);
    EXPECT_EQ(first.getName(), "60 Diamonds");
    EXPECT_EQ(first.getDetailed(), "Adds 60 diamonds to your balance");
    const GoodsInfo& second = *shop().getGoodsDataList()[1];
    EXPECT_EQ(second.getPointCount(), 300);
    EXPECT_DOUBLE_EQ(second.getCostCount(), 6.0);
    // Each field falls back by itself and the offer is kept: "45 extra" gives 45, the numeric
    // cc_id and the textual price give 0, and a flag without texts gives an empty name.
    const GoodsInfo& third = *shop().getGoodsDataList()[2];
    EXPECT_EQ(third.getPointCount(), 45) << "read as atoi reads";
    EXPECT_EQ(third.getCcID(), 0) << "a number where a text belongs";
    EXPECT_EQ(third.getPmID(), 0);
    EXPECT_EQ(third.getPccID(), "");
    EXPECT_DOUBLE_EQ(third.getCostCount(), 0);
    EXPECT_EQ(third.getName(), "");
}

TEST_F(Shop, AFailedOrRefusedGoodsReplyLeavesTheListEmptyAndSaysNothing) {
    ShopPosts posts;
    // Each row breaks one condition: transport success, parsable JSON, an errcode that is present
    // and 0, or data that is present and not null. A missing errcode counts as a refusal, not as
    // 0.
    const struct {
        const char* body;
        bool succeeded;
    } failures[] = {
        {kThreeGoods, false},
        {"<html>", true},
        {R"({"errcode":-3,"data":[{"cc_flag":"diamond_60"}]})", true},
        {R"({"data":[{"cc_flag":"diamond_60"}]})", true},
        {R"({"errcode":0,"data":null})", true},
        {R"({"errcode":0})", true},
    };
    for (const auto& [body, succeeded] : failures) {
        goodsReply(body, succeeded);
        EXPECT_EQ(shop().getGoodsCount(), 0) << body;
    }
    EXPECT_THAT(posts.seen, IsEmpty());

    // An object in place of the array passes as a reply without offers: it is announced but adds
    // no goods. It does not count as the first filled list either, so the reply after it is still
    // read.
    goodsReply(R"({"errcode":0,"data":{"cc_flag":"diamond_60"}})");
    EXPECT_THAT(posts.seen, ElementsAre("Shop_recharge_list_updata")) << "data that is not a list";
    // The number and the bare text are skipped one by one, and the object behind them is still
    // taken.
    goodsReply(R"({"errcode":0,"data":[7,"diamond_60",{"cc_flag":"diamond_60","points":"60"}]})");
    EXPECT_EQ(shop().getGoodsCount(), 1) << "only offers count";
}

}  // namespace
}  // namespace zavolo
