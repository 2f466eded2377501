/*
 * Shows a finished hand as one row per player, with as many cards as the stage and the player
 * allow. The constructor observes the review notification; a review that comes before the list
 * exists waits in m_early, and delayInit draws it. updateGameResult sorts and replaces all rows,
 * and addGameResult fills one of them. showCard leaves each card's value in its picture's tag,
 * which markShowdown reads to tint and frame the cards, so the cards must be shown first.
 */
#include "table/panels/UIGameInfo.h"

#include <algorithm>

#include "core/Notifications.h"
#include "core/util/Format.h"
#include "core/view/PanelAnimations.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "net/pictures/IconView.h"
#include "protocol/game/CGameLogic.h"
#include "protocol/table/TexasHoldemManager.h"
#include "table/TableChair.h"
#include "table/panels/PanelRows.h"
#include "table/panels/PanelText.h"

namespace zavolo {
namespace {

using Edge = SlideAnimation::Edge;

constexpr const char* kBestFrame = "res/ui/common/poker/101@2x.png";
constexpr Color kOutOfHand = Color::rgb(166, 166, 166);
constexpr int kShowdown = 4;
// Board values above this are not handed to the hand finder.
constexpr int kMaxBoardCard = 199;
constexpr int kBoardCount = 5;
// The widest a name runs before the win.
constexpr float kNameWidth = 300;

// The board cards that the review shows at each stage: none before the flop, then three, four and five.
int boardCardsAt(int stage) {
    // The showdown shares the full board of stage 3; a stage not listed here shows no board cards.
    switch (stage) {
        case 1:
            return 3;
        case 2:
            return 4;
        case 3:
        case kShowdown:
            return 5;
        default:
            return 0;
    }
}

void showCard(ImageView& picture, int card) {
    // A value of 0 or less is no card: the picture keeps what the template gave it.
    if (card <= 0)
        return;
    picture.setPicture(TableChair::cardPicture(card));
    // The tag is the only link from the picture back to its card, and markShowdown depends on it.
    picture.setTag(card);
}

}  // namespace

UIGameInfo* UIGameInfo::create(Layout* layout) {
    if (!layout)
        return nullptr;
    auto* panel = make<UIGameInfo>();
    if (panel)
        panel->initRootNode(layout);
    return panel;
}

UIGameInfo::UIGameInfo() {
    observe(notification::kUpdateGameReview, [this](const Payload& payload) { onUpdateGameResult(payload); });
}

void UIGameInfo::delayInit() {
    Layout* root = getRootLayout();
    if (!root)
        return;
    auto* background = child<ImageView>(root, "img_bg");
    if (auto* title = child<Text>(root, "txt_word_title"))
        title->setString(panel_text::word("ReviewOfTheGame"));
    auto* area = child<Layout>(root, "ly_list");
    m_pattern = child<Layout>(root, "ly_content");
    root->setPosition(root->contentSize().width, 0);
    root->setTouchEnabled(true);
    root->onClick([this] { hidden(); });
    if (area)
        m_list = panel_rows::makeList(*area);
    // Taps on the panel itself keep it open.
    if (background) {
        background->setTouchEnabled(true);
        background->onClick([] {});
    }
    if (m_pattern)
        m_pattern->setVisible(false);
    if (auto* back = child<Button>(root, "btn_back"))
        back->onClick([this] { hidden(); });
    // Comes after the list and the pattern are in place, as the rows need both. The exchange
    // empties m_early, so the waiting review is drawn once.
    if (!m_early.empty())
        updateGameResult(std::exchange(m_early, {}));
}

void UIGameInfo::actionShow(void* /*data*/) {
    SlideAnimation::open(*getRootLayout(), Edge::Right, [this] { actionFinished(); });
}

void UIGameInfo::actionHidden() {
    SlideAnimation::close(*getRootLayout(), Edge::Right, [this] { actionFinished(); });
}

void UIGameInfo::onUpdateGameResult(const Payload& payload) {
    const auto* review = payload.object<GameResultClass>();
    // An empty review changes nothing, so the rows of the hand before stay.
    if (!review || review->m_results.empty())
        return;
    if (!m_list) {
        // Only the latest early review is kept; it replaces one that was already waiting.
        m_early = review->m_results;
        return;
    }
    updateGameResult(review->m_results);
}

void UIGameInfo::updateGameResult(std::vector<GameResult> results) {
    if (!m_list)
        return;
    // Sorts the method's own copy. Players with equal wins keep the order of the record.
    std::ranges::stable_sort(results, std::ranges::greater{}, &GameResult::m_winScore);
    m_list->removeAllItems();
    for (const GameResult& result : results)
        addGameResult(result);
}

// Taken by value, because m_isSelf is set here without touching the caller's result.
void UIGameInfo::addGameResult(GameResult result) {
    if (result.m_playerID <= 0 || !m_list || !m_pattern)
        return;
    const bool own = result.m_playerID == UserData::getInstance()->getUserID();
    result.m_isSelf = own ? 1 : 0;

    // img_icon is left out of the names on purpose: the avatar made below takes its place.
    auto* row = panel_rows::copyRow(
        *m_pattern, {"img_ico_me", "txt_word_end", "txt_word_name", "txt_win_value", "img_poker_0", "img_poker_1",
                     "img_poker_2", "img_poker_3", "img_poker_4", "img_poker_5", "img_poker_6", "img_split",
                     "img_insure_winscore_bg", "img_insure_ico", "txt_insure_winscore"});
    const Node* place = child<Node>(*m_pattern, "img_icon");
    IconView* avatar = place ? panel_rows::avatarAt(*place) : IconView::create();
    row->addChild(avatar);
    if (auto* insurance = child<Text>(*row, "txt_insure_winscore"))
        panel_text::showResult(*insurance, result.m_insureScore);
    // The row is already in the list when the cards are filled, so the early returns further down
    // leave it there with less in it.
    m_list->pushBackItem(row);

    if (auto* mark = child<ImageView>(*row, "img_ico_me"))
        mark->setVisible(own);
    avatar->updateIcon({.id = result.m_playerID, .type = IconTypeUser, .path = ""});
    if (auto* name = child<Text>(*row, "txt_word_name"))
        panel_text::showWithin(*name, result.m_playerName, kNameWidth);
    if (auto* win = child<Text>(*row, "txt_win_value"))
        panel_text::showResult(*win, result.m_winScore);

    // Places 0 and 1 are the player's own two cards, 2 to 6 the board.
    std::vector<ImageView*> cards;
    cards.reserve(kCardCount);
    for (int i = 0; i < kCardCount; ++i)
        cards.push_back(child<ImageView>(*row, formatText("img_poker_%d", i)));
    // One missing picture ends the row here, because the code below uses them all without testing.
    if (std::ranges::find(cards, nullptr) != cards.end())
        return;
    const int shown = boardCardsAt(result.m_stage);
    // At stage 2 four cards are shown: m_centerPoker[0] to [3] go to places 2 to 5, and place 6
    // keeps the template's picture.
    for (int k = 0; k < std::min(shown, kBoardCount); ++k)
        showCard(*cards[2 + k], result.m_centerPoker[k]);
    // The viewer sees their own two cards at any stage, even after folding.
    if (own) {
        showCard(*cards[0], result.m_handPoker[0]);
        showCard(*cards[1], result.m_handPoker[1]);
    }

    auto* ending = child<Text>(*row, "txt_word_end");
    if (!ending)
        return;
    // Returning here keeps another player's folded cards unshown, even when the hand went to a
    // showdown.
    if (result.m_isFold) {
        ending->setString(panel_text::word("Fold"));
        return;
    }
    ending->setString("");
    if (result.m_stage != kShowdown)
        return;
    // From here on the hands of the other players who stayed in are shown too.
    showCard(*cards[0], result.m_handPoker[0]);
    showCard(*cards[1], result.m_handPoker[1]);
    // Without a hand pattern there is nothing to name or to mark.
    if (result.m_handPatterns < 1)
        return;
    ending->setString(TexasHoldemManager::getInstance()->getStrHandPatterns(result.m_handPatterns));
    markShowdown(result, cards);
}

// The player's best five stay white, the rest go grey, and the best hand as the device finds it is framed.
void UIGameInfo::markShowdown(const GameResult& result, const std::vector<ImageView*>& cards) {
    // The white cards are those of m_maxPoker in the record, while the frames further down follow
    // CGameLogic's own finding, so the two are worked out apart.
    for (ImageView* card : cards) {
        card->setTint(kOutOfHand);
        if (std::ranges::find(result.m_maxPoker, card->tag()) != std::end(result.m_maxPoker))
            card->setTint(colors::kWhite);
    }
    // Gathers up to seven cards, five from the board and two from the hand; board places without a
    // card are skipped. The upper limit of 199 also makes the values fit a byte.
    std::vector<std::uint8_t> seen;
    for (const int card : result.m_centerPoker) {
        if (card > 0 && card <= kMaxBoardCard)
            seen.push_back(static_cast<std::uint8_t>(card));
    }
    seen.push_back(static_cast<std::uint8_t>(result.m_handPoker[0]));
    seen.push_back(static_cast<std::uint8_t>(result.m_handPoker[1]));
    std::uint8_t best[kBoardCount] = {};
    int bestCount = 0;
    CGameLogic().GetMaxCardData(seen.data(), static_cast<int>(seen.size()), best, bestCount);
    for (ImageView* card : cards) {
        // Entries of best that the finder leaves unfilled stay 0, so a picture without a card must
        // be ruled out first or it would match them.
        if (card->tag() <= 0 || std::ranges::find(best, card->tag()) == std::end(best))
            continue;
        auto* frame = make<ImageView>(kBestFrame);
        // The frame is a child of the card, so its place is counted from the card's own corner: on
        // a card of 80 by 110 it sits at (40, 55). It goes away with the row at the next review.
        frame->setPosition(card->contentSize().width / 2, card->contentSize().height / 2);
        frame->setContentSize(card->contentSize());
        card->addChild(frame);
    }
}

}  // namespace zavolo
