/*
 * Lists the goods on sale and turns a tap on one into a platform purchase. On init the goods are
 * requested unless the shop's data already has some, and kShopRechargeListUpdate then leads to
 * initGoodsList, which rebuilds the rows and takes down the loading indicator that onEnter may
 * have put up. Each row's button carries its goods record, from which onClickGoodsItem fills the
 * Purchase object before starting it.
 */
#include "hall/ui/shop/ShopRechargeLayer.h"

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/util/Format.h"
#include "core/view/Loading.h"
#include "core/view/RowTemplate.h"
#include "core/view/TopBar.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "hall/data/shop/GoodsInfo.h"
#include "hall/data/shop/ShopDataManager.h"
#include "platform/GamePlugin.h"
#include "platform/Purchase.h"
#include "platform/SDKCenter.h"

namespace zavolo {
namespace {

// The pay service's code for the purchase's pcc id, whatever the goods say.
constexpr const char* kPccId = "1";

ShopDataManager& shop() {
    return *ShopDataManager::getInstance();
}

}  // namespace

ShopRechargeLayer* ShopRechargeLayer::create() {
    return make<ShopRechargeLayer>();
}

bool ShopRechargeLayer::init() {
    if (!ViewBase::init())
        return false;
    m_root = loadLayout(kLayout);
    if (!m_root)
        return false;
    addChild(m_root);
    m_list = child<ListView>(m_root, "listNewFriend");
    if (!m_list)
        return false;
    m_list->setScrollBarEnabled(false);

    if (Node* bar = child<Node>(m_root, "imgTopBack")) {
        TopBar top(*bar, TopBar::kSocialNames);
        top.setTitle(text("VoucherCenterTXT"));
        top.addBackWord();
    }

    // Observed before the request below goes out, so the reply finds a listener.
    observe(notification::kShopRechargeListUpdate, [this] { initGoodsList(); });
    if (shop().getGoodsCount() != 0)
        initGoodsList();
    else
        shop().sendShopRechargeReq();
    return true;
}

void ShopRechargeLayer::onEnter() {
    ViewBase::onEnter();
    // The count is checked again here, as the goods may have been there at init or have come
    // since; the indicator is shown only while a list is still awaited.
    if (shop().getGoodsCount() == 0)
        Loading::Show();
}

void ShopRechargeLayer::initGoodsList() {
    m_list->removeAllItems();
    int index = 0;
    for (const RefPtr<GoodsInfo>& goods : shop().getGoodsDataList())
        addRow(*goods, index++);
    // Runs for an empty list too, so a reply without goods also ends the waiting.
    Loading::Hide();
}

void ShopRechargeLayer::addRow(GoodsInfo& goods, int index) {
    Layout* row = RowTemplate::fromFile(kRowLayout);
    auto* button = row ? child<Button>(row, "btnItem") : nullptr;
    if (!button)
        return;
    RowTemplate::setRecord(*button, &goods);
    button->setSwallowTouches(false);
    // Captures the button alone: the purchase needs no state of the screen, only the record the
    // button carries.
    button->onClick([button] {
        if (const auto* chosen = RowTemplate::record<GoodsInfo>(*button))
            onClickGoodsItem(*chosen);
    });
    child<ImageView>(button, "imgItem")->setPicture(goodsPicture(goods.getGoodID()));
    child<Text>(button, "tfName")->setString(goods.getName());
    child<Text>(button, "tfIntroduce")->setString(goods.getDetailed());
    // Two decimals whatever the price: 5 shows as "$5.00".
    child<Text>(button, "tfCost")->setString(formatText("$%.2lf", goods.getCostCount()));
    m_list->insertItem(row, index);
}

// The code comes from the pay service; one that would climb out of the folder or into another names no picture.
std::string ShopRechargeLayer::goodsPicture(std::string_view goodsId) {
    // An empty id, one with a slash of either kind and one with two dots in a row all fail. "a..b"
    // is refused as well, though it would not leave the folder.
    const bool plainName = !goodsId.empty() && goodsId.find_first_of("/\\") == std::string_view::npos &&
                           goodsId.find("..") == std::string_view::npos;
    // The view's characters need not end in a null, so they are copied into a string before being
    // formatted as a C string.
    return plainName ? formatText(kGoodsPicture, std::string(goodsId).c_str()) : kUnknownGoodsPicture;
}

// Each tap starts a purchase of its row's goods; the name and price go with it for the outcome and attribution.
void ShopRechargeLayer::onClickGoodsItem(const GoodsInfo& goods) {
    Purchase* purchase = SDKCenter::getPurchase();
    purchase->setProductId(goods.getGoodID().c_str());
    purchase->setName(goods.getName().c_str());
    // Narrowed to float for the purchase object only; "unit_price" below is formatted from the
    // goods' own value, so 4.99 goes out as "4.990000".
    purchase->setPrice(static_cast<float>(goods.getCostCount()));
    purchase->setGameUserId(formatText("%d", UserData::getInstance()->getUserID()).c_str());
    // The pairs own their texts, so the pointers handed over in the loop stay valid throughout it.
    // The goods id goes out twice, as the product id above and as "cc_flag" here.
    const std::pair<const char*, std::string> order[] = {
        {"geid", GamePlugin::getInstance()->getGameEdition()},
        {"pcc_id", kPccId},
        {"cc_flag", goods.getGoodID()},
        {"cc_id", formatText("%d", goods.getCcID())},
        {"pm_id", formatText("%d", goods.getPmID())},
        {"unit_price", formatText("%lf", goods.getCostCount())},
        {"points", formatText("%d", goods.getPointCount())},
    };
    for (const auto& [key, value] : order)
        purchase->setOtherInfo(key, value.c_str());
    // Must come last, after the product, the user and the order details have all been set.
    purchase->startPurchase();
}

}  // namespace zavolo
