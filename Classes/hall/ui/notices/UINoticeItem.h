#pragma once

#include <functional>
#include <string>

#include "core/Zavolo.h"
#include "core/util/DateTime.h"
#include "core/view/SwipeList.h"
#include "hall/data/message/ChatMsgData.h"
#include "hall/data/message/NoticeMsgData.h"

namespace engine {
class ImageView;
class Widget;
}  // namespace engine

namespace zavolo {

class IconView;

// One row of the hall's notice list: the system messages, one chat conversation or one table's waiting-room chat.
// It draws its notice (picture, title, latest line, time, unread badge), plays the new-message sound, and when
// tapped clears the notice's unread count and opens what the notice leads to: the system messages, the chat room or
// the table. A chat row slides left to uncover its delete button. The row is made from its kind's template of the
// list and holds the one notice it shows, the newest it was given, taking its unread count as it comes: the store
// keeps the running count. The list feeds it touches and hears each change of its count. GL thread only.
class UINoticeItem : public SwipeListRow {
public:
    static constexpr const char* kSystemPicture = "res/ui/common/notice_ico_system@2x.png";
    static constexpr const char* kGroupPicture = "res/ui/common/group_ico@2x.png";
    static constexpr const char* kClubPicture = "res/ui/common/notice_ico_club@2x.png";
    static constexpr const char* kUserPicture = "res/ui/common/user_ico.png";
    static constexpr const char* kNoticeSound = "hall_chatremind";
    static constexpr int kBadgeLimit = 99;
    static constexpr float kPressSeconds = 0.2F;
    static constexpr float kReleaseSeconds = 0.5F;
    // The system row's picture stands for kind 5, which no conversation has.
    static constexpr int kSystemIconKind = 5;

    static UINoticeItem* create(NoticeMsgData::NoticeMsgType kind, const Widget* templ);

    UINoticeItem() = default;
    ~UINoticeItem() override;

    bool initWithNormal(NoticeMsgData::NoticeMsgType kind, const Widget* templ);

    // Heard after each change of the row's unread count.
    void setUpdateNewCountCallback(std::function<void()> callback) { m_onNewCount = std::move(callback); }
    // Takes the first, or a newer, notice of the row's key and draws it.
    void updateNoticeData(NoticeMsgData* notice);

    NoticeMsgData* notice() const { return m_notice.get(); }
    std::string getDataKey() const;
    int getSortLevel() const;
    DateTime getTime() const;
    int newCount() const;

    // The highlight while a finger is on the row.
    void inTouch() override;
    void outTouch() override;
    // The swipe; only chat rows move.
    bool slides() const override { return m_kind == NoticeMsgData::TypeChat; }
    bool isOpen() const { return m_swipe.isOpen(); }

    std::string swipeKey() const override { return getDataKey(); }
    // Wherever it lands.
    void doClick(Vec2 point) override;

    static std::string getDefaultIco(int kind);

private:
    void copyTemplate(const Widget& templ);
    void addAvatar();
    void bindDeleteButton();

    void updateSystemNotice();
    void updateChatNotice();
    void updateGameNotice();
    void updateNewCountUI();
    void playNoticeSound();
    std::string contentLine(const std::string& sender, const std::string& content) const;
    void showTime();
    void showReceived(bool received);
    void takeDefaultIcon(int kind);

    void clickSystemNotice();
    void clickChatNotice();
    void clickGameChatNotice();
    void deleteNotice();
    void countChanged();

    template <class T>
    T* part(std::string_view name) const;

    NoticeMsgData::NoticeMsgType m_kind = NoticeMsgData::TypeSystem;
    RefPtr<NoticeMsgData> m_notice;
    std::function<void()> m_onNewCount;
    Layout* m_content = nullptr;
    Node* m_highlight = nullptr;
    IconView* m_avatar = nullptr;

    // When the new-message sound last played, over all rows.
    static DateTime m_noticeTime;
};

}  // namespace zavolo
