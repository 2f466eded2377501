#pragma once

#include <functional>
#include <string>

#include "core/Zavolo.h"
#include "core/util/DateTime.h"
#include "core/view/SwipeList.h"
#include "engine/scene/Scene.h"

namespace engine {
class ListView;
class Widget;
}  // namespace engine

namespace zavolo {

class NoticeMsgData;
class UINoticeItem;

// The hall's moments tab: one row per notice of the signed-in user, the system messages first, then the tables'
// waiting-room chats, then the chat conversations, each group newest first. Every notice the store announces adds,
// refreshes or removes its row, also while the tab is hidden or covered; a new message moves its row to the top of
// its group. The unread total is the sum of the rows' counts, reported to the owner after every change for the hall's
// badge. On its first entry the list shows the stored notices, drops those of tables that have ended and asks the
// system-message service for what came since the newest one known, once in its life.
//
// A SwipeList hears each touch before the rows' widgets, while the tab is on stage and shown: it lights the touched
// row, slides a chat row open or closed, and taps it. The hall owns the list. GL thread only.
class UINoticeList : public Layer {
public:
    static constexpr const char* kLayout = "res/UINoticeList.csb";
    static constexpr const char* kSystemMsgPath = "/message/getSystemMsg";
    static constexpr int kStoredNotices = 50;
    static constexpr int kSinceMonths = 3;

    static UINoticeList* create(float width, float height);

    UINoticeList() = default;
    ~UINoticeList() override;

    bool initWithSize(float width, float height);
    void onEnter() override;
    void onExit() override;

    // Heard with the unread total after every change of a row's count.
    void setUpdateTotalNewCountCallback(std::function<void(int total)> callback);
    int totalNewCount() const { return m_totalNewCount; }

    UINoticeItem* getItemByKey(const std::string& key) const;
    ListView* list() const { return m_list; }

    // The system-message service's reply: its messages are stored, all at once.
    void onSystemMsgCallback(bool ok, const std::string& body);

private:
    void initData();
    void refreshSystemMsg(DateTime since);

    void onUpdateNoticeData(const Payload& payload);
    void removeItem(UINoticeItem& row);
    void addItem(NoticeMsgData& notice);
    void insertAndSort(UINoticeItem& row);
    const Widget* templateOf(int kind) const;
    void updateItemNewCount();

    ListView* m_list = nullptr;
    Widget* m_systemTemplate = nullptr;
    Widget* m_chatTemplate = nullptr;
    Widget* m_gameTemplate = nullptr;
    std::function<void(int)> m_onTotal;
    int m_totalNewCount = 0;
    bool m_loaded = false;
    SwipeList m_swipe{m_list};
};

}  // namespace zavolo
