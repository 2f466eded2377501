#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "hall/data/shop/ExChangeInfo.h"
#include "hall/data/shop/GoodsInfo.h"

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

namespace zavolo {

// The shop's two lists: the exchange items that the hall server offers for diamonds, and the recharge goods that
// the pay service sells through the device's store. Each item gets its name and description from the packaged
// commodity table, in the language of the first list that arrives. Nothing is stored on disk. The recharge goods
// are asked for once and kept for the process; an exchange list replaces the one before it, releasing its items,
// so a screen that keeps an item beyond the list's notification holds a reference to it. The manager is the target
// of its web request, which its destruction withdraws. GL thread only.
//
// Posts "Shop_exchange_list_updata" (no object) for each exchange list, "Shop_recharge_list_updata" (no object)
// when the goods arrive, and "Shop_exchange_back_updata" with the bytes of an exchange answer, which
// Payload::record<wire::CMD_SC_ShopExchangeBack>() reads when they are enough.
class ShopDataManager : public Singleton<ShopDataManager>, public Owner {
public:
    static constexpr const char* kCommodityTable = "configs/xml/shop/CommodityDescription.xml";
    static constexpr const char* kRechargeListCommand = "ShopRechargeList";
    static constexpr int kPaymentMethod = 1;

    ~ShopDataManager() override;

    // The hall server's shop answers; `data` holds `len` bytes. Unknown sub ids are ignored.
    void onUpdataShopData(int subCmdId, const void* data, unsigned short len);
    // Replaces the exchange list by the items of a run of whole records; anything else is logged and changes nothing.
    void loadExchangeListData(const void* data, unsigned short len);

    // Loads the commodity texts once, in the current language.
    void initLanguage();
    // Each is "" when the commodity table has no text for it.
    std::string getExchangeName(int exchangeID) const;
    std::string getExchangeDetailed(int exchangeID, int getCount, int giveCount) const;
    std::string getGoodsName(const char* goodID, int points) const;
    std::string getGoodsDetailed(const char* goodID, int points) const;

    // Asks the pay service for the recharge goods.
    void sendShopRechargeReq();
    // Takes the goods from a successful reply while the list is empty.
    void onHttpShopListCallback(engine::HttpClient* client, const engine::HttpResponse& response);

    const std::vector<RefPtr<ExChangeInfo>>& getExchangeDataList() const { return m_exchangeList; }
    int getExchangeCount() const { return static_cast<int>(m_exchangeList.size()); }
    const std::vector<RefPtr<GoodsInfo>>& getGoodsDataList() const { return m_goodsList; }
    int getGoodsCount() const { return static_cast<int>(m_goodsList.size()); }

private:
    std::string commodityText(const std::string& key) const;

    std::vector<RefPtr<ExChangeInfo>> m_exchangeList;
    std::vector<RefPtr<GoodsInfo>> m_goodsList;
    std::map<std::string, std::string> m_commodityTexts;
};

}  // namespace zavolo
