/*
 * Runs the player's action bar: fold, check or call, quick raises, a raise slider, and check boxes
 * that choose ahead of the turn. Between turns updateWaitOperate offers the boxes; actionOperate
 * first lets checkAutoOperate spend a ticked one, and otherwise lays out the buttons and starts
 * the clock. The tags of the quick-raise and follow buttons carry the chips they send, so their
 * handlers do not work the amount out again. Actions leave through m_callback and then close the
 * bar, which stops the clock and shuts the slider.
 */
#include "table/UIMyOperate.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "core/Languages.h"
#include "core/Sounds.h"
#include "core/util/ChipSum.h"
#include "core/util/Format.h"
#include "engine/action/Action.h"
#include "engine/scene/ProgressRing.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace zavolo {
namespace {

constexpr const char* kButton = "res/ui/texasholdem/th_my_opt_btn_1.png";
constexpr const char* kButtonPressed = "res/ui/texasholdem/th_my_opt_btn_1_pressed.png";
constexpr const char* kAllInButton = "res/ui/texasholdem/th_my_opt_btn_3.png";
constexpr const char* kAllInButtonPressed = "res/ui/texasholdem/th_my_opt_btn_3_pressed.png";
constexpr Color kFoldColour = Color::rgb(209, 51, 53);
constexpr Color kCheckColour = Color::rgb(76, 209, 86);
constexpr Color kCallColour = Color::rgb(167, 233, 254);
constexpr Color kAllInColour = Color::rgb(234, 224, 69);
constexpr Color kWaitGrey = Color::rgb(166, 166, 166);
constexpr Color kAllInInk = Color::rgb(40, 34, 10);
constexpr float kSliderOpenFade = 0.5F;
constexpr float kSliderCloseFade = 0.3F;

}  // namespace

UIMyOperate* UIMyOperate::create(Layout* layout) {
    auto* bar = make<UIMyOperate>();
    if (!bar || !layout)
        return nullptr;
    bar->initRootNode(layout);
    return bar;
}

UIMyOperate::UIMyOperate() : m_clock(*this, kTimerKey) {
    // The flag limits the sound to once for each showWaitTime, which clears it. A turn that starts
    // with less than half its time left plays it on the first tick.
    m_clock.onTick = [this](float percentage) {
        if (percentage < 50 && !m_halfTimePlayed) {
            m_halfTimePlayed = true;
            Sounds::getInstance()->playEffect("th_halftime");
        }
    };
    m_clock.onEmpty = [this] { onTimeout(); };
}

UIMyOperate::~UIMyOperate() {
    removeTouchListeners();
}

