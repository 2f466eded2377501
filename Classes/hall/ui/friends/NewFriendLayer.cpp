#include "hall/ui/friends/NewFriendLayer.h"

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/view/Loading.h"
#include "core/view/MessageBox.h"
#include "engine/input/Touch.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/data/ReceivedRecords.h"
#include "hall/ui/friends/NewFriendItem.h"
#include "hall/ui/friends/PeopleList.h"
#include "protocol/hall/SendHallMsg.h"

namespace zavolo {

NewFriendLayer* NewFriendLayer::create() {
    return make<NewFriendLayer>();
}

NewFriendLayer::~NewFriendLayer() = default;

bool NewFriendLayer::init() {
    if (!ViewBase::init())
        return false;
    m_list = addPeopleList(*this, text("NewFriend"));
    if (!m_list)
        return false;

    observe(notification::kFriendNewListUpdate, [this](const Payload& payload) { loadNewFriendListFinish(payload); });
    observe(notification::kFriendDelNewFriendUpdate,
            [this](const Payload& payload) { delNewFriendItemCallBack(payload); });
    SendHallMsg::sendNewFriendListData();
    return true;
}

void NewFriendLayer::onEnter() {
    ViewBase::onEnter();
    listenToTouches();
}

// A finger that was on a row when the screen was covered is forgotten with the listener.
void NewFriendLayer::onExit() {
    removeTouchListeners();
    if (m_touchItem)
        m_touchItem->moveRecover();
    m_touchItem = nullptr;
    ViewBase::onExit();
}

// Each list replaces the one shown: waiting requests go to the front as they come, so the latest is on top; the
// handled ones follow in the order they came.
void NewFriendLayer::loadNewFriendListFinish(const Payload& payload) {
    const auto* reply = payload.object<ReceivedRecords>();
    const ByteView bytes = reply ? reply->bytes() : ByteView();
    if (bytes.size() % sizeof(wire::CMD_SC_GetApplyListBack) != 0) {
        logError(
            "[error] NewFriendLayer::loadNewFriendListFinish failed \"strlength % "
            "sizeof(CMD_SC_GetApplyListBack) == 0\" ({} bytes)",
            bytes.size());
        return;
    }
    m_records.clear();
    for (const auto& record : readRecords<wire::CMD_SC_GetApplyListBack>(bytes)) {
        if (record.state == wire::CMD_SC_GetApplyListBack::kWaiting)
            m_records.insert(m_records.begin(), record);
        else
            m_records.push_back(record);
    }
    showNewFriendList();
}

void NewFriendLayer::showNewFriendList() {
    updateTouchItem(nullptr);
    m_list->removeAllItems();
    for (const auto& record : m_records) {
        if (NewFriendItem* row = NewFriendItem::create(record))
            m_list->pushBackItem(row);
    }
    showWhetherEmpty();
}

// Once the list has come, an empty one says so.
void NewFriendLayer::showWhetherEmpty() {
    if (auto* words = child<Text>(this, "tfEmpty")) {
        words->setString(text("NewFriendEmpty"));
        words->setVisible(m_list->itemCount() == 0);
    }
}

// A waiting request that goes lowers the count of new ones, unless accepting it did already.
void NewFriendLayer::delNewFriendItemCallBack(const Payload& payload) {
    const auto removed = payload.record<wire::NewFriendRemovedBack>();
    if (!removed)
        return;
    for (int index = 0; index < m_list->itemCount(); ++index) {
        auto* row = dynamic_cast<NewFriendItem*>(m_list->item(index));
        if (!row || row->getFriendId() != removed->applicantID)
            continue;
        row->stopCountingAsNew();
        if (m_touchItem == row)
            m_touchItem = nullptr;
        m_list->removeItem(index);
        showWhetherEmpty();
        return;
    }
}

NewFriendItem* NewFriendLayer::getItemByPoint(Vec2 point) const {
    const Vec2 local = m_list->innerContainer()->toLocal(point);
    for (int index = 0; index < m_list->itemCount(); ++index) {
        auto* row = dynamic_cast<NewFriendItem*>(m_list->item(index));
        if (row && Rect{row->position(), row->contentSize()}.contains(local))
            return row;
    }
    return nullptr;
}

// Touching another row, or no row, springs back the one that was open.
void NewFriendLayer::updateTouchItem(NewFriendItem* row) {
    if (row && m_touchItem && row->getFriendId() == m_touchItem->getFriendId())
        return;
    if (m_touchItem)
        m_touchItem->moveRecover();
    m_touchItem = row;
}

// Touches

void NewFriendLayer::listenToTouches() {
    auto* listener = make<TouchListener>();
    listener->swallows = false;
    listener->onBegan = [this](const Touch& touch) {
        if (!takesTouch(touch.location))
            return false;
        touchBegan(touch.location);
        return true;
    };
    listener->onMoved = [this](const Touch& touch) { touchMoved(touch.location); };
    listener->onEnded = [this](const Touch& touch) { touchEnded(touch.location, true); };
    listener->onCancelled = [this](const Touch& touch) { touchEnded(touch.location, false); };
    addTouchListener(listener, kTouchPriority);
}

bool NewFriendLayer::takesTouch(Vec2 point) const {
    return isRunning() && !Loading::IsShow() && !MessageBox::IsShow() && m_list->worldBox().contains(point);
}

void NewFriendLayer::touchBegan(Vec2 point) {
    m_gesture.begin(point);
    updateTouchItem(getItemByPoint(point));
}

void NewFriendLayer::touchMoved(Vec2 point) {
    if (m_touchItem)
        m_gesture.follow(*m_touchItem, point);
}

void NewFriendLayer::touchEnded(Vec2 point, bool tapped) {
    if (!m_touchItem)
        return;
    const RefPtr<NewFriendItem> row = m_touchItem;
    if (m_gesture.finish(*row, point) && tapped)
        row->doClick(point);
}

}  // namespace zavolo
