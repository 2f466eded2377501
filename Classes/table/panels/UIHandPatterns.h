#pragma once

#include "core/view/UIBase.h"

namespace zavolo {

// The table's hand-ranking help: the ten hand categories of Texas Hold'em from the strongest down, sliding in from
// the left edge. It names the categories in the player's language once, at its first showing; the rest of what it
// shows comes from its layout. A tap anywhere on it closes it. It holds no data and sends nothing. GL thread only.
class UIHandPatterns : public UIBase {
public:
    static constexpr int kCategoryCount = 10;
    // The language keys of txt_word_0 .. txt_word_9, from the royal flush down to the high card.
    static constexpr const char* kCategoryKeys[kCategoryCount] = {
        "RoyalFlush", "StraightFlush", "FourOfAKind", "FullHouse", "Flush",
        "Straight",   "ThreeOfAkind",  "TwoPairs",    "OnePair",   "HighCard"};

    // Null when there is no layout. The panel starts hidden.
    static UIHandPatterns* create(Layout* layout);

protected:
    void delayInit() override;
    void actionShow(void* data) override;
    void actionHidden() override;
};

}  // namespace zavolo