void UIMyOperate::delayInit() {
    UIBase::delayInit();
    Layout* root = getRootLayout();
    for (int i = 0; i < 3; ++i) {
        m_btnPond[i] = child<Button>(root, formatText("btn_pond_%d", i + 1));
        m_txtPond[i] = child<Text>(root, formatText("txt_pond_%d", i + 1));
        m_txtPondWord[i] = child<Text>(root, formatText("txt_pond_%d_word", i + 1));
    }
    m_btnFollow = child<Button>(root, "btn_follow");
    m_txtFollowWord = child<Text>(root, "txt_follow_word");
    m_txtFollow = child<Text>(root, "txt_follow");
    m_imgFollow = child<ImageView>(root, "img_follow");
    m_btnRaise = child<Button>(root, "btn_raise");
    m_txtRaiseWord = child<Text>(root, "txt_raise_word");
    m_imgRaise = child<ImageView>(root, "img_raise");
    m_btnFold = child<Button>(root, "btn_fold");
    m_txtFoldWord = child<Text>(root, "txt_fold_word");
    m_imgFold = child<ImageView>(root, "img_fold");
    m_chbFold = child<CheckBox>(root, "chb_fold");
    m_chbFollow = child<CheckBox>(root, "chb_follow");
    m_imgRaiseBg = child<ImageView>(root, "img_opt_raise_bg");
    m_imgRaiseKnob = child<ImageView>(root, "img_opt_raise");
    m_txtRaise = child<Text>(root, "txt_opt_raise");
    const bool complete = std::ranges::all_of(m_btnPond, [](auto* p) { return p; }) &&
                          std::ranges::all_of(m_txtPond, [](auto* p) { return p; }) &&
                          std::ranges::all_of(m_txtPondWord, [](auto* p) { return p; }) && m_btnFollow &&
                          m_txtFollowWord && m_txtFollow && m_imgFollow && m_btnRaise && m_txtRaiseWord && m_imgRaise &&
                          m_btnFold && m_txtFoldWord && m_imgFold && m_chbFold && m_chbFollow && m_imgRaiseBg &&
                          m_imgRaiseKnob && m_txtRaise;
    // m_btnFold serves as the sign that the bar is complete. The methods that use the widgets test
    // it alone, so it has to be null if even one other widget is absent.
    if (!complete) {
        // A bar without its widgets stays shut; the missing ones have been reported.
        m_btnFold = nullptr;
        return;
    }

    for (Button* button : m_btnPond)
        button->onClick([this, button] { onQuickRaise(button); });
    m_btnFold->onClick([this] { send(OptType::Fold, 0); });
    m_btnFollow->onClick([this] { onFollow(); });
    m_btnRaise->onTouch([this](TouchPhase phase) { onRaiseTouch(phase); });
    // Ticking one box unticks the other, so at most one choice is held. Each handler reacts to
    // ticking alone, so the two cannot set each other off.
    m_chbFold->onSelect([this](bool selected) {
        if (selected)
            m_chbFollow->setSelected(false);
    });
    m_chbFollow->onSelect([this](bool selected) {
        if (selected)
            m_chbFold->setSelected(false);
    });

    for (CheckBox* box : {m_chbFold, m_chbFollow}) {
        box->setTag(0);
        box->setVisible(false);
        box->setSelected(false);
    }
    m_txtRaiseWord->setString(text("FreeRaise"));
    m_imgRaiseBg->setVisible(false);
    m_imgRaiseKnob->setVisible(false);
    m_txtRaise->setVisible(false);

    // Each ring lies over its button's centre, beside the button rather than in it: a button's colour passes down
    // to what it holds, and the clock keeps its own so that it reads as a clock, not as a red or green rim.
    const auto makeRing = [](Button* button) {
        auto* ring = make<ProgressRing>(kRingPicture);
        ring->setReversed(true);
        ring->setPercentage(0);
        ring->setPosition(button->boundingBox().centre());
        button->parent()->addChild(ring, button->z() + 1, kTimerKey);
        return ring;
    };
    m_followRing = makeRing(m_btnFollow);
    m_foldRing = makeRing(m_btnFold);
    // Gives the clock and actionHidden a ring to work with before the first turn has chosen one.
    m_turnRing = m_foldRing;
    m_clock.setRing(m_turnRing);
    // The knob's place in the layout is the slider's zero, so it is read once, before a drag can
    // move the knob.
    m_raiseBaseY = m_imgRaiseKnob->position().y;

    // The listener accepts every touch and swallows none, so the buttons still get theirs. It
    // notes where a finger lands even while the slider is shut: the raise button opens the slider
    // on that same touch, and the first move must be measured from there.
    m_touchListener = make<TouchListener>();
    m_touchListener->swallows = false;
    m_touchListener->onBegan = [this](const Touch& touch) {
        m_lastTouch = touch.location;
        return true;
    };
    m_touchListener->onMoved = [this](const Touch& touch) {
        if (!m_raiseOpen)
            return;
        const float dy = touch.location.y - m_lastTouch.y;
        m_lastTouch = touch.location;
        updateMoveRaise(dy);
    };
    addTouchListener(m_touchListener, kTouchPriority);
}

void UIMyOperate::actionShow(void* /*data*/) {
    if (Layout* root = getRootLayout())
        root->setVisible(true);
    actionFinished();
}

void UIMyOperate::actionHidden() {
    callSite(true);
    m_clock.stop();
    // Time left on the ring means the bar closed before the clock ran out, which ends a run of
    // timeouts. The test has to come before the ring is zeroed below. That zero also keeps
    // resumeOperate from starting the clock for a closed bar.
    if (m_turnRing && m_turnRing->percentage() > 0)
        m_timeoutCount = 0;
    if (m_turnRing)
        m_turnRing->setPercentage(0);
    // A slider left open would still send its raise when the finger lifts, after the bar has acted or timed out.
    closeSlider();
    if (Layout* root = getRootLayout())
        root->setVisible(false);
    actionFinished();
}

