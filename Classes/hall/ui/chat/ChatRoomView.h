#pragma once

#include <string>
#include <vector>

#include "core/view/OnTopTasks.h"
#include "core/view/ViewBase.h"
#include "hall/data/message/ChatMsgData.h"

namespace engine {
class Button;
}  // namespace engine

namespace zavolo {

class TopBar;
class UIChatBox;

// "ChatRoomView", one conversation of the hall with a friend or a club: the name in the title bar, for a club the
// ways to its detail screen and its running games, and below a chat box with the newest twenty stored messages and
// every message that comes for this conversation afterwards. A conversation is a target id and a kind together: a
// friend and a club may share an id. What the user writes is stored, shown and sent. When the server says the user
// may no longer talk there (no friend any more, not or no longer in the club) the room says so, deletes the
// conversation and goes back; whatever it shows or does to the view stack waits until it is the top view.
//
// It opens with a ViewData: "RoomType" (the kind), "ChatRoomName", "FileKey" (the conversation's file) and
// "NoticeDataID" (the target id, above 0). Opened again for the same conversation it keeps what it shows. Opening
// the conversation reads it: its notice's unread count goes. GL thread only.
class ChatRoomView : public ViewBase {
public:
    static constexpr const char* kLayout = "res/ChatRoomView.csb";
    static constexpr const char* kChatBoxName = "chatroom_chatbox";
    static constexpr int kHistoryPage = 20;
    static constexpr float kTopBarHeight = 128;

    static ChatRoomView* create();

    ChatRoomView();
    ~ChatRoomView() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    UIChatBox* chatBox() const;
    int targetID() const { return m_targetID; }
    ChatMsgData::ChatMsgFrom roomType() const { return m_roomType; }

private:
    void bindTopBar();
    void observeTheConversation();
    bool takeOpeningData();
    void openChatBox();
    float gamesStripHeight() const;
    void loadHistory();
    void readTheNotice();
    void sendChatMsg(ChatMsgData* msg);
    bool isThisRoom(int targetID, int kind) const;

    void onClickSettings();
    void onClickGameList();

    void onUpdateChatData(const Payload& payload);
    void onUpdateChatError(const Payload& payload);
    void onRelationQuery(const Payload& payload);
    void onQuitClubCallBack(const Payload& payload);
    void onDelClubMemberCallBack(const Payload& payload);

    // Each says why in a box, then deletes the conversation and goes back.
    void deleteNoticeAndBack();
    void doRelationError();
    void closeWith(const std::string& message, const std::string& caption);
    void removeConversation();

    Node* m_root = nullptr;
    std::unique_ptr<TopBar> m_topBar;
    Button* m_settings = nullptr;
    Node* m_gamesStrip = nullptr;
    Button* m_gameList = nullptr;

    std::string m_fileKey;
    ChatMsgData::ChatMsgFrom m_roomType = ChatMsgData::FromFriend;
    int m_targetID = 0;
    std::string m_roomName;
    bool m_historyLoaded = false;
    // What came for the conversation before its history was in the box: it follows the history.
    std::vector<RefPtr<ChatMsgData>> m_early;
    bool m_closing = false;
    OnTopTasks m_onTop{*this};
};

}  // namespace zavolo
