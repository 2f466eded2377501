#pragma once

#include <vector>

#include "core/view/UIBase.h"
#include "protocol/records/GameResultClass.h"

namespace engine {
class ImageView;
class ListView;
}  // namespace engine

namespace zavolo {

// The table's review of the last hand, sliding in from the right edge: a row for each player, the biggest winner
// first, with avatar, nickname, how the hand ended ("Fold", the hand shown down, or nothing), the cards that may be
// shown, the win or loss and the insurance result. At a showdown the cards of the player's best five stay white and
// the others grey, and the best hand as this device finds it is framed. The table asks the server for the review as
// it opens the panel; every non-empty answer ("UpdateGameReview") replaces the rows, open or not. A review that
// comes before the first showing is drawn then. GL thread only.
class UIGameInfo : public UIBase {
public:
    static constexpr int kCardCount = 7;

    // Null when there is no layout. The panel starts hidden.
    static UIGameInfo* create(Layout* layout);
    UIGameInfo();

    // Replaces every row by the entries, the biggest win first.
    void updateGameResult(std::vector<GameResult> results);
    // Appends the row of one entry; an entry of no player adds nothing.
    void addGameResult(GameResult result);

    ListView* getList() const { return m_list; }

protected:
    void delayInit() override;
    void actionShow(void* data) override;
    void actionHidden() override;

private:
    void onUpdateGameResult(const Payload& payload);
    static void markShowdown(const GameResult& result, const std::vector<ImageView*>& cards);

    ListView* m_list = nullptr;
    Layout* m_pattern = nullptr;
    // A review that came before the list was made.
    std::vector<GameResult> m_early;
};

}  // namespace zavolo