// The callback gets false when a turn opens the full bar, and true when the bar closes, waits, or
// offers no raise because the call takes the whole stack.
void UIMyOperate::callSite(bool show) {
    if (m_siteCallback)
        m_siteCallback(show);
}

void UIMyOperate::send(OptType type, int amount) {
    if (m_callback)
        m_callback(type, amount);
    hidden();
}

void UIMyOperate::setQuickRaisesVisible(bool visible) {
    for (int i = 0; i < 3; ++i) {
        m_btnPond[i]->setVisible(visible);
        m_txtPond[i]->setVisible(visible);
        m_txtPondWord[i]->setVisible(visible);
    }
}

void UIMyOperate::setBarVisible(bool visible) {
    setQuickRaisesVisible(visible);
    for (Node* node :
         std::initializer_list<Node*>{m_btnFold, m_imgFold, m_txtFoldWord, m_btnRaise, m_imgRaise, m_txtRaiseWord,
                                      m_btnFollow, m_txtFollow, m_imgFollow, m_txtFollowWord})
        node->setVisible(visible);
}

void UIMyOperate::actionOperate(const MyOperateData& turn) {
    show(nullptr);
    if (!m_btnFold)
        return;
    if (checkAutoOperate(turn) == 1)
        return;
    Sounds::getInstance()->playEffect("th_pturn");
    callSite(false);

    m_turnSeconds = turn.turnSeconds > 0 ? turn.turnSeconds : kDefaultTurnSeconds;
    m_callAmount = turn.callAmount;
    m_minRaise = turn.minRaise;
    m_ownStack = turn.ownStack;

    // Everything is shown first and the cases below hide what does not apply, so nothing hidden by
    // an earlier turn or by the waiting bar stays hidden.
    setBarVisible(true);
    for (CheckBox* box : {m_chbFold, m_chbFollow}) {
        box->setVisible(false);
        box->setSelected(false);
    }

    m_btnFold->setPictures(kButton, kButtonPressed);
    m_btnFold->setTint(kFoldColour);
    m_txtFoldWord->setString(text("Fold"));
    m_txtFoldWord->setTextColor(kFoldColour);
    m_btnFold->setTag(0);

    // Worked out wide, since the server's amounts may be as big as an int holds.
    const std::int64_t call = turn.callAmount;
    const std::int64_t blind = turn.smallBlind;
    // Up to three small blinds in the pot, the quick raises are multiples of the big blind: with a
    // small blind of 10 and a pot of 30 they are 40, 60 and 80. Above that they are shares of the
    // pot after a call, plus the call: a call of 20 into 100 makes the base 120 and the raises 80,
    // 100 and 140.
    const bool potRaises = turn.pot > 3 * blind;
    const char* fractions[3] = {"1/2", "2/3", "1"};
    const char* multiples[3] = {"x2", "x3", "x4"};
    const std::int64_t base = call + turn.pot;
    const int amounts[3] = {
        chipsOf(potRaises ? base / 2 + call : 4 * blind),
        chipsOf(potRaises ? (2 * base) / 3 + call : 6 * blind),
        chipsOf(potRaises ? base + call : 8 * blind),
    };
    const std::string word = text(potRaises ? "Pot" : "BigBlind");
    for (int i = 0; i < 3; ++i) {
        m_txtPond[i]->setString(potRaises ? fractions[i] : multiples[i]);
        m_txtPondWord[i]->setString(word);
        m_btnPond[i]->setTag(amounts[i]);
    }

    m_btnFollow->setPictures(kButton, kButtonPressed);
    if (turn.betLevel == turn.ownBet) {
        m_followKind = FollowCheck;
        m_btnFollow->setTint(kCheckColour);
        m_txtFollow->setVisible(false);
        m_txtFollowWord->setString(text("Check"));
        m_txtFollowWord->setTextColor(kCheckColour);
        m_btnFollow->setTag(0);
    } else if (static_cast<std::int64_t>(turn.ownStack) + turn.ownBet <= turn.betLevel) {
        // A stack that only just covers the price counts as all-in too: 50 chips with 10 already
        // bet against a level of 60. No chips would be left to raise with, so the raise controls
        // go. The tag equals the stack, which is how onFollow recognises the case.
        m_followKind = FollowAllIn;
        m_btnFollow->setPictures(kAllInButton, kAllInButtonPressed);
        m_btnFollow->setTint(kAllInColour);
        m_txtFollow->setString("Allin");
        m_txtFollow->setTextColor(kAllInInk);
        m_imgFollow->setVisible(false);
        m_txtFollowWord->setVisible(false);
        m_btnFollow->setTag(turn.ownStack);
        m_btnRaise->setVisible(false);
        m_imgRaise->setVisible(false);
        m_txtRaiseWord->setVisible(false);
        setQuickRaisesVisible(false);
        callSite(true);
    } else {
        // Below the stack here, since the case above took the rest, so onFollow cannot mistake
        // this call for an all-in.
        const int toCall = chipsOf(static_cast<std::int64_t>(turn.betLevel) - turn.ownBet);
        m_followKind = FollowCall;
        m_btnFollow->setTint(kCallColour);
        m_txtFollow->setString(formatText("%d", toCall));
        m_txtFollow->setTextColor(kCallColour);
        m_imgFollow->setVisible(false);
        m_txtFollowWord->setString(text("Call"));
        m_txtFollowWord->setTextColor(kCallColour);
        m_btnFollow->setTag(toCall);
    }

    m_followRing->setPercentage(0);
    m_foldRing->setPercentage(0);
    // The ring lies over the button whose action onTimeout will send: follow for a free check,
    // fold otherwise. Both rings are cleared first because the last turn may have used the other
    // one.
    m_turnRing = m_followKind == FollowCheck ? m_followRing : m_foldRing;
    m_clock.setRing(m_turnRing);
    m_clock.setSeconds(m_turnSeconds);
    // Set before showWaitTime, which passes the clock no starting point; a turn joined late starts
    // with the time already gone taken off.
    m_turnRing->setPercentage(static_cast<float>(TurnClock::remainingPercentage(m_turnSeconds, turn.elapsedSeconds)));
    showWaitTime();
}

