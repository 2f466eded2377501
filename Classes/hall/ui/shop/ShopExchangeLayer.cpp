/*
 * Builds the exchange screen from its layout and then lets notifications drive it: balance updates
 * rewrite two labels, a new item list rebuilds the rows, and the server's answer opens a message
 * box. A tap goes from a row's button through a balance check and a confirmation box to
 * sendShopExchangeReq. Between the tap and the choice in the box, m_pending carries the chosen
 * item. The server's answer identifies the item by id alone, so its name is looked up in the
 * shop's current list.
 */
#include "hall/ui/shop/ShopExchangeLayer.h"

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/util/Format.h"
#include "core/view/RowTemplate.h"
#include "core/view/TopBar.h"
#include "core/view/ViewManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "hall/data/shop/ShopDataManager.h"
#include "hall/data/shop/ShopMessages.h"
#include "protocol/hall/SendHallMsg.h"

namespace zavolo {
namespace {

namespace note = notification;

constexpr float kSeconds = 0.35F;

UserData& me() {
    return *UserData::getInstance();
}

ShopDataManager& shop() {
    return *ShopDataManager::getInstance();
}

}  // namespace

ShopExchangeLayer* ShopExchangeLayer::create() {
    return make<ShopExchangeLayer>();
}

bool ShopExchangeLayer::init() {
    if (!ViewBase::init())
        return false;
    m_root = loadLayout(kLayout);
    if (!m_root)
        return false;
    addChild(m_root);

    // These three are required because later code uses them unchecked. The purchase button and the
    // top bar may be absent from the layout.
    m_list = child<ListView>(m_root, "listExchange");
    m_diamonds = child<Text>(m_root, "tfDiamonds");
    m_chips = child<Text>(m_root, "tfChips");
    if (!m_list || !m_diamonds || !m_chips)
        return false;
    m_list->setScrollBarEnabled(false);
    if (auto* purchase = child<Button>(m_root, "btnPurchase")) {
        purchase->onClick(
            [] { ViewManager::getInstance()->GotoView("ShopRechargeLayer", ViewManager::Default, kSeconds); });
        child<Text>(purchase, "tfPurchase")->setString(text("ShoppingMallRechargeBtn"));
    }
    // Filled once by hand, as the notifications observed below tell only of later changes.
    onDiamondsUpdateCallBack();
    onChipsUpdateCallBack();

    if (Node* bar = child<Node>(m_root, "imgTopBack")) {
        TopBar top(*bar, TopBar::kSocialNames);
        top.setTitle(text("ShoppingMallTXT"));
        top.addBackWord();
    }

    // The observers are in place before the list is requested, so the answer cannot come unheard.
    observe(note::kUserInfoDiamondUpdate, [this] { onDiamondsUpdateCallBack(); });
    observe(note::kUserInfoScoreUpdate, [this] { onChipsUpdateCallBack(); });
    observe(note::kShopExchangeListUpdate, [this] { initExchangeList(); });
    observe(note::kShopExchangeBackUpdate, onExchangeBack);
    // Items left from an earlier opening are shown at once without a request; an empty list is
    // asked for again at each opening.
    if (shop().getExchangeCount() != 0)
        initExchangeList();
    else
        SendHallMsg::sendGetShopExchangeReq();
    return true;
}

// Each list that arrives replaces the rows: a screen opened twice before the answer hears it twice, and a new list
// releases the items that the old rows point at.
void ShopExchangeLayer::initExchangeList() {
    m_list->removeAllItems();
    int index = 0;
    for (const RefPtr<ExChangeInfo>& item : shop().getExchangeDataList())
        addRow(*item, index++);
}

void ShopExchangeLayer::addRow(ExChangeInfo& item, int index) {
    Layout* row = RowTemplate::fromFile(kRowLayout);
    auto* button = row ? child<Button>(row, "btnItem") : nullptr;
    if (!button)
        return;
    // The button carries a pointer to its item, and the click handler reads it back from there, so
    // a row needs no index into the shop's list.
    RowTemplate::setRecord(*button, &item);
    // Lets the touch through to the list behind, so that a drag starting on a button can still
    // scroll it.
    button->setSwallowTouches(false);
    button->onClick([this, button] {
        if (auto* chosen = RowTemplate::record<ExChangeInfo>(*button))
            onClickExchangeItem(*chosen);
    });
    // The picture follows from the id: 3 gives "res/ui/goods/exchangeIcon_3.png".
    child<ImageView>(button, "imgItem")->setPicture(formatText(kItemPicture, item.getExchangeID()));
    child<Text>(button, "tfName")->setString(item.getName());
    child<Text>(button, "tfIntroduce")->setString(item.getDetailed());
    child<Text>(button, "tfDiamonds")->setString(formatText("%d", item.getCostCount()));
    m_list->insertItem(row, index);
}

// Reads the balance from the user data and not from the notification, so the same method serves
// the first fill and each update.
void ShopExchangeLayer::onDiamondsUpdateCallBack() {
    m_diamonds->setString(formatText("%d", me().getDiamond()));
}

void ShopExchangeLayer::onChipsUpdateCallBack() {
    m_chips->setString(formatText("%d", me().getScore()));
}

// The balances change when the server's user data says so, not here.
void ShopExchangeLayer::onClickExchangeItem(ExChangeInfo& item) {
    // A balance equal to the cost is enough: with 100 diamonds an item at 100 goes on to the
    // confirmation and one at 101 stops here. The server decides in the end and can still answer
    // NotEnoughDiamonds.
    if (me().getDiamond() < item.getCostCount()) {
        MessageBox::Show(text("NotGems"));
        return;
    }
    // A counted reference, so the item outlives a new list that arrives while the box is open. It
    // is set before the box is shown because the answer's handler reads it.
    m_pending = &item;
    MessageBox::Show(formatText(text("PurchaseConfirmation"), item.getCostCount(), item.getName().c_str()), "",
                     MessageBox::ButtonsOKCancel,
                     guarded([this](MessageBox::MessageBoxResult result) { onClickExchange(result); }));
}

// No answer (another box was open) keeps the item for the next choice.
void ShopExchangeLayer::onClickExchange(MessageBox::MessageBoxResult result) {
    if (result == MessageBox::ResultOK && m_pending)
        SendHallMsg::sendShopExchangeReq(m_pending->getExchangeID());
    // Clearing after OK as well means that one confirmation sends at most one request.
    if (result == MessageBox::ResultOK || result == MessageBox::ResultCancel)
        m_pending = nullptr;
}

// Static, as it needs nothing of the screen: m_pending was already cleared when the request went
// out, so the id in the answer is what leads back to the item.
void ShopExchangeLayer::onExchangeBack(const Payload& payload) {
    const auto answer = payload.record<wire::CMD_SC_ShopExchangeBack>();
    if (!answer)
        return;
    // Used by the success message only. It stays empty if the list no longer has an item with this
    // id.
    std::string name;
    for (const RefPtr<ExChangeInfo>& item : shop().getExchangeDataList()) {
        if (item->getExchangeID() == answer->exchangeID) {
            name = item->getName();
            break;
        }
    }
    std::string message;
    switch (answer->result) {
        case wire::CMD_SC_ShopExchangeBack::Exchanged:
            message = formatText(text("PurchaseSuccess"), name.c_str());
            break;
        case wire::CMD_SC_ShopExchangeBack::NotEnoughDiamonds:
            message = text("NotGems");
            break;
        case wire::CMD_SC_ShopExchangeBack::Failed:
            message = text("PurchaseFailure");
            break;
        default:
            break;
    }
    MessageBox::Show(message);
}

}  // namespace zavolo
