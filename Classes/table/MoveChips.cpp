/*
 * Animates a bet as a short stream of chip pictures. Both pacings end in fly(), which queues the
 * chips' flights at once and a separate timer on the node itself; that timer calls back and then
 * removes the node. The returned seconds are the timer's own length, so a caller can chain on
 * them.
 */
#include "table/MoveChips.h"

#include <cmath>

#include "engine/action/Action.h"
#include "engine/ui/ImageView.h"

namespace zavolo {
namespace {

constexpr float kFlightSeconds = 0.2F;
constexpr float kLongFlightSeconds = 0.4F;
constexpr float kPointsPerFlight = 132;
constexpr float kChipSpacing = 0.1F;
// The last chip leaves 0.5 s after the delay.
constexpr float kLastChipLeaves = 0.5F;

float length(Vec2 offset) {
    return std::hypot(offset.x, offset.y);
}

}  // namespace

MoveChips* MoveChips::create(Vec2 offset, std::function<void(int)> callback, int amount) {
    auto* chips = make<MoveChips>();
    if (!chips || !chips->initWithPt(offset, std::move(callback), amount))
        return nullptr;
    return chips;
}

bool MoveChips::initWithPt(Vec2 offset, std::function<void(int)> callback, int amount) {
    m_offset = offset;
    m_callback = std::move(callback);
    m_amount = amount;
    return true;
}

float MoveChips::move(float delay) {
    return moveChipWithTime(delay);
}

float MoveChips::moveChipWithTime(float delay) {
    return fly(delay, length(m_offset) > kShortFlight ? kLongFlightSeconds : kFlightSeconds);
}

float MoveChips::moveChipWithDistance(float delay) {
    const float distance = length(m_offset);
    // 264 points take 264 / 132 * 0.2 = 0.4 s; exactly 150 still counts as short and takes 0.2 s.
    return fly(delay, distance > kShortFlight ? distance / kPointsPerFlight * kFlightSeconds : kFlightSeconds);
}

float MoveChips::fly(float delay, float flightSeconds) {
    for (int i = 0; i < kChipCount; ++i) {
        // With no delay the five chips leave at 0.1, 0.2, 0.3, 0.4 and 0.5 s, the last matching
        // kLastChipLeaves; a change to the count or the spacing has to change that constant too.
        const float leaves = delay + kChipSpacing * static_cast<float>(i + 1);
        auto* chip = make<ImageView>(kChipPicture);
        chip->setPosition(0.5F, 0.5F);
        addChild(chip, kChipCount - i);
        // Each chip drops below the ones still waiting as it leaves, so the later ones land on top.
        chip->runAction(actions::spawn({
            actions::sequence({actions::delay(leaves + kChipSpacing), actions::call([chip, i] { chip->setZ(i); })}),
            actions::sequence({actions::delay(leaves), actions::moveBy(flightSeconds, m_offset)}),
        }));
    }
    const float lands = delay + kLastChipLeaves + flightSeconds;
    // The callback must come before removeSelf, which may end the node that holds it and the
    // amount.
    runAction(actions::sequence({actions::delay(lands), actions::call([this] {
                                     if (m_callback)
                                         m_callback(m_amount);
                                 }),
                                 actions::removeSelf()}));
    return lands;
}

}  // namespace zavolo