void UIMyOperate::showWaitTime() {
    m_halfTimePlayed = false;
    m_clock.run();
}

// Sends a check if it is free and a fold otherwise. The count is tested before it is raised, so
// three timeouts in a row bring it to 3 and a fold on the fourth also stands the player up and
// starts the count again. A check on the fourth only adds to the count. Acting in time clears it
// in actionHidden.
void UIMyOperate::onTimeout() {
    if (m_callback) {
        const OptType type = m_followKind == FollowCheck ? OptType::Check : OptType::Fold;
        m_callback(type, 0);
        if (m_timeoutCount > 2 && type == OptType::Fold && m_standUpCallback) {
            m_standUpCallback();
            m_timeoutCount = 0;
        } else {
            ++m_timeoutCount;
        }
    }
    m_raiseAmount = 0;
    hidden();
}

void UIMyOperate::onQuickRaise(Button* button) {
    const int amount = button->tag();
    button->setTag(0);
    // A quick raise the stack cannot exceed becomes an all-in for what is there: 140 with a stack
    // of 120 sends 120.
    if (amount >= m_ownStack)
        send(OptType::AllIn, m_ownStack);
    else
        send(OptType::Raise, amount);
}

void UIMyOperate::onFollow() {
    const int amount = m_btnFollow->tag();
    m_btnFollow->setTag(0);
    if (amount == m_ownStack)
        send(OptType::AllIn, amount);
    else if (amount > 0)
        send(OptType::Call, amount);
    else
        send(OptType::Check, amount);
}

// The slider lives for one press: Began opens it, the touch listener follows the moves, and any
// later phase closes it and sends the amount. Lifting with the knob at the bottom sends nothing
// and leaves the bar open. If closeSlider has already shut it, the lift is ignored.
void UIMyOperate::onRaiseTouch(TouchPhase phase) {
    if (phase == TouchPhase::Began) {
        showRaise(true);
        return;
    }
    if (phase == TouchPhase::Moved || !m_raiseOpen)
        return;
    // Closing this way keeps m_raiseAmount, which is read just below; showRaise clears it only on
    // opening.
    showRaise(false);
    if (m_raiseAmount < 1)
        return;
    send(m_raiseAmount == m_ownStack ? OptType::AllIn : OptType::Raise, m_raiseAmount);
}

