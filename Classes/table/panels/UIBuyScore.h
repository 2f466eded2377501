#pragma once

#include <cstdint>

#include "core/util/ChipSum.h"
#include "core/view/UIBase.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace zavolo {

// The dialog in which a player chooses how many chips to bring to the table: one, two or three times the table's
// entry score on a slider with three stops, with the fee that goes with it, the player's balance and the table's
// buy-in range. Confirming asks the server for the chips, closing cancels the buy-in. It opens with a ViewData of
// "MyScore", "EnterScore", "MinBuyRate", "MaxBuyRate", "FeeScore", "GameCode" and "PlayerID" (absent keys read 0),
// which it reads and does not keep, and it pops up and away. The table view makes it once; GL thread only.
class UIBuyScore : public UIBase {
public:
    static constexpr int kStopCount = 3;
    static constexpr int kPercentPerStop = 50;
    static constexpr const char* kSlideKey = "SLIDE_BUY_CHIP";

    // Null without a layout.
    static UIBuyScore* create(Layout* layout);
    ~UIBuyScore() override;

    // The finger left the slider: it settles on the nearest stop.
    void onChipSldeballUp();
    // Glides the slider to `target` percent, one percent a frame, and then shows the amount of the chosen stop.
    void updateChipSlideball(int target);
    // Shows the amount and the fee of the chosen stop, the amount in red when the balance does not cover both.
    void updateChipArray();
    // Whether the balance pays the chosen stop and its fee.
    bool checkBuyScore() const;

    // 0 to 2: the player buys (stop + 1) entry scores.
    int getChosenStop() const { return m_chosenStop; }
    int getBuyAmount() const { return chipsOf(static_cast<std::int64_t>(m_chosenStop + 1) * m_enterScore); }

protected:
    void delayInit() override;
    void actionShow(void* data) override;
    void actionHidden() override;

private:
    void confirm();

    Layout* m_content = nullptr;
    Button* m_closeButton = nullptr;
    Slider* m_slider = nullptr;
    Text* m_minText = nullptr;
    Text* m_maxText = nullptr;
    Text* m_amountText = nullptr;
    Text* m_balanceText = nullptr;
    Text* m_feeText = nullptr;
    int m_chosenStop = 0;
    int m_enterScore = 0;
    int m_myScore = 0;
    int m_feeScore = 0;
    int m_gameCode = 0;
    int m_playerID = 0;
};

}  // namespace zavolo
