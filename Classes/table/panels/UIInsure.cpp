/*
 * Offers the player insurance on the pots of a hand, lets them choose an amount for a pot by
 * dragging a marker, and sends the purchase when the panel closes. actionShow takes over the
 * offer, makes a row for a pot and starts the clock; a tap on a row opens the amount view, whose
 * drags write the amount into the pot. Buttons, the clock and withdraw close through hidden(), and
 * m_closingChoice then decides what is sent. m_data owns the pots, while rows and m_scoreCallback
 * only point into it, so they are dropped before a new offer moves in.
 */
#include "table/panels/UIInsure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/Languages.h"
#include "core/Sounds.h"
#include "core/util/ChipSum.h"
#include "core/util/Format.h"
#include "core/view/RowTemplate.h"
#include "engine/action/Action.h"
#include "engine/input/Touch.h"
#include "engine/scene/ProgressRing.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "protocol/table/TexasHoldemSender.h"

namespace zavolo {
namespace {

namespace act = actions;

constexpr const char* kRingPicture = "res/ui/texasholdem/th_my_opt_time_bg.png";
constexpr const char* kHalfTimeSound = "th_halftime";
constexpr int kTouchPriority = -10;
constexpr int kHalfRing = 50;
// The opacity, out of 255, of a row's two marks at rest, and the level their blinking starts from.
constexpr std::uint8_t kIconRest = 200;

constexpr Color kBoughtColour{167, 233, 254, 255};
constexpr Color kOfferColour{239, 199, 67, 255};
constexpr Color kBuyEnabled = Color::rgb(167, 233, 254);
constexpr Color kBuyDisabled = Color::rgb(177, 177, 177);

// The children of a pot row, copied from its template in this order.
constexpr const char* kRowParts[] = {"btn_sideport", "img_score",      "txt_score", "txt_odds",  "txt_odds_value",
                                     "txt_outs",     "txt_outs_value", "img_ico_1", "img_ico_2", "txt_select"};

std::string text(const char* key) {
    return Languages::getInstance()->getStringForKey(key);
}

std::string cardPicture(int card) {
    return formatText("res/ui/common/poker/%d@2x.png", card);
}

// Takes a null label, so callers can pass the result of a lookup straight in and a layout without
// that label still works.
void setText(Text* label, const std::string& value) {
    if (label)
        label->setString(value);
}

// The card in `image`, or the image hidden when there is none.
void showCard(ImageView* image, int card) {
    if (!image)
        return;
    image->setVisible(card >= 1);
    if (card >= 1)
        image->setPicture(cardPicture(card));
}

// A pot that cannot be insured: no outs, or no amount to insure.
bool insurable(int stage, const UIInsure::InsureSidePortData& sidePort) {
    // The maximum can be 0 with good odds too: a pot of 3 chips at stage 0 has a cap of 0.75,
    // which is cut to 0.
    return UIInsure::getMaxRaiseScore(stage, sidePort.potValue, sidePort.odds) > 0;
}

}  // namespace

UIInsure* UIInsure::create(Layout* layout) {
    if (!layout)
        return nullptr;
    auto* panel = make<UIInsure>();
    if (!panel)
        return nullptr;
    panel->initRootNode(layout);
    return panel;
}

UIInsure::UIInsure() : m_clock(*this, kTimerKey) {}

UIInsure::~UIInsure() {
    // The clock goes first, since its callbacks hold this panel.
    m_clock.stop();
    m_data.reset();
    // The listener exists only once delayInit has reached bindTouches; before that there is
    // nothing to remove.
    if (m_touchListener)
        removeTouchListeners();
    m_scoreCallback = nullptr;
}

// The table is indexed by the number of outs less one: 1 out gives 31, 2 give 16 and 20 give 0.8.
// A number outside 1 to 20 gives 0, which getMaxRaiseScore takes as nothing to insure.
float UIInsure::getOdds(int outs) {
    static constexpr float kOdds[] = {31,   16, 10,   8,    6,    5,    4,    3.5F, 3,    2.5F,
                                      2.3F, 2,  1.8F, 1.6F, 1.4F, 1.3F, 1.2F, 1.1F, 1.0F, 0.8F};
    return outs >= 1 && outs <= static_cast<int>(std::size(kOdds)) ? kOdds[outs - 1] : 0;
}

// The most that can be paid for a pot: the smallest amount whose payout covers the pot, but no
// more than a quarter of the pot at stage 0 or half of it at other stages. A pot of 1000 at odds 8
// gives 125. At odds 2.5 it would need 400, so stage 0 cuts it to 250 and a later stage allows the
// 400.
int UIInsure::getMaxRaiseScore(int stage, int potValue, float odds) {
    if (odds <= 0)
        return 0;
    // The quotient in single precision, its ceiling in double, as the payouts are worked out everywhere.
    // Held wide: with odds below 1 the quotient of a big pot passes an int, though the cap below it never does.
    const auto payoutCover =
        static_cast<std::int64_t>(std::ceil(static_cast<double>(static_cast<float>(potValue) / odds)));
    const float cap = static_cast<float>(potValue) * (stage != 0 ? 0.5F : 0.25F);
    return static_cast<float>(payoutCover) > cap ? static_cast<int>(cap) : chipsOf(payoutCover);
}

// Looks the pot up by its own index and not by its slot, since slots may be empty. The answered
// offer stays in m_data after the panel closes, so this gives what was bought then; an unknown pot
// or no offer gives 0.
int UIInsure::getPreBuyScore(int potIndex) const {
    if (!m_data || potIndex < 0 || potIndex >= kPotCount)
        return 0;
    for (const auto& sidePort : m_data->sidePorts) {
        if (sidePort && sidePort->potIndex == potIndex)
            return sidePort->buyScore;
    }
    return 0;
}

void UIInsure::forgetInsureData() {
    Layout* root = getRootLayout();
    // While the panel is visible its rows still point into the offer, so it has to stay.
    if (root && root->isVisible())
        return;
    m_data.reset();
}

// Must come before the panel is shown, as actionShow reads both values. A total of 20 with 0
// remaining starts a full 20 seconds; a total below 1 falls back to the default.
void UIInsure::setInsureWaitTime(int total, int remaining) {
    m_totalWait = total >= 1 ? total : kDefaultWaitSeconds;
    m_remainWait = remaining >= 1 ? remaining : m_totalWait;
}

// Set-up

void UIInsure::delayInit() {
    Layout* root = getRootLayout();
    if (!root)
        return;
    m_followText = child<Text>(root, "txt_follow");
    m_followWord = child<Text>(root, "txt_follow_word");
    m_raiseText = child<Text>(root, "txt_raise");
    m_raiseButton = child<Button>(root, "btn_raise");
    m_raiseWord = child<Text>(root, "txt_raise_word");
    m_foldButton = child<Button>(root, "btn_fold");
    setText(m_followWord, text("InsureWordBreakeven"));
    setText(m_raiseWord, text("InsureWordSelectSidePort"));
    setText(child<Text>(root, "txt_fold_word"), text("InsureWordFold"));
    if (auto* follow = child<Button>(root, "btn_follow")) {
        follow->onClick([this] {
            // The choice is set before hidden(), because sendPurchase reads it on the way out.
            m_closingChoice = BuyBreakEven;
            hidden();
        });
    }
    if (m_raiseButton) {
        m_raiseButton->onClick([this] {
            m_closingChoice = BuyChosen;
            hidden();
        });
    }
    if (m_foldButton)
        m_foldButton->onClick([this] { hidden(); });

    m_sidePortSelector = child<Layout>(root, "ly_sideport_selector");
    m_sidePortTemplate = child<Layout>(m_sidePortSelector, "ly_sideport_info");
    // A pattern that createSidePort copies its rows from; it is not shown itself.
    if (m_sidePortTemplate)
        m_sidePortTemplate->setVisible(false);
    m_scoreSelector = child<Layout>(root, "ly_score_selector");
    if (m_scoreSelector)
        bindScoreSelector(*m_scoreSelector);

    if (m_foldButton) {
        auto* ring = make<ProgressRing>(kRingPicture);
        ring->setPercentage(0);
        ring->setReversed(true);
        const Size size = m_foldButton->contentSize();
        ring->setPosition(size.width / 2, size.height / 2);
        m_foldButton->addChild(ring);
        m_clock.setRing(ring);
        m_clock.onTick = [this](float percentage) { onClockTick(percentage); };
        // Running out of time closes just as the fold button does. Neither touches
        // m_closingChoice, which actionShow has set to Decline, so the amounts go out as 0.
        m_clock.onEmpty = [this] { hidden(); };
    }
    bindTouches();
}

void UIInsure::bindScoreSelector(Layout& selector) {
    m_scoreClose = child<Button>(selector, "btn_close");
    m_sidePortScore = child<Text>(selector, "txt_sideport_score");
    m_buyScoreText = child<Text>(selector, "txt_buy_score_value");
    m_winScoreText = child<Text>(selector, "txt_win_score_value");
    m_oddsText = child<Text>(selector, "txt_odds_value");
    m_outsText = child<Text>(selector, "txt_outs_value");
    setText(child<Text>(selector, "txt_buy_score"), text("InsureWordBuyScore"));
    setText(child<Text>(selector, "txt_win_score"), text("InsureWordWinScore"));
    setText(child<Text>(selector, "txt_odds"), text("InsureWordOdds"));
    setText(child<Text>(selector, "txt_center_poker"), text("InsureWordCenterPoker"));
    setText(child<Text>(selector, "txt_opt_word"), text("InsureWordTotalSidePort"));
    for (int i = 0; i < kMaxOuts; ++i) {
        m_outsImages[i] = child<ImageView>(selector, formatText("img_out_%d", i));
        if (m_outsImages[i])
            m_outsImages[i]->setVisible(false);
    }
    for (int i = 0; i < kBoardCount; ++i) {
        m_boardImages[i] = child<ImageView>(selector, formatText("img_center_poker_%d", i));
        if (m_boardImages[i])
            m_boardImages[i]->setVisible(false);
    }
    m_optLine = child<ImageView>(selector, "img_opt_line");
    setText(child<Text>(m_optLine, "txt_word"), text("InsureWordBreakeven"));
    m_optRaise = child<ImageView>(selector, "img_opt_raise");
    if (m_optRaise) {
        m_optRaise->setTouchEnabled(true);
        m_optRaise->onTouch([this](TouchPhase phase) {
            if (phase == TouchPhase::Began)
                m_dragging = true;
            else if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
                m_dragging = false;
        });
        // The marker's height in the layout is the foot of the track, for the marker and the
        // break-even line alike. It has to be read here, before updateOptRaisePosition first moves
        // the marker.
        m_markerBase = m_optRaise->position().y;
    }
}

// The panel hears every touch before its widgets, without taking it: a drag of the marker moves the amount, and the
// end of any touch in the amount view goes back to the pot list.
void UIInsure::bindTouches() {
    m_touchListener = makeRef<TouchListener>();
    m_touchListener->swallows = false;
    m_touchListener->onBegan = [this](const Touch& touch) {
        // Kept before the marker itself hears of the touch, so the first step of a drag is
        // measured from where the finger came down.
        m_lastTouch = touch.location;
        return true;
    };
    m_touchListener->onMoved = [this](const Touch& touch) {
        if (!m_dragging)
            return;
        const float dy = touch.location.y - m_lastTouch.y;
        m_lastTouch = touch.location;
        // The move comes before the callback: it stores the new amount in the marker's tag, and
        // the callback reads it from there.
        updateMoveRaise(dy);
        if (m_scoreCallback)
            m_scoreCallback(false);
    };
    m_touchListener->onEnded = [this](const Touch&) {
        if (m_scoreCallback)
            m_scoreCallback(true);
    };
    // Hearing the touch ahead of the widgets matters for the tap that opens the amount view. Its
    // end passes through onEnded first and the row's click sets m_scoreCallback afterwards; the
    // other way round, the same tap would close the view at once.
    addTouchListener(m_touchListener.get(), kTouchPriority);
}

// Opening and closing

void UIInsure::actionShow(void* data) {
    // The caller hands over an InsureData made with new. Held here, it is freed if there is no
    // root to show it on.
    std::unique_ptr<InsureData> offer(static_cast<InsureData*>(data));
    Layout* root = getRootLayout();
    if (!root) {
        actionFinished();
        return;
    }
    root->setVisible(true);
    // There is no opening animation, so the showing is reported as finished at once.
    actionFinished();
    m_closingChoice = Decline;
    showSidePortSelector(offer.release());
    showWaitTime(m_totalWait, m_remainWait);
}

void UIInsure::actionHidden() {
    m_clock.empty();
    m_scoreCallback = nullptr;
    m_dragging = false;
    // The rows go but m_data stays, because sendPurchase needs it next and getPreBuyScore needs it
    // after that.
    clearSidePorts();
    sendPurchase();
    if (Layout* root = getRootLayout())
        root->setVisible(false);
    actionFinished();
}

void UIInsure::withdraw(bool nothingBought) {
    const Layout* root = getRootLayout();
    const bool open = root && root->isVisible();
    // A closed panel holds the offer already answered, whose purchase the next offer of the hand counts.
    if (!m_data || (!open && !nothingBought))
        return;
    // The offer goes before the panel closes, so that sendPurchase finds none and sends nothing to
    // the server.
    m_data.reset();
    if (open)
        hidden();
}

// Fills one slot for a pot and leaves an empty slot as kNoPot with amount 0. With chosen amounts
// 50 and 0 and break-even amounts 40 and 30, BuyChosen sends 50 and 0, BuyBreakEven sends 40 and
// 30, and Decline sends 0 and 0.
void UIInsure::sendPurchase() {
    if (!m_data)
        return;
    int amounts[kPotCount] = {0, 0};
    int potIndexes[kPotCount] = {kNoPot, kNoPot};
    for (int i = 0; i < kPotCount; ++i) {
        InsureSidePortData* sidePort = m_data->sidePorts[i].get();
        if (!sidePort)
            continue;
        potIndexes[i] = sidePort->potIndex;
        switch (m_closingChoice) {
            case BuyChosen:
                amounts[i] = sidePort->buyScore;
                break;
            case BuyBreakEven:
                // Written back to the pot as well as sent, so that getPreBuyScore later reports
                // what was really bought. Declining stores its 0 for the same reason.
                sidePort->buyScore = sidePort->breakEven;
                amounts[i] = sidePort->buyScore;
                break;
            default:
                sidePort->buyScore = 0;
                amounts[i] = 0;
                break;
        }
    }
    TexasHoldemSender::sendBuyInsureScore(m_data->gameCode, m_data->userID, amounts, potIndexes);
}

// The pot list

void UIInsure::showSidePortSelector(InsureData* data) {
    std::unique_ptr<InsureData> offer(data);
    if (m_sidePortSelector)
        m_sidePortSelector->setVisible(true);
    if (m_scoreSelector)
        m_scoreSelector->setVisible(false);
    // A new offer while one is shown (after a reconnect) replaces its rows, which point at the old one.
    m_scoreCallback = nullptr;
    clearSidePorts();
    // The offer has to be in m_data before the rows are made: createSidePort takes the stage from
    // it, and updateTotalBuyScore adds up its pots.
    m_data = std::move(offer);
    if (!m_data)
        return;
    int total = 0;
    int added = 0;
    for (const auto& sidePort : m_data->sidePorts) {
        if (!sidePort)
            continue;
        // The sum on the follow button is what BuyBreakEven will cost over the pots together.
        total = addChips(total, sidePort->breakEven);
        ++added;
        addSidePort(sidePort.get());
    }
    setText(m_followText, formatText("%d", total));
    setText(m_followWord, text(added == kPotCount ? "InsureWordTotalBreakeven" : "InsureWordBreakeven"));
    updateTotalBuyScore();
}

void UIInsure::clearSidePorts() {
    if (m_sidePortStrip)
        m_sidePortStrip->removeAllChildren();
}

// Adds a row at the right end of the strip and centres the strip again. With rows 200 wide, the
// first stands at 0 and the second at 300, which makes the strip 500 wide; a selector 800 wide
// then puts the strip at 150.
void UIInsure::addSidePort(InsureSidePortData* sidePort) {
    if (!sidePort || !m_sidePortSelector)
        return;
    Layout* row = createSidePort(sidePort);
    if (!row)
        return;
    const Size rowSize = row->contentSize();
    const float width = rowSize.width;
    if (!m_sidePortStrip) {
        m_sidePortStrip = make<Layout>();
        m_sidePortStrip->setAnchor({0, 0});
        m_sidePortStrip->setContentSize(rowSize);
        m_sidePortStrip->setPosition(0, 0);
        m_sidePortSelector->addChild(m_sidePortStrip);
    }
    Size size = m_sidePortStrip->contentSize();
    // clearSidePorts removes the rows but leaves the strip its old width, so the first row of a
    // new offer sets the size afresh.
    if (m_sidePortStrip->children().empty()) {
        m_sidePortStrip->setContentSize(rowSize);
        row->setPosition(0, 0);
        size = rowSize;
    } else {
        // Rows stand side by side with half a row between them.
        row->setPosition(size.width + width / 2, 0);
        size.width += width * 1.5F;
        m_sidePortStrip->setContentSize(size);
    }
    m_sidePortStrip->addChild(row);
    m_sidePortStrip->setPosition((m_sidePortSelector->contentSize().width - size.width) / 2, 0);
}

Layout* UIInsure::createSidePort(InsureSidePortData* sidePort) {
    if (!sidePort || !m_sidePortTemplate)
        return nullptr;
    Layout* row = RowTemplate::emptyLike(*m_sidePortTemplate);
    for (const char* part : kRowParts)
        RowTemplate::cloneChild(*row, *m_sidePortTemplate, part);
    setText(dynamic_cast<Text*>(row->childByName("txt_odds")), text("InsureWordOdds"));
    setText(dynamic_cast<Text*>(row->childByName("txt_select")), text("InsureWordSelectSidePort"));
    setText(dynamic_cast<Text*>(row->childByName("txt_score")), formatText("%d", sidePort->potValue));
    if (auto* button = dynamic_cast<Button*>(row->childByName("btn_sideport"))) {
        const bool canInsure = insurable(m_data ? m_data->stage : 0, *sidePort);
        // A pot whose maximum is 0 still gets its row, but the row cannot open the amount view.
        button->setEnabled(canInsure);
        button->onClick([this, row, sidePort] {
            showScoreSelector(sidePort, [this, row, sidePort] { refreshRow(*row, *sidePort); });
        });
    }
    refreshRow(*row, *sidePort);
    return row;
}

// Serves both to fill a new row and to come back from the amount view, which is why it first
// switches the two views. The same labels show odds and outs while nothing is bought, and the win
// and the price once an amount of 1 or more is chosen.
void UIInsure::refreshRow(Layout& row, const InsureSidePortData& sidePort) {
    if (m_sidePortSelector)
        m_sidePortSelector->setVisible(true);
    if (m_scoreSelector)
        m_scoreSelector->setVisible(false);
    auto* firstLabel = dynamic_cast<Text*>(row.childByName("txt_odds"));
    auto* firstValue = dynamic_cast<Text*>(row.childByName("txt_odds_value"));
    auto* secondLabel = dynamic_cast<Text*>(row.childByName("txt_outs"));
    auto* secondValue = dynamic_cast<Text*>(row.childByName("txt_outs_value"));
    Node* icons[] = {row.childByName("img_ico_1"), row.childByName("img_ico_2")};
    const bool bought = sidePort.buyScore >= 1;
    const Color colour = bought ? kBoughtColour : kOfferColour;
    setText(firstLabel, text(bought ? "InsureWordShortWinScore" : "InsureWordOdds"));
    setText(firstValue, bought ? formatText("%d", sidePort.winScore) : formatText("%.1f", sidePort.odds));
    setText(secondLabel, bought ? text("InsureWordShortBuyScore") : std::string("Outs"));
    setText(secondValue, formatText("%d", bought ? sidePort.buyScore : sidePort.outsCount));
    for (Text* label : {firstLabel, firstValue}) {
        if (label)
            label->setTextColor(colour);
    }
    for (Node* icon : icons) {
        if (!icon)
            continue;
        // Without this, coming back to the row again and again would pile one endless blink on
        // another.
        icon->stopAllActions();
        icon->setOpacity(kIconRest);
    }
    // While nothing is bought the two marks blink out of step, to draw the eye to the pot.
    if (!bought && icons[0] && icons[1]) {
        // Both cycles last 2.5 seconds (1.0 + 0.3 + 1.2 and 1.0 + 1.5), so the marks keep step
        // over time: they fade out together, and the first waits 0.3 seconds longer before it
        // brightens.
        icons[0]->runAction(
            act::repeatForever(act::sequence({act::fadeTo(1.0F, 1), act::delay(0.3F), act::fadeTo(1.2F, 255)})));
        icons[1]->runAction(act::repeatForever(act::sequence({act::fadeTo(1.0F, 1), act::fadeTo(1.5F, 255)})));
    }
    updateTotalBuyScore();
}

// The amount view

void UIInsure::showScoreSelector(InsureSidePortData* sidePort, const std::function<void()>& refresh) {
    if (!sidePort || !m_data || !m_scoreSelector)
        return;
    if (m_sidePortSelector)
        m_sidePortSelector->setVisible(false);
    m_scoreSelector->setVisible(true);
    // Set anew at each opening, so that the button refreshes the row the view was opened from.
    if (m_scoreClose)
        m_scoreClose->onClick(refresh);
    // Called with false for a step of a drag, which stores and shows the new amount, and with true
    // at the end of a touch, which only goes back to the pot list. The amount is then already in
    // the pot from the last step.
    m_scoreCallback = [this, sidePort, refresh](bool ended) {
        if (ended) {
            refresh();
            return;
        }
        sidePort->buyScore = m_optRaise ? m_optRaise->tag() : 0;
        // The win is rounded up to a whole chip: 63 chips at odds 2.5 make 157.5, shown as 158.
        sidePort->winScore = chipsOf(static_cast<std::int64_t>(
            std::ceil(static_cast<double>(static_cast<float>(sidePort->buyScore) * sidePort->odds))));
        setText(m_buyScoreText, formatText("%d", sidePort->buyScore));
        setText(m_winScoreText, formatText("%d", sidePort->winScore));
        updateTotalBuyScore();
    };
    setText(m_sidePortScore, formatText("%d", sidePort->potValue));
    setText(m_buyScoreText, formatText("%d", sidePort->buyScore));
    setText(m_winScoreText, formatText("%d", sidePort->winScore));
    setText(m_oddsText, formatText("%.1f", sidePort->odds));
    setText(m_outsText, formatText("%d", sidePort->outsCount));
    for (int i = 0; i < kMaxOuts; ++i)
        showCard(m_outsImages[i], sidePort->outs[i]);
    for (int i = 0; i < kBoardCount; ++i)
        showCard(m_boardImages[i], m_data->board[i]);
    const int maximum = getMaxRaiseScore(m_data->stage, sidePort->potValue, sidePort->odds);
    // The view's tag carries the maximum to updateMoveRaise, and the marker's tag carries the
    // amount it stands for.
    m_scoreSelector->setTag(maximum);
    if (m_optRaise)
        m_optRaise->setTag(sidePort->buyScore);
    updateOptRaisePosition(sidePort->buyScore, maximum);
    updateOptLinePosition(sidePort->breakEven, maximum);
    updateTotalBuyScore();
}

// How far up the track an amount stands: a whole point of `kTrackHeight` for the maximum, the product taken in 64 bits
// so that a pot of millions of chips cannot overflow it. A maximum of 0 leaves nothing to insure; the marks rest at
// the foot of the track rather than divide by it.
float UIInsure::trackOffset(int amount, int maximum) {
    if (maximum <= 0)
        return 0;
    // NOLINTNEXTLINE(bugprone-integer-division): the marks stand on whole points of the track
    return static_cast<float>(static_cast<std::int64_t>(amount) * kTrackHeight / maximum);
}

void UIInsure::updateOptRaisePosition(int amount, int maximum) {
    if (m_optRaise)
        m_optRaise->setPosition(m_optRaise->position().x, trackOffset(amount, maximum) + m_markerBase);
}

void UIInsure::updateOptLinePosition(int amount, int maximum) {
    if (m_optLine)
        m_optLine->setPosition(m_optLine->position().x, trackOffset(amount, maximum) + m_markerBase);
}

// The reverse of trackOffset: turns the marker's height into an amount. The marker is first held
// between the foot and the top of the track, so a drag beyond either end stops at 0 or at the
// maximum.
void UIInsure::updateMoveRaise(float dy) {
    if (!m_optRaise || !m_scoreSelector)
        return;
    const float top = m_markerBase + static_cast<float>(kTrackHeight);
    const float y = std::clamp(m_optRaise->position().y + dy, m_markerBase, top);
    m_optRaise->setPosition(m_optRaise->position().x, y);
    const float maximum = static_cast<float>(m_scoreSelector->tag());
    // Cut to whole chips: halfway up with a maximum of 125 gives 62.
    m_optRaise->setTag(static_cast<int>((y - m_markerBase) * maximum / static_cast<float>(kTrackHeight)));
}

void UIInsure::updateTotalBuyScore() {
    if (!m_data)
        return;
    int total = 0;
    for (const auto& sidePort : m_data->sidePorts) {
        if (sidePort)
            total = addChips(total, sidePort->buyScore);
    }
    setText(m_raiseText, formatText("%d", total));
    const bool buying = total > 0;
    setText(m_raiseWord, text(buying ? "InsureWordBuy" : "InsureWordSelectSidePort"));
    if (m_raiseButton) {
        m_raiseButton->setTint(buying ? kBuyEnabled : kBuyDisabled);
        // With a total of 0 the button takes no touch, so BuyChosen cannot close the panel before
        // an amount is chosen.
        m_raiseButton->setTouchEnabled(buying);
    }
}

// The countdown

void UIInsure::showWaitTime(int total, int remaining) {
    // The fallback also keeps the division below from a zero divisor.
    const int seconds = total >= 1 ? total : kDefaultWaitSeconds;
    m_halfTimePlayed = false;
    m_clock.setSeconds(seconds);
    // NOLINTNEXTLINE(bugprone-integer-division): the clock moves in whole-percent steps, as the table's own clock does
    m_clock.setPercentage(static_cast<float>(static_cast<std::int64_t>(remaining) * 100 / seconds));
    m_clock.run();
}

void UIInsure::onClockTick(float percentage) {
    // Sounds once in a showing, at the first tick under 50: a tick at exactly 50 is silent, and a
    // clock that starts at 40 plays it on its first tick.
    if (percentage < kHalfRing && !m_halfTimePlayed) {
        m_halfTimePlayed = true;
        Sounds::getInstance()->playEffect(kHalfTimeSound);
    }
}

}  // namespace zavolo