void UIMyOperate::showRaise(bool open) {
    if (!m_btnFold)
        return;
    m_raiseOpen = open;
    setQuickRaisesVisible(!open);
    m_imgRaiseBg->setVisible(open);
    m_imgRaiseKnob->setVisible(open);
    m_txtRaise->setVisible(open);
    // Fades still running from a quick press and release are stopped, or they would work against
    // the new ones.
    for (Button* button : m_btnPond)
        button->stopAllActions();
    m_imgRaiseBg->stopAllActions();
    // What leaves fades over 0.5 seconds and what arrives over 0.3, so the two durations swap
    // places between opening and closing.
    for (Button* button : m_btnPond)
        button->runAction(actions::fadeTo(open ? kSliderOpenFade : kSliderCloseFade, open ? 0 : 255));
    m_imgRaiseBg->runAction(actions::fadeTo(open ? kSliderCloseFade : kSliderOpenFade, open ? 255 : 0));
    if (!open)
        return;
    m_raiseAmount = 0;
    m_imgRaiseKnob->setPosition(m_imgRaiseKnob->position().x, m_raiseBaseY);
    m_txtRaise->setPosition(m_txtRaise->position().x, m_raiseBaseY);
    m_imgRaiseKnob->setTint(kCallColour);
    m_txtRaise->setString(formatText("%d", 0));
}

// Shuts the slider without sending: the amount is dropped, and with m_raiseOpen false the coming
// lift does nothing.
void UIMyOperate::closeSlider() {
    if (!m_raiseOpen)
        return;
    m_raiseAmount = 0;
    m_imgRaiseKnob->setPosition(m_imgRaiseKnob->position().x, m_raiseBaseY);
    m_txtRaise->setPosition(m_txtRaise->position().x, m_raiseBaseY);
    showRaise(false);
}

// Turns the knob's height into chips. The bottom is 0; above it the amount runs from a full raise,
// the minimum raise plus the call, up to the stack. With a stack of 1000 and a full raise of 60,
// halfway is 940 / 2 + 60 = 530. With a stack of only 50, any upward move jumps to the top, where
// -10 + 60 gives 50, an all-in.
void UIMyOperate::updateMoveRaise(float dy) {
    if (!m_btnFold)
        return;
    const float top = m_raiseBaseY + kRaiseTravel;
    const float range = top - m_raiseBaseY;
    // Without the chips for a full raise the knob only jumps between nothing and all-in.
    const std::int64_t fullRaise = static_cast<std::int64_t>(m_minRaise) + m_callAmount;
    if (m_ownStack < fullRaise)
        dy = dy > 0 ? range : -range;
    const float y = std::clamp(m_imgRaiseKnob->position().y + dy, m_raiseBaseY, top);
    m_imgRaiseKnob->setPosition(m_imgRaiseKnob->position().x, y);
    m_txtRaise->setPosition(m_txtRaise->position().x, y);
    // An exact comparison works here because clamp returns the bound itself when the knob reaches
    // it.
    if (y == m_raiseBaseY) {
        m_raiseAmount = 0;
    } else {
        // Multiplied before it is divided, in single precision, as the amount has always been worked out.
        const float above = static_cast<float>(m_ownStack - fullRaise) * (y - m_raiseBaseY) / range;
        m_raiseAmount = chipsOf(static_cast<std::int64_t>(above + static_cast<float>(fullRaise)));
    }
    if (m_raiseAmount < m_ownStack) {
        m_txtRaise->setString(formatText("%d", m_raiseAmount));
        m_imgRaiseKnob->setTint(kCallColour);
    } else {
        // Pinned to the stack exactly, because onRaiseTouch tells an all-in from a raise by
        // equality.
        m_raiseAmount = m_ownStack;
        m_txtRaise->setString("ALLIN");
        m_imgRaiseKnob->setTint(kAllInColour);
    }
}

