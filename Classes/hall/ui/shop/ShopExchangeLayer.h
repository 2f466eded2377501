#pragma once

#include "core/view/MessageBox.h"
#include "core/view/ViewBase.h"
#include "hall/data/shop/ExChangeInfo.h"

namespace engine {
class ListView;
class Text;
}  // namespace engine

namespace zavolo {

// "ShopExchangeLayer": the shop where diamonds buy chips. It shows both balances as the user data announces them,
// lists what the hall server offers (asked for when the shop's list is empty), asks before each exchange and reports
// the server's answer. Its button leads to the recharge shop, where diamonds are bought. GL thread only.
class ShopExchangeLayer : public ViewBase {
public:
    static constexpr const char* kLayout = "res/ShopLayer.csb";
    static constexpr const char* kRowLayout = "res/ShopExchangeItem.csb";
    static constexpr const char* kItemPicture = "res/ui/goods/exchangeIcon_%d.png";

    static ShopExchangeLayer* create();

    bool init() override;

private:
    void initExchangeList();
    void addRow(ExChangeInfo& item, int index);
    void onDiamondsUpdateCallBack();
    void onChipsUpdateCallBack();
    void onClickExchangeItem(ExChangeInfo& item);
    void onClickExchange(MessageBox::MessageBoxResult result);
    static void onExchangeBack(const Payload& payload);

    Node* m_root = nullptr;
    ListView* m_list = nullptr;
    Text* m_diamonds = nullptr;
    Text* m_chips = nullptr;
    RefPtr<ExChangeInfo> m_pending;
};

}  // namespace zavolo
