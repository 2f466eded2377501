#pragma once

#include <deque>
#include <string>

#include "core/view/UIBase.h"

namespace engine {
class Button;
class ImageView;
class Text;
}  // namespace engine

namespace zavolo {

// The table's notice strip: one line that shows one notice at a time out of a queue. A timed notice counts down in
// whole seconds and goes when it ends; an unlimited one shows moving dots until it is deleted. Three kinds are built
// in (waiting for the start, for the buy-in's approval, and the pause, when the creator also gets a resume button);
// other notices are queued under keys of their own. The strip is shown while a notice is current. GL thread only.
class UIGameNotice : public UIBase {
public:
    enum GameNoticeType : int { NoticeNone = 0, WaitStartGame = 1, WaitBuyScore = 2, GamePause = 3, NoticeKey = 4 };

    struct GameNoticeData {
        int kind = NoticeNone;
        // A key is queued at most once; empty is no notice.
        std::string key;
        std::string text;
        // Negative is unlimited.
        int seconds = 0;
    };

    static constexpr const char* kClockKey = "GAME_TABLE_NOTICE";
    static constexpr const char* kKeyWaitStartGame = "KeyWaitStartGame";
    static constexpr const char* kKeyWaitBuyScore = "KeyWaitBuyScore";
    static constexpr const char* kKeyGamePause = "KeyGamePause";

    // Null when there is no layout. The strip starts hidden.
    static UIGameNotice* create(Layout* layout);

    void setGameCode(int gameCode) { m_gameCode = gameCode; }
    void setIsCreater(bool creater) { m_creater = creater; }

    // A built-in notice; -1 seconds asks for the kind's own length (the wait for the start is always unlimited).
    void addNotice(GameNoticeType kind, int seconds);
    // A notice of its own; an empty key does nothing.
    void addNotice(const std::string& key, const std::string& text, int seconds);
    void deleteNotice(GameNoticeType kind);
    void deleteNotice(const std::string& key);
    void pushNotice(GameNoticeData notice);
    // Picks and shows a notice when none is current.
    void showCurrentData();
    // The current notice's kind; 0 when none.
    int getCurrentType() const { return m_current.kind; }
    const GameNoticeData& getCurrentData() const { return m_current; }

protected:
    void delayInit() override;
    void actionShow(void* data) override;
    void actionHidden() override;

private:
    void tick();
    void clearCurrent() { m_current = {}; }
    static std::string keyOf(GameNoticeType kind);

    ImageView* m_background = nullptr;
    Text* m_text = nullptr;
    Button* m_resume = nullptr;
    std::deque<GameNoticeData> m_queue;
    GameNoticeData m_current;
    int m_gameCode = 0;
    bool m_creater = false;
};
}  // namespace zavolo