void UIMyOperate::updateWaitOperate(const MyWaitOperateData& wait) {
    show(nullptr);
    callSite(true);
    if (!m_btnFold)
        return;
    if (wait.ownStack == 0) {
        closeWaitOperate();
        return;
    }
    m_followKind = PreSelection;
    // The fold and follow words and pictures also serve as labels for the check boxes, so the
    // whole bar is hidden first and just those parts are brought back.
    setBarVisible(false);
    m_chbFold->setVisible(true);
    m_txtFoldWord->setString(text("AutoFold"));
    m_txtFoldWord->setTextColor(kWaitGrey);
    m_txtFoldWord->setVisible(true);
    m_imgFold->setVisible(true);
    m_chbFollow->setVisible(true);
    m_txtFollowWord->setTextColor(kWaitGrey);
    m_txtFollowWord->setVisible(true);
    if (wait.betLevel == wait.ownBet) {
        m_txtFollowWord->setString(text("AutoCheck"));
        m_txtFollow->setVisible(false);
        m_imgFollow->setVisible(true);
        m_chbFollow->setTag(0);
        return;
    }
    m_txtFollowWord->setString(text("AutoCall"));
    m_txtFollow->setVisible(true);
    m_txtFollow->setTextColor(kWaitGrey);
    m_imgFollow->setVisible(false);
    // Never more than the stack: a level of 200 with 50 bet and 100 left gives 100. The box's tag
    // still holds the previous price until it is overwritten below, so a box ticked at 20 is
    // cleared when the price becomes 60, and a ticked free check does not turn into a call.
    const int amount = std::min(chipsOf(static_cast<std::int64_t>(wait.betLevel) - wait.ownBet), wait.ownStack);
    // The price went up since the box was ticked.
    if (m_chbFollow->tag() < amount)
        m_chbFollow->setSelected(false);
    m_txtFollow->setString(formatText("%d", amount));
    m_chbFollow->setTag(amount);
}

// Returns 1 if a ticked box has answered the turn and closed the bar, 0 if the player still has to
// act. The fold box applies whatever the price. The follow box counts only while its tag matches
// the amount to call now; otherwise the turn opens as usual and actionOperate unticks it.
int UIMyOperate::checkAutoOperate(MyOperateData turn) {
    if (!m_btnFold)
        return 0;
    if (m_chbFold->isSelected()) {
        if (m_callback)
            m_callback(OptType::Fold, 0);
        m_chbFold->setSelected(false);
        hidden();
        return 1;
    }
    if (m_chbFollow->isSelected() && m_chbFollow->tag() == turn.callAmount) {
        const int amount = m_chbFollow->tag();
        if (m_callback) {
            if (amount > 0)
                m_callback(OptType::Call, amount);
            else
                m_callback(OptType::Check, 0);
        }
        m_chbFollow->setSelected(false);
        m_chbFollow->setTag(0);
        hidden();
        return 1;
    }
    return 0;
}

// Unticks both boxes so that a choice made for this wait cannot answer a later turn. The boxes may
// still be null if the bar has not been set up.
void UIMyOperate::closeWaitOperate() {
    if (m_chbFold && m_chbFollow) {
        m_chbFold->setSelected(false);
        m_chbFollow->setSelected(false);
    }
    hidden();
}

// Uses the widgets without testing them, so callers check m_btnFold first.
void UIMyOperate::setTouchable(bool touchable) {
    for (Widget* widget : std::initializer_list<Widget*>{m_btnPond[0], m_btnPond[1], m_btnPond[2], m_btnFold,
                                                         m_btnRaise, m_btnFollow, m_chbFold, m_chbFollow})
        widget->setTouchEnabled(touchable);
}

// Drops an open slide without sending it and stops the clock, but leaves the ring where it stands:
// resumeOperate reads a ring above zero as a turn to carry on. A waiting bar has its ring at zero,
// so resuming it only gives back the touches.
void UIMyOperate::pauseOperate() {
    if (!isInitialised() || !m_btnFold)
        return;
    closeSlider();
    if (m_turnRing->percentage() != 0)
        m_clock.stop();
    setTouchable(false);
}

void UIMyOperate::resumeOperate() {
    if (!isInitialised() || !m_btnFold)
        return;
    if (m_turnRing->percentage() > 0)
        showWaitTime();
    setTouchable(true);
}

}  // namespace zavolo
