#pragma once

#include <functional>

#include "core/view/UIBase.h"
#include "engine/input/Touch.h"
#include "protocol/records/GameOperate.h"
#include "table/TurnClock.h"

namespace engine {
class Button;
class CheckBox;
class ImageView;
class ProgressRing;
class Text;
}  // namespace engine

namespace zavolo {

// The player's own action bar at the foot of the table. On the player's turn it offers Fold, one follow button
// (Check, Call or All-in), three quick raises and a free-raise slider, with a ring that drains on the button that a
// time-out will press; while others act it offers the pre-selections AutoFold and AutoCheck or AutoCall, carried
// out at once when the turn comes. Every choice leaves as one call of the action callback with a type and an amount;
// the bar never talks to the server. The table view makes it once on "ly_my_opt" and drives it; its widgets exist
// from the first show on. GL thread only.
class UIMyOperate : public UIBase {
public:
    using OptType = GameOperate::GameOptType;

    // The player's turn, as the table view fills it.
    struct MyOperateData {
        int smallBlind = 0;
        int pot = 0;
        int betLevel = 0;
        int callAmount = 0;
        int minRaise = 0;
        int ownBet = 0;
        int ownStack = 0;
        int turnSeconds = 0;
        int elapsedSeconds = 0;
    };

    // Another player is to act.
    struct MyWaitOperateData {
        int betLevel = 0;
        int ownBet = 0;
        int ownStack = 0;
    };

    static constexpr const char* kTimerKey = "PROGRESS_TIMER";
    static constexpr const char* kRingPicture = "res/ui/texasholdem/th_my_opt_time_bg.png";
    static constexpr int kTouchPriority = -10;
    // How far the slider's knob travels.
    static constexpr float kRaiseTravel = 567.0F;
    // A turn of 0 s or less lasts this long.
    static constexpr int kDefaultTurnSeconds = 15;

    // Null when it cannot be made.
    static UIMyOperate* create(Layout* layout);
    UIMyOperate();
    ~UIMyOperate() override;

    void setCallback(std::function<void(OptType, int amount)> callback) { m_callback = std::move(callback); }
    void setShowHideSiteCallback(std::function<void(bool show)> callback) { m_siteCallback = std::move(callback); }
    void setAutoStandUpCallback(std::function<void()> callback) { m_standUpCallback = std::move(callback); }

    void actionOperate(const MyOperateData& turn);
    void updateWaitOperate(const MyWaitOperateData& wait);
    void closeWaitOperate();
    void pauseOperate();
    void resumeOperate();
    // 1 when a pre-selection was carried out.
    int checkAutoOperate(MyOperateData turn);
    void showWaitTime();
    void showRaise(bool open);
    void updateMoveRaise(float dy);

    int timeoutCount() const { return m_timeoutCount; }
    int followKind() const { return m_followKind; }
    int raiseAmount() const { return m_raiseAmount; }
    bool isRaiseOpen() const { return m_raiseOpen; }
    ProgressRing* turnRing() const { return m_turnRing; }

protected:
    void delayInit() override;
    void actionShow(void* data) override;
    void actionHidden() override;

private:
    enum Follow { FollowCheck = 0, FollowCall = 1, FollowAllIn = 2, PreSelection = 3 };

    void send(OptType type, int amount);
    void onQuickRaise(Button* button);
    void onFollow();
    void onRaiseTouch(TouchPhase phase);
    void onTimeout();
    void callSite(bool show);
    void setBarVisible(bool visible);
    void setQuickRaisesVisible(bool visible);
    void setTouchable(bool touchable);
    void closeSlider();

    std::function<void(OptType, int)> m_callback;
    std::function<void(bool)> m_siteCallback;
    std::function<void()> m_standUpCallback;
    int m_timeoutCount = 0;

    Button* m_btnPond[3] = {};
    Text* m_txtPond[3] = {};
    Text* m_txtPondWord[3] = {};
    Button* m_btnFollow = nullptr;
    Text* m_txtFollowWord = nullptr;
    Text* m_txtFollow = nullptr;
    ImageView* m_imgFollow = nullptr;
    Button* m_btnRaise = nullptr;
    Text* m_txtRaiseWord = nullptr;
    ImageView* m_imgRaise = nullptr;
    Button* m_btnFold = nullptr;
    Text* m_txtFoldWord = nullptr;
    ImageView* m_imgFold = nullptr;
    CheckBox* m_chbFold = nullptr;
    CheckBox* m_chbFollow = nullptr;
    ProgressRing* m_turnRing = nullptr;
    ProgressRing* m_followRing = nullptr;
    ProgressRing* m_foldRing = nullptr;
    ImageView* m_imgRaiseBg = nullptr;
    ImageView* m_imgRaiseKnob = nullptr;
    Text* m_txtRaise = nullptr;

    int m_turnSeconds = 0;
    int m_callAmount = 0;
    int m_minRaise = 0;
    int m_ownStack = 0;
    int m_raiseAmount = 0;
    float m_raiseBaseY = 0;
    bool m_raiseOpen = false;
    Vec2 m_lastTouch;
    RefPtr<TouchListener> m_touchListener;
    int m_followKind = FollowCheck;
    bool m_halfTimePlayed = false;
    TurnClock m_clock;
};

}  // namespace zavolo
