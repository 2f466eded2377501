#pragma once

#include <array>
#include <functional>
#include <memory>

#include "core/view/UIBase.h"
#include "table/TurnClock.h"

namespace engine {
class Button;
class ImageView;
class Text;
class TouchListener;
}  // namespace engine

namespace zavolo {

// The panel in which a player who leads a pot before the last board cards may insure it against the cards that
// would lose it (the outs). For each pot offered, at most two, it shows the pot, the outs, the payout multiple that
// goes with their number and the board; the player declines, buys the break-even amount of every pot with one tap, or
// picks an amount per pot on a vertical track and buys those. A ring on the decline button counts down and declines
// when it runs out. However it closes, it sends exactly one purchase to the server. It opens at once with an offer
// that it takes over and keeps after closing, so that the next offer of the hand can count what was bought. The table
// view makes it once; GL thread only.
class UIInsure : public UIBase {
public:
    static constexpr int kMaxOuts = 14;
    static constexpr int kBoardCount = 4;
    static constexpr int kPotCount = 2;
    // The pot index that a slot without an offer carries.
    static constexpr int kNoPot = 255;
    // The marker's track above its base, from amount 0 to the maximum.
    static constexpr int kTrackHeight = 312;
    // A wait of less than a second from the server counts as this.
    static constexpr int kDefaultWaitSeconds = 30;
    static constexpr const char* kTimerKey = "PROGRESS_TIMER";

    // The offer of one pot.
    struct InsureSidePortData {
        // The pot's number on the table, 0 to 8, as the server names it.
        int potIndex = 0;
        int potValue = 0;
        // The payout multiple for the number of outs; 0 when there is none.
        float odds = 1.0F;
        int outsCount = 0;
        // What an out pays: ceil(chosen amount x odds).
        int winScore = 0;
        // What the player picked, or bought, for this pot.
        int buyScore = 0;
        // The amount whose payout covers the player's stake in the pot and what was insured on it before.
        int breakEven = 0;
        // Card bytes of the outs; a slot below 1 is empty.
        std::array<int, kMaxOuts> outs{};
    };

    // The whole offer: the board before the turn or the river and up to two pots. It owns its pots.
    struct InsureData {
        int gameCode = 0;
        int userID = 0;
        // 0 with three board cards out (the turn is to come), 1 otherwise (only the river is to come).
        int stage = 0;
        std::array<int, kBoardCount> board{};
        std::array<std::unique_ptr<InsureSidePortData>, kPotCount> sidePorts;
    };

    // How the panel was closed, which decides what it buys.
    enum ClosingChoice : int { Decline = 0, BuyChosen = 1, BuyBreakEven = 2 };

    // Null without a layout.
    static UIInsure* create(Layout* layout);
    UIInsure();
    ~UIInsure() override;

    // The payout multiple for `outs` outs, 1 to 20; 0 for any other count.
    static float getOdds(int outs);
    // The most the player may insure on a pot: the amount whose payout is the pot, but no more than a quarter of the
    // pot when the turn is to come (stage 0) or half of it when only the river is (stage 1). 0 without odds.
    static int getMaxRaiseScore(int stage, int potValue, float odds);
    // What the player bought for pot `potIndex` in the present or last offer; 0 for pots 2 to 8.
    int getPreBuyScore(int potIndex) const;
    // Forgets the last offer, and with it what was bought, once its hand is over. An open panel keeps its offer.
    void forgetInsureData();

    // Total and remaining seconds of the next countdown; a remaining time below 1 is the whole wait.
    void setInsureWaitTime(int total, int remaining);

    void showSidePortSelector(InsureData* data);
    void addSidePort(InsureSidePortData* sidePort);
    Layout* createSidePort(InsureSidePortData* sidePort);
    // Opens the amount view of one pot; `refresh` goes back to the pot list and shows the pot's row anew.
    void showScoreSelector(InsureSidePortData* sidePort, const std::function<void()>& refresh);
    // The marker moved by `dy` points: it stays on its track and its tag becomes the amount under it.
    void updateMoveRaise(float dy);
    static float trackOffset(int amount, int maximum);
    void updateOptRaisePosition(int amount, int maximum);
    void updateOptLinePosition(int amount, int maximum);
    void updateTotalBuyScore();
    void showWaitTime(int total, int remaining);

    // The server no longer waits on the offer. One on show was settled while this client did not hear: the panel
    // closes without answering it. A closed panel keeps the offer it answered, as after any closing, unless the
    // server holds nothing bought (an answer lost with the connection).
    void withdraw(bool nothingBought);

    const InsureData* getInsureData() const { return m_data.get(); }
    int getTotalWait() const { return m_totalWait; }
    int getRemainWait() const { return m_remainWait; }
    ImageView* getMarker() const { return m_optRaise; }
    float getMarkerBase() const { return m_markerBase; }
    ProgressRing* getRing() const { return m_clock.ring(); }
    Layout* getSidePortStrip() const { return m_sidePortStrip; }

protected:
    void delayInit() override;
    void actionShow(void* data) override;
    void actionHidden() override;

private:
    void bindScoreSelector(Layout& selector);
    void bindTouches();
    void refreshRow(Layout& row, const InsureSidePortData& sidePort);
    void clearSidePorts();
    void sendPurchase();
    void onClockTick(float percentage);

    Text* m_followText = nullptr;
    Text* m_followWord = nullptr;
    Text* m_raiseText = nullptr;
    Button* m_raiseButton = nullptr;
    Text* m_raiseWord = nullptr;
    Button* m_foldButton = nullptr;
    Layout* m_sidePortSelector = nullptr;
    Layout* m_sidePortStrip = nullptr;
    Layout* m_sidePortTemplate = nullptr;
    Layout* m_scoreSelector = nullptr;
    Button* m_scoreClose = nullptr;
    Text* m_sidePortScore = nullptr;
    Text* m_buyScoreText = nullptr;
    Text* m_winScoreText = nullptr;
    Text* m_oddsText = nullptr;
    Text* m_outsText = nullptr;
    std::array<ImageView*, kMaxOuts> m_outsImages{};
    std::array<ImageView*, kBoardCount> m_boardImages{};
    ImageView* m_optLine = nullptr;
    ImageView* m_optRaise = nullptr;
    TurnClock m_clock;
    bool m_halfTimePlayed = false;
    int m_totalWait = kDefaultWaitSeconds;
    int m_remainWait = kDefaultWaitSeconds;
    int m_closingChoice = Decline;
    std::unique_ptr<InsureData> m_data;
    bool m_dragging = false;
    float m_markerBase = 0;
    Vec2 m_lastTouch;
    RefPtr<TouchListener> m_touchListener;
    std::function<void(bool ended)> m_scoreCallback;
};

}  // namespace zavolo
