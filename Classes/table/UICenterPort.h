#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/view/UIBase.h"
#include "table/GamePlayerData.h"
#include "table/SidePortData.h"

namespace engine {
class ImageView;
class Text;
}  // namespace engine

namespace zavolo {

// The centre of the table: the pot total as a caption and up to nine piles, one per side pot, each with its amount.
// It animates the money of a hand: bets fly into the pile of the current pot when a betting stage ends, a new
// side-pot list moves chips from the current pile to the new ones, and at the hand's end each pile flies to its
// winners. It keeps each pot's players and their contributions for the insurance offer. Visible from creation on;
// the table view makes it once on "ly_centerport". GL thread only.
class UICenterPort : public UIBase {
public:
    static constexpr int kPotCount = 9;

    // Null when it cannot be made.
    static UICenterPort* create(Layout* layout);

    void updatePond(int total) { addPondValue(total, false); }
    void addPondValue(int amount, bool add);
    int getPondValue() const { return m_potTotal; }
    // The amount shown on one pile.
    void addSidePortValue(int pot, int amount, bool add);
    int getSidePortValue(int pot) const;
    int getSidePortRaise(int chair, int pot) const;
    // The chairs of pot 0..8 in ascending order into `chairs` (room for nine), their number into `count`.
    void getSidePortUser(int pot, int* chairs, int& count) const;
    void addPlayerBetAction(Vec2 worldPoint, int amount);
    void updateSidePortData(std::vector<SidePortData> list);
    // Pays every pile to its winners; `callback(chair, share)` comes as each winner's chips land.
    void allotSidePort(const GamePlayerData& result, std::function<void(int chair, int amount)> callback);
    void cleanData();

    int currentPot() const { return m_currentPot; }
    // The amount a pile shows now, 0 when it is hidden.
    int shownSidePortValue(int pot) const;

protected:
    void delayInit() override;
    void actionShow(void* data) override;
    void actionHidden() override;
    void initRootNode(Layout* layout) override;

private:
    static bool isPot(int pot) { return pot >= 0 && pot < kPotCount; }
    Vec2 pilePoint(int pot) const;
    void fly(Vec2 from, Vec2 to, int amount, std::function<void(int)> landed);
    void place(const SidePortData& entry, int amount, bool last);

    Text* m_caption = nullptr;
    ImageView* m_piles[kPotCount] = {};
    Text* m_pileValues[kPotCount] = {};
    int m_currentPot = 0;
    SidePortData m_pots[kPotCount];
    int m_potTotal = 0;
};

}  // namespace zavolo
