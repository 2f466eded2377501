#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/view/OnTopTasks.h"
#include "core/view/ViewBase.h"
#include "engine/math/Geometry.h"

namespace engine {
class ImageView;
class Layout;
class ScrollView;
class Text;
}  // namespace engine

namespace zavolo {

class ChatMsgData;
class MenuItemWord;
class TexasHoldemConfig;
class TopBar;
class UIChatBox;

// "PrepareGameView", the waiting room of a private table: the players who wait, in a row of avatars, a strip that
// announces who comes and goes, the table's card with the start button, and the room's conversation. It opens with
// the table's game-chat notice (NoticeGameChatData) as its data. The creator may disband the table, the others
// leave it; when the table starts, the table screen takes the room's place. The users and the table's state belong
// to PrepareGameManager; the room only shows them, and only those of its own table. Whatever the room does to the
// view stack it does to itself: when another view covers it, it waits until it is on top again. GL thread only.
class PrepareGameView : public ViewBase {
public:
    static constexpr const char* kLayout = "res/PrepareGameView.csb";
    static constexpr int kChatBoxTag = 0;
    static constexpr float kAvatarScale = 0.9F;
    static constexpr float kAvatarGap = 10;
    static constexpr int kChatPage = 20;

    static PrepareGameView* create();

    PrepareGameView();
    ~PrepareGameView() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    // The avatars of the waiting players, in row order.
    int playerCount() const;
    // The code of the table shown; 0 before one is handed.
    int tableCode() const;

private:
    enum class Leaving { No, Back, ToTable };

    void bindTopBar(Node& root);
    void observeTheTable();
    void openChatBox();
    void sendChatMsg(ChatMsgData* message);

    // Table actions.
    void dismissTable();
    void exitTable();
    // Leaves the room for the view beneath it, or for the table; once only, and when the room is on top.
    void leave(Leaving how);
    void whileShowing(std::function<void()> task);

    // Notifications.
    void onUpdateGameChatData(const Payload& payload);
    void onUpdatePlayerList(const Payload& payload);
    void onUpdatePlayerListError(const Payload& payload);
    void onPlayerEnter(const Payload& payload);
    void onPlayerExit(const Payload& payload);
    void onDismissTable(const Payload& payload);
    void onExitTable(const Payload& payload);
    void onStartGame(const Payload& payload);
    void onStartGameError(const Payload& payload);
    bool isOwnTable(const Payload& payload) const;

    // The avatar row and the notice strip.
    void addPlayerIco(int userID);
    void removePlayerIco(int userID);
    void updateNotice(const std::string& text);
    void showNextNotice();

    RefPtr<TexasHoldemConfig> m_config;
    std::unique_ptr<TopBar> m_topBar;
    MenuItemWord* m_actionItem = nullptr;
    std::string m_chatFileKey;
    std::deque<std::string> m_noticeQueue;
    bool m_isNoticeShowing = false;
    Vec2 m_noticeBasePos;
    Leaving m_leaving = Leaving::No;
    OnTopTasks m_onTop{*this};
    Vec2 m_noticeTextPos;

    Node* m_root = nullptr;
    ScrollView* m_players = nullptr;
    ImageView* m_noticeStrip = nullptr;
    Text* m_noticeText = nullptr;
    Layout* m_gameInfo = nullptr;
};

}  // namespace zavolo
