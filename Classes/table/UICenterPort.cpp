/*
 * Keeps two sets of pot figures: the amounts the pile labels show, and the side-pot records from
 * the last list. Bets change only the labels, as their chips land; updateSidePortData brings
 * labels and records together again, and allotSidePort pays out from the records and then clears
 * the amounts. Flights run in the root layout's coordinates, and their landing callbacks update
 * the piles, so what is shown can lag behind the call.
 */
#include "table/UICenterPort.h"

#include <algorithm>

#include "core/Languages.h"
#include "core/Sounds.h"
#include "core/util/ChipSum.h"
#include "core/util/Format.h"
#include "core/util/Util.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "table/MoveChips.h"

namespace zavolo {
namespace {

// Better than every real showdown rank.
constexpr int kNoRank = 100;

}  // namespace

UICenterPort* UICenterPort::create(Layout* layout) {
    auto* centre = make<UICenterPort>();
    if (!centre || !layout)
        return nullptr;
    centre->initRootNode(layout);
    return centre;
}

void UICenterPort::initRootNode(Layout* layout) {
    UIBase::initRootNode(layout);
    ownInit();
}

void UICenterPort::delayInit() {
    UIBase::delayInit();
    for (int i = 0; i < kPotCount; ++i)
        m_pots[i].index = i;
    Layout* root = getRootLayout();
    if (!root)
        return;
    m_caption = child<Text>(root, "txt_pond");
    addPondValue(0, true);
    for (int i = 0; i < kPotCount; ++i) {
        m_piles[i] = child<ImageView>(root, formatText("img_sideport_%d", i));
        m_pileValues[i] = m_piles[i] ? child<Text>(m_piles[i], "txt_value") : nullptr;
        if (m_pileValues[i])
            m_pileValues[i]->setString("0");
        if (m_piles[i])
            m_piles[i]->setVisible(false);
    }
}

// Neither showing nor hiding is animated, so both report their end at once.
void UICenterPort::actionShow(void* /*data*/) {
    actionFinished();
}

void UICenterPort::actionHidden() {
    actionFinished();
}

void UICenterPort::addPondValue(int amount, bool add) {
    m_potTotal = std::max(add ? m_potTotal + amount : amount, 0);
    if (!m_caption)
        return;
    m_caption->setString(formatText("%s: %d", Languages::getInstance()->getStringForKey("Pot"), m_potTotal));
    m_caption->setVisible(m_potTotal >= 1);
}

void UICenterPort::addSidePortValue(int pot, int amount, bool add) {
    if (!isPot(pot) || !m_pileValues[pot])
        return;
    // The label is the only store of the shown amount, so adding reads it back: "300" and 50 make
    // "350". A result below 0 becomes 0, which hides the pile.
    const int shown = std::max(add ? addChips(Util::leadingNumber(m_pileValues[pot]->string()), amount) : amount, 0);
    m_pileValues[pot]->setString(formatText("%d", shown));
    m_piles[pot]->setVisible(shown > 0);
}

int UICenterPort::shownSidePortValue(int pot) const {
    if (!isPot(pot) || !m_piles[pot] || !m_piles[pot]->isVisible())
        return 0;
    return Util::leadingNumber(m_pileValues[pot]->string());
}

// The recorded value; bets that landed since the last list are not in it.
int UICenterPort::getSidePortValue(int pot) const {
    return isPot(pot) ? m_pots[pot].value : 0;
}

int UICenterPort::getSidePortRaise(int chair, int pot) const {
    if (!isPot(pot) || chair < 0 || chair >= SidePortData::kChairCount)
        return 0;
    return m_pots[pot].contributions[chair];
}

void UICenterPort::getSidePortUser(int pot, int* chairs, int& count) const {
    // For a bad pot or a null array `count` keeps the caller's value, so set it beforehand.
    if (!isPot(pot) || !chairs)
        return;
    count = 0;
    for (int chair = 0; chair < SidePortData::kChairCount; ++chair) {
        if (m_pots[pot].participants[chair] != 0)
            chairs[count++] = chair;
    }
}

// `pot` must be a valid index. A pile's position is relative to its parent, hence the way through
// world coordinates to the root.
Vec2 UICenterPort::pilePoint(int pot) const {
    const Layout* root = getRootLayout();
    const ImageView* pile = m_piles[pot];
    if (!root || !pile || !pile->parent())
        return {};
    return root->toLocal(pile->parent()->toWorld(pile->position()));
}

void UICenterPort::fly(Vec2 from, Vec2 to, int amount, std::function<void(int)> landed) {
    auto* chips = MoveChips::create(to - from, std::move(landed), amount);
    if (!chips)
        return;
    chips->setPosition(from);
    getRootLayout()->addChild(chips);
    chips->move(0);
    Sounds::getInstance()->playEffect("th_chipfly");
}

void UICenterPort::addPlayerBetAction(Vec2 worldPoint, int amount) {
    Layout* root = getRootLayout();
    if (!root || amount < 1)
        return;
    fly(root->toLocal(worldPoint), pilePoint(m_currentPot), amount,
        [this](int landed) { addSidePortValue(m_currentPot, landed, true); });
}

// Replaces the whole record, participants and contributions included. The last entry, the highest
// index after sorting, becomes the pot that later bets fly to.
void UICenterPort::place(const SidePortData& entry, int amount, bool last) {
    m_pots[entry.index] = entry;
    addSidePortValue(entry.index, amount, false);
    if (last)
        m_currentPot = entry.index;
}

void UICenterPort::updateSidePortData(std::vector<SidePortData> list) {
    // Pot numbers come from the wire; one outside the piles has nowhere to go.
    std::erase_if(list, [](const SidePortData& entry) { return !isPot(entry.index); });
    if (list.empty() || !getRootLayout())
        return;
    std::ranges::stable_sort(list, {}, &SidePortData::index);
    // Takes the bets gathered since the last list off the current pile. With 100 recorded and 400
    // shown on pot 0, a list of 250 for pot 0 and 150 for pot 1 sets pile 0 to 100, then at once
    // to 250, while 150 flies to pile 1.
    addSidePortValue(m_currentPot, m_pots[m_currentPot].value, false);
    // The landing callbacks outlive this call, so they share one copy of the list.
    const auto entries = std::make_shared<const std::vector<SidePortData>>(std::move(list));
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const SidePortData& entry = (*entries)[i];
        const bool last = i + 1 == entries->size();
        if (entry.index == m_currentPot) {
            place(entry, entry.value, last);
            continue;
        }
        fly(pilePoint(m_currentPot), pilePoint(entry.index), entry.value,
            [this, entries, i, last](int landed) { place((*entries)[i], landed, last); });
    }
}

