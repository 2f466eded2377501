/*
 * Keeps a scrolling list of rows in step with the notice store. The store's announcements land in
 * onUpdateNoticeData, which looks the row up by data key and then refreshes and moves it, removes
 * it or adds a new one. The first onEnter passes the stored notices back through the store, then
 * sends one HTTP request whose messages also go to the store and not straight to the rows. The
 * unread total is summed afresh from the rows, not adjusted by differences, so it cannot drift
 * from what they show.
 */
#include "hall/ui/notices/UINoticeList.h"

#include <algorithm>
#include <bitset>

#include "core/Notifications.h"
#include "core/util/JsonHelper.h"
#include "core/util/Util.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/data/message/NoticeGameChatData.h"
#include "hall/data/message/NoticeMsgData.h"
#include "hall/data/message/SystemMsgData.h"
#include "hall/ui/notices/UINoticeItem.h"
#include "net/web/HttpHelper.h"
#include "net/web/WebApiConfig.h"
#include "net/web/WebApiSign.h"
#include "platform/GamePlugin.h"

namespace zavolo {
namespace {

constexpr const char* kSinceFormat = "%Y-%m-%d|%H:%M:%S";

// A table created at 20:00 with a game time of 90 ends at 21:30. The comparison is strict, so at
// exactly 21:30 it still counts as running.
bool hasEnded(const NoticeGameChatData& notice) {
    DateTime end = notice.getCreateTime();
    end.AddMinutes(notice.getGameTime());
    return end < DateTime::Now();
}

// What each member of a system message, as the service lists it, sets in the record.
struct SystemMember {
    std::string_view name;
    void (*set)(SystemMsgData& msg, const std::string& text);
};
// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// constexpr. A row's position is also its bit in systemMsgOf's seen set, which sizes itself from
// the table, so a new member needs only a new row.
constexpr SystemMember kSystemMembers[] = {
    {"msg_id", [](SystemMsgData& msg, const std::string& text) { msg.setID(Util::leadingNumber(text)); }},
    {"msg_type", [](SystemMsgData& msg, const std::string& text) { msg.setType(Util::leadingNumber(text)); }},
    {"msg_channel", [](SystemMsgData& msg, const std::string& text) { msg.setChannel(text); }},
    {"msg_title", [](SystemMsgData& msg, const std::string& text) { msg.setTitle(text); }},
    {"msg_intro", [](SystemMsgData& msg, const std::string& text) { msg.setSubTitle(text); }},
    {"msg_pic_url", [](SystemMsgData& msg, const std::string& text) { msg.setPicUrl(text); }},
    {"msg_url", [](SystemMsgData& msg, const std::string& text) { msg.setUrl(text); }},
    {"start_time", [](SystemMsgData& msg, const std::string& text) { msg.setNotice(DateTime::Parse(text)); }},
};

// A system message: every member a string, any of them missing. A member named twice counts as it stands the first
// time. One walk over the members, as a reply may hold thousands of messages.
SystemMsgData* systemMsgOf(const JsonHelper::Value& element) {
    auto* msg = make<SystemMsgData>();
    std::bitset<std::size(kSystemMembers)> seen;
    for (const auto& member : element.GetObject()) {
        const std::string_view name(member.name.GetString(), member.name.GetStringLength());
        const auto* known = std::ranges::find(kSystemMembers, name, &SystemMember::name);
        const auto index = static_cast<std::size_t>(known - std::begin(kSystemMembers));
        // For an unknown name the index equals the table's size, one past the last bit, so the
        // test against the end must come before seen[index] is read.
        if (known == std::end(kSystemMembers) || seen[index])
            continue;
        // Marked before the value's type is checked: with "msg_id" first as a number and then as a
        // string, the second is skipped and the id stays unset.
        seen[index] = true;
        if (member.value.IsString())
            known->set(*msg, std::string(member.value.GetString(), member.value.GetStringLength()));
    }
    return msg;
}

}  // namespace

// Until autorelease is called nothing else owns the list, so a failed init deletes it here. On
// success the caller must add it to a parent or retain it to keep it.
UINoticeList* UINoticeList::create(float width, float height) {
    auto* list = new UINoticeList();
    if (!list->initWithSize(width, height)) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

UINoticeList::~UINoticeList() {
    // The request's callback holds a bare this, and this was also given as the request's owner;
    // cleaning by that owner keeps a late reply from reaching a destroyed list.
    HttpHelper::clean(this);
}

bool UINoticeList::initWithSize(float width, float height) {
    if (!Layer::init())
        return false;
    setContentSize({width, height});
    // Observed from here and not from onEnter, so rows stay current while the tab is off stage.
    // The list view does not exist yet at this point, which is why onUpdateNoticeData checks
    // m_list.
    observe(notification::kNoticeDataUpdate, [this](const Payload& payload) { onUpdateNoticeData(payload); });

    Node* root = loadLayout(kLayout);
    if (!root)
        return false;
    addChild(root);
    auto* area = child<Widget>(root, "ly_datalist");
    m_systemTemplate = child<Widget>(root, "ly_notice_system");
    m_chatTemplate = child<Widget>(root, "ly_notice_chat");
    m_gameTemplate = child<Widget>(root, "ly_notice_game");
    if (!area || !m_systemTemplate || !m_chatTemplate || !m_gameTemplate)
        return false;
    // The templates stay in the layout, hidden, as models that templateOf hands to each new row.
    for (Widget* templ : {m_systemTemplate, m_chatTemplate, m_gameTemplate})
        templ->setVisible(false);

    // The area must be resized first, as the list view takes its own size from it below.
    area->setContentSize({width, height});
    m_list = make<ListView>();
    m_list->setBounces(true);
    m_list->setScrollBarEnabled(false);
    m_list->setContentSize(area->contentSize());
    m_list->setAnchor({0, 0});
    m_list->setPosition(0, 0);
    area->addChild(m_list);
    return true;
}

void UINoticeList::onEnter() {
    Layer::onEnter();
    m_swipe.start(*this);
    // Loading waits for the first entry, so a total callback set after create() still hears the
    // counts of the stored notices.
    initData();
}

void UINoticeList::onExit() {
    m_swipe.stop();
    Layer::onExit();
}

// Setting the callback does not report the present total; totalNewCount() gives that.
void UINoticeList::setUpdateTotalNewCountCallback(std::function<void(int)> callback) {
    m_onTotal = std::move(callback);
}

// The first entry: the stored notices, oldest first, as if they had just come.
void UINoticeList::initData() {
    if (m_loaded)
        return;
    m_loaded = true;
    // The starting point when no system notice is stored: kSinceMonths back from now.
    DateTime since = DateTime::Now();
    since.AddMonths(-kSinceMonths);
    MsgDataManager& messages = *MsgDataManager::getInstance();
    // The vector holds its own references, so the notices stay alive while the loop removes some
    // of them from the store.
    const std::vector<RefPtr<NoticeMsgData>> stored = messages.getNoticeMsgListFromLocal("", kStoredNotices);
    for (auto notice = stored.rbegin(); notice != stored.rend(); ++notice) {
        // An ended table loses both its chat messages and its notice, each under its own key, and
        // gets no row.
        if (const auto* game = dynamic_cast<NoticeGameChatData*>(notice->get()); game && hasEnded(*game)) {
            messages.removeChatMsgData(game->getLocalFileKey());
            messages.removeNoticeMsgData(game->getDataKey());
            continue;
        }
        // The walk goes from oldest to newest, so if several system notices were stored the last
        // assignment, the newest time, would stand.
        if ((*notice)->getNoticeMsgType() == NoticeMsgData::TypeSystem)
            since = (*notice)->getTime();
        messages.updateNoticeMsg(notice->get(), false);
    }
    refreshSystemMsg(since);
}

void UINoticeList::refreshSystemMsg(DateTime since) {
    const WebApiSign::Form query = WebApiSign::Form()
                                       .add("ltime", since.ToString(kSinceFormat))
                                       .add("m", GamePlugin::getInstance()->getGameEdition());
    HttpHelper::createByGet(WebApiSign::url(WebApiConfig::configBaseUrl(), kSystemMsgPath, query), this,
                            [this](bool ok, const std::string& body) { onSystemMsgCallback(ok, body); });
}

// The new messages go to the store together, whose system notice then reaches the list like any other. A reply
// without an integer "errcode" counts as a success.
void UINoticeList::onSystemMsgCallback(bool ok, const std::string& body) {
    JsonHelper reply;
    // The transfer is checked first, so the body of a failed request is not parsed. A nonzero
    // "errcode" leaves the store and the rows as they are.
    if (!ok || !reply.parse(body) || reply.getInt("errcode", 0) != 0)
        return;
    const JsonHelper::Value& data = reply.getJsonObject("data");
    if (!data.IsArray())
        return;
    std::vector<RefPtr<SystemMsgData>> msgs;
    msgs.reserve(data.Size());
    for (const JsonHelper::Value& element : data.GetArray()) {
        // Elements that are not objects are passed over, without giving up the rest of the reply.
        if (element.IsObject())
            msgs.emplace_back(systemMsgOf(element));
    }
    MsgDataManager::getInstance()->updateSystemMsgList(msgs);
}

// Rows

void UINoticeList::onUpdateNoticeData(const Payload& payload) {
    auto* notice = payload.object<NoticeMsgData>();
    if (!notice || !m_list)
        return;
    UINoticeItem* row = getItemByKey(notice->getDataKey());
    // A notice marked for deletion that has no row falls through all three branches and changes
    // nothing.
    if (row && notice->getToDelete()) {
        removeItem(*row);
    } else if (row) {
        // Taking the row out of the list drops the list's reference; this one keeps the row alive
        // until it is inserted again.
        const RefPtr<UINoticeItem> kept(row);
        // The update comes before the move because insertAndSort places the row by its time. The
        // total needs no call here, since the row's own callback reports a changed count.
        row->updateNoticeData(notice);
        m_list->removeItem(m_list->indexOf(row));
        insertAndSort(*row);
    } else if (!notice->getToDelete()) {
        addItem(*notice);
    }
}

// The rows below the one removed keep their place on the screen.
void UINoticeList::removeItem(UINoticeItem& row) {
    // The swipe handling must let go of the row before the list releases it.
    m_swipe.forget(&row);
    const Vec2 position = m_list->innerContainerPosition();
    m_list->removeItem(m_list->indexOf(&row));
    // The layout has to run before the jump, so that the saved position is applied to the list at
    // its new height.
    m_list->doLayout();
    m_list->jumpTo(position);
    // A removed row does not report its count any more, so the total is taken again here.
    updateItemNewCount();
}

void UINoticeList::addItem(NoticeMsgData& notice) {
    UINoticeItem* row = UINoticeItem::create(notice.getNoticeMsgType(), templateOf(notice.getNoticeMsgType()));
    if (!row)
        return;
    row->updateNoticeData(&notice);
    insertAndSort(*row);
    // Set only once the row is in the list: fired from the first updateNoticeData, it would have
    // summed the rows without this one. The call below reports the first count instead.
    row->setUpdateNewCountCallback([this] { updateItemNewCount(); });
    updateItemNewCount();
}

const Widget* UINoticeList::templateOf(int kind) const {
    switch (kind) {
        case NoticeMsgData::TypeSystem:
            return m_systemTemplate;
        case NoticeMsgData::TypeChat:
            return m_chatTemplate;
        case NoticeMsgData::TypeGameChat:
            return m_gameTemplate;
        default:
            return nullptr;
    }
}

// By sort level, and within one level newest first; a row as new as another goes above it.
void UINoticeList::insertAndSort(UINoticeItem& row) {
    // The row must not be in the list already. Take a row of level 2 at 10:05 and a list of level
    // 1, level 2 at 10:07, level 2 at 10:05 and level 3: the first is passed for its lower level,
    // the second as newer, and the third stops the search, so the row goes in at index 2. With no
    // stop, the index ends at the item count and the row is appended.
    int index = 0;
    for (; index < m_list->itemCount(); ++index) {
        const auto* other = dynamic_cast<UINoticeItem*>(m_list->item(index));
        if (!other || other->getSortLevel() < row.getSortLevel())
            continue;
        if (other->getSortLevel() > row.getSortLevel() || other->getTime() <= row.getTime())
            break;
    }
    m_list->insertItem(&row, index);
}

UINoticeItem* UINoticeList::getItemByKey(const std::string& key) const {
    for (int index = 0; m_list && index < m_list->itemCount(); ++index) {
        auto* row = dynamic_cast<UINoticeItem*>(m_list->item(index));
        if (row && row->getDataKey() == key)
            return row;
    }
    return nullptr;
}

// The badge shows what the rows show.
void UINoticeList::updateItemNewCount() {
    int total = 0;
    for (int index = 0; index < m_list->itemCount(); ++index) {
        if (const auto* row = dynamic_cast<UINoticeItem*>(m_list->item(index)))
            total += row->newCount();
    }
    m_totalNewCount = total;
    // Called even when the sum is the same as before, so the listener must bear repeated values.
    if (m_onTotal)
        m_onTotal(m_totalNewCount);
}

}  // namespace zavolo
