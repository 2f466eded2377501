/*
 * Runs the buy-in dialog: actionShow copies the figures out of the ViewData into fields, and the
 * later steps work from those fields and the chosen stop. Releasing the slider picks a stop and
 * starts a glide, which refreshes the amount and the fee when it arrives. Confirming tests the
 * balance before it sends; confirming and closing both end in hidden(). Products of scores are
 * formed in 64 bits and go through chipsOf before they are shown or sent.
 */
#include "table/panels/UIBuyScore.h"

#include <cstdint>

#include "core/Languages.h"
#include "core/util/ChipSum.h"
#include "core/util/Format.h"
#include "core/view/MessageBox.h"
#include "core/view/PanelAnimations.h"
#include "core/view/ViewData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "protocol/table/TexasHoldemSender.h"
#include "table/panels/PanelColors.h"

namespace zavolo {
namespace {

std::string text(const char* key) {
    return Languages::getInstance()->getStringForKey(key);
}

int valueOf(const ViewData& data, const char* key) {
    int value = 0;
    data.getValue(key, value);
    return value;
}

}  // namespace

UIBuyScore* UIBuyScore::create(Layout* layout) {
    if (!layout)
        return nullptr;
    auto* panel = make<UIBuyScore>();
    if (!panel)
        return nullptr;
    panel->initRootNode(layout);
    return panel;
}

UIBuyScore::~UIBuyScore() {
    // The glide's callback captures this and must not run once the panel is gone.
    unschedule(kSlideKey);
}

void UIBuyScore::delayInit() {
    Layout* root = getRootLayout();
    if (!root)
        return;
    root->setPosition(-root->contentSize().width, 0);
    root->setTouchEnabled(true);
    // Touches that land on the dialog are not passed on to what lies beneath it.
    root->setSwallowTouches(true);

    // The other widgets are looked up inside m_content, and actionShow refuses to open without it.
    // The other fields are tested for null before each use, so a layout may lack some of them.
    m_content = child<Layout>(root, "ly_content");
    m_closeButton = child<Button>(m_content, "btn_close");
    m_slider = child<Slider>(m_content, "sld_buy_chip");
    m_minText = child<Text>(m_content, "txt_word_min");
    m_maxText = child<Text>(m_content, "txt_word_max");
    m_amountText = child<Text>(m_content, "txt_chip_value");
    m_balanceText = child<Text>(m_content, "txt_word_chip_value");
    m_feeText = child<Text>(m_content, "txt_word_fee_value");
    if (auto* title = child<Text>(m_content, "txt_word_buy_chip"))
        title->setString(text("TitleBuyScore"));
    if (auto* message = child<Text>(m_content, "txt_word_message"))
        message->setString(text("BuyScoreMessage"));
    if (auto* caption = child<Text>(m_content, "txt_word_chip"))
        caption->setString(text("AmountOfMoney") + ":");
    if (auto* caption = child<Text>(m_content, "txt_word_fee"))
        caption->setString(text("ServiceCharge") + ":");

    if (m_closeButton) {
        m_closeButton->onClick([this] {
            // The server forgets the buy-in even when the panel is still opening and cannot close yet.
            TexasHoldemSender::sendCancelBuyScore(m_gameCode);
            hidden();
        });
    }
    if (auto* ok = child<Button>(m_content, "btn_ok")) {
        ok->setTitleText(text("EnsureBuy"));
        ok->onClick([this] { confirm(); });
    }
    if (m_slider) {
        // Wherever the finger leaves it, the slider settles on a stop, so that what it shows is what is bought.
        m_slider->onTouch([this](TouchPhase phase) {
            if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
                onChipSldeballUp();
        });
    }
}

// Reads the bag once, resets the slider to the first stop and opens the dialog. Each way out
// reports actionFinished, either at once or when the animation ends.
void UIBuyScore::actionShow(void* data) {
    const auto* bag = static_cast<const ViewData*>(data);
    Layout* root = getRootLayout();
    if (!bag || !root || !m_content) {
        actionFinished();
        return;
    }
    const int myScore = valueOf(*bag, "MyScore");
    const int enterScore = valueOf(*bag, "EnterScore");
    const int minRate = valueOf(*bag, "MinBuyRate");
    const int maxRate = valueOf(*bag, "MaxBuyRate");
    const int feeScore = valueOf(*bag, "FeeScore");
    if (m_minText)
        m_minText->setString(formatText("%d", chipsOf(static_cast<std::int64_t>(minRate) * enterScore)));
    // The rate is widened before the multiplication, so the product cannot overflow an int.
    if (m_maxText)
        m_maxText->setString(formatText("%d", chipsOf(static_cast<std::int64_t>(maxRate) * enterScore)));
    if (m_amountText)
        m_amountText->setString(formatText("%d", enterScore));
    if (m_balanceText)
        m_balanceText->setString(formatText("%d", myScore));
    if (m_feeText)
        m_feeText->setString(formatText("%d", feeScore));
    m_enterScore = enterScore;
    m_myScore = myScore;
    m_feeScore = feeScore;
    m_gameCode = valueOf(*bag, "GameCode");
    m_playerID = valueOf(*bag, "PlayerID");
    // A reopened dialog starts again at one entry score. A glide left from the last time is
    // dropped first, or it would pull the knob away from 0.
    m_chosenStop = 0;
    unschedule(kSlideKey);
    if (m_slider)
        m_slider->setPercent(0);
    // Needs the scores and the stop set above; it writes the amount and fee again, now with the
    // colour that fits the balance.
    updateChipArray();
    PopUpAnimation::open(*root, *m_content, [this] { actionFinished(); });
}

void UIBuyScore::actionHidden() {
    Layout* root = getRootLayout();
    if (!root || !m_content) {
        actionFinished();
        return;
    }
    // A second tap during the closing animation would send another cancel. The button is enabled
    // again at the end, ready for the next opening.
    if (m_closeButton)
        m_closeButton->setEnabled(false);
    PopUpAnimation::close(*root, *m_content, [this] {
        if (m_closeButton)
            m_closeButton->setEnabled(true);
        actionFinished();
    });
}

void UIBuyScore::onChipSldeballUp() {
    if (!m_slider)
        return;
    const int percent = m_slider->percent();
    // Rounds to the nearest stop, with an exact middle going down: 25 gives stop 0, 26 gives stop
    // 1, 75 gives stop 1 and 76 gives stop 2.
    int stop = percent / kPercentPerStop;
    if (percent % kPercentPerStop > kPercentPerStop / 2)
        ++stop;
    // Stored before the glide starts, because updateChipArray reads it when the knob arrives.
    m_chosenStop = stop;
    // Ends a glide still on its way to another stop, so that two targets never pull at the knob.
    unschedule(kSlideKey);
    updateChipSlideball(stop * kPercentPerStop);
}

void UIBuyScore::updateChipSlideball(int target) {
    scheduleEveryFrame(kSlideKey, [this, target](float) {
        if (!m_slider) {
            unschedule(kSlideKey);
            return;
        }
        const int current = m_slider->percent();
        // Steps of one percent cannot jump over the target, so testing for equality is enough.
        // From 62 to 50 the knob takes twelve steps, and the next frame updates the figures and
        // ends the schedule.
        if (current == target) {
            updateChipArray();
            unschedule(kSlideKey);
            return;
        }
        m_slider->setPercent(target < current ? current - 1 : current + 1);
    });
}

void UIBuyScore::updateChipArray() {
    const std::int64_t amount = static_cast<std::int64_t>(m_chosenStop + 1) * m_enterScore;
    const std::int64_t fee = static_cast<std::int64_t>(m_chosenStop + 1) * m_feeScore;
    if (m_amountText) {
        m_amountText->setString(formatText("%d", chipsOf(amount)));
        // The same sum as in checkBuyScore, so the red amount and the refusal agree. With an entry
        // score of 200, a fee of 20 and stop 1, the cost is 400 + 40: a balance of 440 shows
        // white, 439 shows red.
        m_amountText->setTextColor(amount + fee <= m_myScore ? panel_colors::kWhite : panel_colors::kLoss);
    }
    if (m_feeText)
        m_feeText->setString(formatText("%d", chipsOf(fee)));
}

bool UIBuyScore::checkBuyScore() const {
    // Wide, so that an entry score from the server too big to multiply is beyond the balance, not wrapped below it.
    return m_myScore >=
           static_cast<std::int64_t>(m_chosenStop + 1) * (static_cast<std::int64_t>(m_enterScore) + m_feeScore);
}

void UIBuyScore::confirm() {
    if (isBusy())
        return;
    // A refusal leaves the dialog open with its stop unchanged, so the player can choose a smaller
    // amount.
    if (!checkBuyScore()) {
        MessageBox::Show(text("BuyScoreMessage1"));
        return;
    }
    // The amount sent is the chips alone; the fee counts in the balance test but is not part of
    // it.
    TexasHoldemSender::sendBuyScore(m_gameCode, m_playerID, getBuyAmount());
    hidden();
}

}  // namespace zavolo