void UICenterPort::allotSidePort(const GamePlayerData& result, std::function<void(int, int)> callback) {
    Layout* root = getRootLayout();
    if (!root)
        return;
    const auto notify = std::make_shared<const std::function<void(int, int)>>(std::move(callback));
    for (int pot = 0; pot < kPotCount; ++pot) {
        const SidePortData& data = m_pots[pot];
        if (data.value <= 0)
            continue;
        // The lowest order wins. Orders 3, 2, 2 in a pot of 300 give best 2 and count 2, so 150
        // for each winner. A count of at least 1 keeps the division defined for a pot without
        // participants.
        int best = kNoRank;
        int count = 1;
        for (int chair = 0; chair < SidePortData::kChairCount; ++chair) {
            if (data.participants[chair] == 0)
                continue;
            if (result.order[chair] < best) {
                best = result.order[chair];
                count = 1;
            } else if (result.order[chair] == best) {
                ++count;
            }
        }
        const int share = data.value / count;
        for (int chair = 0; chair < SidePortData::kChairCount; ++chair) {
            if (data.participants[chair] == 0 || result.order[chair] != best)
                continue;
            fly(pilePoint(pot), root->toLocal(result.positions[chair]), share, [this, pot, chair, notify](int landed) {
                addSidePortValue(pot, -landed, true);
                if (*notify)
                    (*notify)(chair, landed);
            });
        }
    }
    // Does not wait for the flights: their shares are already fixed, and a landing that subtracts
    // from an emptied pile stops at 0.
    cleanData();
}

// Participants and contributions stay until place overwrites them; the value of 0 is what makes
// allotSidePort skip a pot.
void UICenterPort::cleanData() {
    addPondValue(0, false);
    m_currentPot = 0;
    for (int pot = 0; pot < kPotCount; ++pot) {
        m_pots[pot].value = 0;
        addSidePortValue(pot, 0, false);
    }
}

}  // namespace zavolo
