/*
 * Fills the shop's two lists from two sources and announces the changes by notification. Exchange
 * records arrive as packed bytes through onUpdataShopData(), while recharge goods arrive as JSON
 * in the reply to sendShopRechargeReq(). Both paths call initLanguage() before they build items,
 * because names and descriptions are copied into an item from the shared commodity texts at that
 * moment. The exchange list is replaced as a whole, whereas the goods list is filled while it is
 * empty and then left alone.
 */
#include "hall/data/shop/ShopDataManager.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/util/Format.h"
#include "core/util/XmlAnalyser.h"
#include "engine/base/Services.h"
#include "engine/io/HttpClient.h"
#include "hall/data/UserData.h"
#include "hall/data/shop/ShopMessages.h"
#include "net/web/MyHttpCenter.h"
#include "net/web/MyHttpRequest.h"
#include "net/web/WebApiConfig.h"
#include "net/web/WebApiReply.h"
#include "net/web/WebApiSign.h"
#include "platform/GamePlugin.h"
#include "protocol/wire/CommandIds.h"

namespace zavolo {
namespace {

constexpr const char* kPayConfigPath = "/api/payconfig/get";

// The pay service writes its numbers as texts. Read as atoi reads them, clamped to an int: no digits give 0.
int numberOf(const JsonHelper::Value& object, std::string_view key) {
    // strtoll stops at the first character that is no digit and saturates on overflow, so the
    // clamp works on a defined value: "12abc" gives 12 and "3000000000" gives 2147483647.
    const long long value = std::strtoll(WebApiReply::stringOf(object, key).c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Unlike the other numbers, the price must be a JSON number; a price written as a text, such as
// "6.5", gives 0, as does a missing one.
double priceOf(const JsonHelper::Value& object, std::string_view key) {
    const auto found = object.FindMember(JsonHelper::Value(rapidjson::StringRef(key.data(), key.size())));
    return found != object.MemberEnd() && found->value.IsNumber() ? found->value.GetDouble() : 0;
}

GoodsInfo* goodsFrom(const JsonHelper::Value& object, const ShopDataManager& shop) {
    auto* goods = make<GoodsInfo>();
    goods->setPccID(WebApiReply::stringOf(object, "pcc_id").c_str());
    goods->setGoodID(WebApiReply::stringOf(object, "cc_flag").c_str());
    goods->setCcID(numberOf(object, "cc_id"));
    goods->setPmID(numberOf(object, "pm_id"));
    goods->setPointCount(numberOf(object, "points"));
    goods->setCostCount(priceOf(object, "unit_price"));
    // The lookups use the goods code and the points, so both must be set on the item before this.
    goods->setName(shop.getGoodsName(goods->getGoodID().c_str(), goods->getPointCount()).c_str());
    goods->setDetailed(shop.getGoodsDetailed(goods->getGoodID().c_str(), goods->getPointCount()).c_str());
    return goods;
}

}  // namespace

// Requests hold this object as their target, so one left pending would call back into a destroyed
// manager.
ShopDataManager::~ShopDataManager() {
    // The request registry may have gone first when every service stops.
    if (auto* requests = Services::find<MyHttpCenter>())
        requests->removeAllHttpReqs(this);
}

void ShopDataManager::onUpdataShopData(int subCmdId, const void* data, unsigned short len) {
    switch (subCmdId) {
        case cmd::shop::kExchangeAnswer: {
            const ByteView answer(static_cast<const std::uint8_t*>(data), data ? len : 0);
            // A short answer is logged but still posted below, so a receiver has to check the size
            // before it reads a record.
            if (answer.size() < sizeof(wire::CMD_SC_ShopExchangeBack))
                logWarning("ShopDataManager: an exchange answer of {} bytes is too short to read", answer.size());
            post(notification::kShopExchangeBackUpdate, answer);
            break;
        }
        case cmd::shop::kExchangeList:
            loadExchangeListData(data, len);
            // Posted even when the list was rejected; listeners then find the former items still
            // in place.
            post(notification::kShopExchangeListUpdate);
            break;
        default:
            break;
    }
}

void ShopDataManager::loadExchangeListData(const void* data, unsigned short len) {
    initLanguage();
    // The bytes must divide evenly into 16-byte records: 48 give three items, 50 are refused. A
    // length of 0 with a non-null pointer passes and empties the list.
    if (!data || len % sizeof(wire::CMD_SC_ShopIterListBack) != 0) {
        logWarning(
            "ShopDataManager: an exchange list of {} bytes failed \"len % sizeof(CMD_SC_ShopIterListBack) == 0\"", len);
        return;
    }
    // The new items are gathered aside and moved in at the end, so the old list stays whole until
    // the new one is complete.
    std::vector<RefPtr<ExChangeInfo>> items;
    const ByteView payload(static_cast<const std::uint8_t*>(data), len);
    for (const auto& record : readRecords<wire::CMD_SC_ShopIterListBack>(payload)) {
        auto* item = make<ExChangeInfo>();
        item->setExchangeID(record.exchangeID);
        item->setName(getExchangeName(item->getExchangeID()).c_str());
        item->setCostType(record.costType);
        item->setCostCount(record.costCount);
        item->setGetType(record.getType);
        item->setGetCount(record.getCount);
        item->setGiveCount(record.giveCount);
        // The description is formatted with both counts, so it comes after they are set.
        item->setDetailed(
            getExchangeDetailed(item->getExchangeID(), item->getGetCount(), item->getGiveCount()).c_str());
        items.emplace_back(item);
    }
    m_exchangeList = std::move(items);
}

// The table maps a commodity key to a language key, and the map keeps the resolved text. Filled
// once, it does not follow a later change of language; if the table yielded nothing, the next call
// tries again.
void ShopDataManager::initLanguage() {
    if (!m_commodityTexts.empty())
        return;
    const Languages* languages = Languages::getInstance();
    for (const auto& [key, textKey] : XmlAnalyser(kCommodityTable).getStringMapData())
        m_commodityTexts[key] = languages->getStringForKey(textKey);
}

std::string ShopDataManager::commodityText(const std::string& key) const {
    // Uses find because operator[] would insert an empty entry and cannot be used in a const
    // method.
    const auto found = m_commodityTexts.find(key);
    return found == m_commodityTexts.end() ? "" : found->second;
}

// Id 5 looks up "exchange_5_name".
std::string ShopDataManager::getExchangeName(int exchangeID) const {
    return commodityText(fmt::format("exchange_{}_name", exchangeID));
}

std::string ShopDataManager::getExchangeDetailed(int exchangeID, int getCount, int giveCount) const {
    const std::string format = commodityText(fmt::format("exchange_{}_details", exchangeID));
    // A missing text is answered with "" before formatting, so an item that the table does not
    // know is shown without a description.
    return format.empty() ? "" : formatText(format, getCount, giveCount);
}

std::string ShopDataManager::getGoodsName(const char* goodID, int points) const {
    // A null code is looked up as "_name"; the test replaces it because a null pointer must not
    // reach the formatter as a string.
    const std::string format = commodityText(fmt::format("{}_name", goodID ? goodID : ""));
    return format.empty() ? "" : formatText(format, points);
}

std::string ShopDataManager::getGoodsDetailed(const char* goodID, int points) const {
    const std::string format = commodityText(fmt::format("{}_details", goodID ? goodID : ""));
    return format.empty() ? "" : formatText(format, points);
}

void ShopDataManager::sendShopRechargeReq() {
    const auto form = WebApiSign::Form()
                          .addTyped("geid", GamePlugin::getInstance()->getGameEdition())
                          .add("pmid", kPaymentMethod)
                          .addTyped("signin_key", UserData::getInstance()->getSigninKey());
    // The reply comes back to onHttpShopListCallback() on this object, and the destructor
    // withdraws the request.
    MyHttpRequest::createByGet(WebApiSign::url(WebApiConfig::payBaseUrl(), kPayConfigPath, form), kRechargeListCommand,
                               this, &ShopDataManager::onHttpShopListCallback);
}

void ShopDataManager::onHttpShopListCallback(engine::HttpClient* /*client*/, const engine::HttpResponse& response) {
    if (!response.succeeded)
        return;
    initLanguage();
    const WebApiReply reply(response.body);
    // Goods already held win over a later reply, so a repeated request neither duplicates rows nor
    // posts again.
    if (!reply.parsed() || reply.errcode() < 0 || !m_goodsList.empty())
        return;
    const JsonHelper::Value& data = reply.data();
    // Null data ends here without a notification. An empty array, or data of another kind, still
    // posts with the list empty, and a later reply may then fill it.
    if (data.IsNull())
        return;
    if (data.IsArray()) {
        for (const JsonHelper::Value& element : data.GetArray()) {
            // An element that is not an offer would become a row with no price and nothing to buy.
            if (element.IsObject())
                m_goodsList.emplace_back(goodsFrom(element, *this));
        }
    }
    post(notification::kShopRechargeListUpdate);
}

}  // namespace zavolo
