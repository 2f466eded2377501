#include "hall/ui/friends/NewFriendLayer.h"

#include "core/Languages.h"
#include "core/Notifications.h"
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
    m_swipe.start(*this);
}

// A finger that was on a row when the screen was covered is forgotten with the listener.
void NewFriendLayer::onExit() {
    m_swipe.stop();
    m_swipe.recoverTouched();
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
    m_swipe.recoverTouched();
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
        m_swipe.forget(row);
        m_list->removeItem(index);
        showWhetherEmpty();
        return;
    }
}

}  // namespace zavolo
