/*
 * Runs one seat of the table: its player, stack, bet, cards, turn ring and badges. initWithLayout
 * clones the widgets out of a layout and has to succeed first, since the rest uses them unchecked.
 * sitDown or setUP fills a free seat and stand empties it; in between setGameStart opens a hand,
 * setBlind and setOpt move chips from stack to bet, setToBalance gives the bet up, and
 * setGameEndPoker and setGameEndScore show the outcome. The button's chair and the viewer's own
 * seat state are static, shared by all chairs. Some methods return the seconds to wait for their
 * animation.
 */
#include "table/TableChair.h"

#include <algorithm>
#include <cstdint>

#include "core/GameExpression.h"
#include "core/Languages.h"
#include "core/Sounds.h"
#include "core/util/ChipSum.h"
#include "core/util/Format.h"
#include "core/util/Util.h"
#include "engine/action/Action.h"
#include "engine/scene/Director.h"
#include "engine/scene/ProgressRing.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "net/pictures/IconView.h"
#include "protocol/game/CGameLogic.h"
#include "protocol/records/GameSetUp.h"
#include "protocol/records/GameSitDown.h"
#include "protocol/table/TexasHoldemManager.h"
#include "table/MoveChips.h"

namespace zavolo {
namespace {

using OptType = GameOperate::GameOptType;

// Flying backs are found again by this name and their card index: the landing of the second card,
// stand and setCardsDown remove them through it.
constexpr const char* kFlyingCard = "HANDLE_POKER_%d";
constexpr const char* kFlipBacks[2] = {"PokerFlip1", "PokerFlip2"};
constexpr const char* kHighlightName = "HeightLight";
constexpr const char* kShareMarkName = "ShareIcon";
constexpr Vec2 kShareMarkPlace{56, 88};
constexpr float kFlyingCardScale = 0.75F;
constexpr float kDealSeconds = 0.3F;
// On the own seat the dealt backs land this far right of the first card.
constexpr float kOwnDealOffset = 20;
constexpr float kFlipWait = 0.3F;
constexpr float kEdgeOnSeconds = 0.1F;
constexpr float kFaceInSeconds[2] = {0.1F, 0.15F};
constexpr float kFlipTail = 0.5F;
constexpr float kShowdownTurn = 1.2F;
constexpr float kButtonFlight = 0.3F;
constexpr float kBlindSlide = 0.2F;
constexpr float kOwnExpressionSeconds = 3.0F;
constexpr float kExpressionSeconds = 2.5F;
constexpr float kExpressionScale = 1.2F;
constexpr int kMarkZ = 2;
constexpr int kRingZ = 10;
constexpr int kExpressionZ = 12;
constexpr int kFlightZ = 15;
constexpr int kFlyingCardZ = 20;
constexpr Color kGrey = Color::rgb(166, 166, 166);
constexpr Color kLoss = Color::rgb(231, 76, 60);
constexpr Color kInk = Color::rgb(24, 28, 32);
constexpr Size kCategoryGroundSize{100, 32};
constexpr float kCategoryPadding = 20;
constexpr int kMaxCard = 99;
constexpr int kMaxBoardCard = 199;

// How one action is shown. The word's colour is not stored; updateViewOptType works it out from
// the ground. The array index is the action type, so the entries must keep their order.
struct Mark {
    const char* text;
    Color ground;
    const char* sound;
};

// The marks of the action types 0 to 5.
constexpr Mark kMarks[] = {
    {"", colors::kWhite, nullptr},
    {"FOLD", Color::rgb(165, 42, 42), "th_fold"},
    {"CHECK", Color::rgb(56, 169, 63), "th_check"},
    {"CALL", Color::rgb(200, 146, 85), "th_chipbet"},
    {"RAISE", Color::rgb(30, 144, 255), "th_chipbet"},
    {"ALLIN", Color::rgb(255, 255, 119), "th_chipbet"},
};

struct Badge {
    Color ground;
    const char* key;
};

// The insurance badges of kinds 1 to 4.
constexpr Badge kBadges[] = {
    {colors::kWhite, ""},
    {Color::rgb(0, 128, 0), "InsureWordBuyingFormate"},
    {Color::rgb(127, 127, 127), "InsureWordNotBuy"},
    {Color::rgb(239, 199, 67), "InsureWordBuyFormate"},
    {Color::rgb(167, 233, 254), "InsureWordWinFormate"},
};

void play(const char* key) {
    Sounds::getInstance()->playEffect(key);
}

// 0 stands for a card the server left out. The range is wider than the 52 card bytes: 14 passes
// here and fails isCardByte.
bool isCard(int value) {
    return value >= 1 && value <= kMaxCard;
}

// One of the 52 card bytes: colour 0 to 3 in the high nibble, value 1 to 13 in the low one.
bool isCardByte(int value) {
    return value >= 0 && value <= 0x3F && (value & 0x0F) >= 1 && (value & 0x0F) <= 13;
}

// The point moved only as far as a picture of `size` centred on it needs to lie whole on the screen.
Vec2 keptOnScreen(Vec2 point, Size size) {
    const Vec2 low = director().visibleOrigin();
    const Size room = director().visibleSize();
    const auto within = [](float value, float from, float length, float extent) {
        // On a screen from 0 to 960 a picture 200 wide asked for at 40 goes to 100, and at 900 to
        // 860. The lower bound is applied last, so a picture larger than the screen keeps its low
        // edge in view.
        return std::max(from + extent / 2, std::min(value, from + length - extent / 2));
    };
    return {within(point.x, low.x, room.width, size.width), within(point.y, low.y, room.height, size.height)};
}

}  // namespace

// The chair that holds the button, or -1 for none. Shared by all chairs and kept when they are
// destroyed, hence resetGlobalData.
int TableChair::s_button = -1;
// The viewer's own seat state wherever they sit, 0 while they have no seat. onAvatarClick reads it
// to decide whether a free seat may be asked for.
int TableChair::s_myChairState = 0;

// Goes from green over yellow to red: 100 gives (0, 128, 0), 75 gives (64, 128, 0), 50 gives (128,
// 128, 0) and 25 gives (128, 64, 0). The two halves meet at 50; values below 0 count as 0.
Color getColor3BFromPercent(int percent) {
    if (percent > 50)
        return Color::rgb(static_cast<std::uint8_t>((100 - percent) * 128 / 50), 128, 0);
    return Color::rgb(128, static_cast<std::uint8_t>(std::max(percent, 0) * 128 / 50), 0);
}

// Weighs the channels by how bright they look. The ALLIN ground gives 239 and takes dark ink, CALL
// gives 155 and still does, FOLD gives 78 and takes white.
Color readableTextOn(Color ground) {
    const int luma = (299 * ground.r + 587 * ground.g + 114 * ground.b) / 1000;
    return luma > 150 ? kInk : colors::kWhite;
}

std::string TableChair::cardPicture(int card) {
    return formatText("res/ui/common/poker/%d@2x.png", card);
}

TableChair* TableChair::create(Layout* layout) {
    auto* chair = make<TableChair>();
    if (!chair || !chair->initWithLayout(layout))
        return nullptr;
    return chair;
}

TableChair::TableChair() : m_clock(*this, kTurnTimer) {}

TableChair::~TableChair() {
    hideOptTime();
}

// Clones the named widget into this seat, so the layout keeps its own and can serve as the pattern
// for other chairs. Null when the widget is not found or cannot be cloned as the wanted type;
// initWithLayout then fails.
template <class T>
T* TableChair::adopt(Layout& layout, const char* name, bool visible) {
    T* original = child<T>(layout, name);
    if (!original)
        return nullptr;
    auto* copy = dynamic_cast<T*>(original->clone());
    if (!copy)
        return nullptr;
    copy->setVisible(visible);
    addChild(copy);
    return copy;
}

bool TableChair::initWithLayout(Layout* layout) {
    if (!layout)
        return false;
    setAnchor({0.5F, 0.5F});
    setContentSize(layout->contentSize());
    setPosition(layout->position());

    m_imgSite = adopt<ImageView>(*layout, "img_site", false);
    m_avatar = IconView::create(IconView::IconData{}, kFreeSeatPicture);
    if (!m_imgSite || !m_avatar)
        return false;
    m_avatar->setDefaultIconClipping(true);
    m_avatar->resetIcon(kFreeSeatPicture);
    m_avatar->setPosition(m_imgSite->position());
    m_avatar->setTouchEnabled(true);
    m_avatar->onClick([this] { onAvatarClick(); });
    addChild(m_avatar);
    m_txtSiteWord = adopt<Text>(*layout, "txt_site_word", true);
    m_imgScoreBg = adopt<ImageView>(*layout, "img_scorebg", false);
    m_txtScore = adopt<Text>(*layout, "txt_score", false);
    m_imgBet = adopt<ImageView>(*layout, "img_bet", false);
    m_txtBet = adopt<Text>(*layout, "txt_bet", false);
    m_txtName = adopt<Text>(*layout, "txt_name", true);
    m_imgBanker = adopt<ImageView>(*layout, "img_banker", false);
    m_imgOpt = adopt<ImageView>(*layout, "img_opt", false);
    m_txtOptWord = adopt<Text>(*layout, "txt_opt_word", false);
    m_imgPoker = adopt<ImageView>(*layout, "img_poker", false);
    m_imgPoker1 = adopt<ImageView>(*layout, "img_poker1", false);
    m_imgPoker2 = adopt<ImageView>(*layout, "img_poker2", false);
    m_imgWinScoreBg = adopt<ImageView>(*layout, "img_winscorebg", false);
    m_txtWinScore = adopt<Text>(*layout, "txt_winscore", true);
    m_imgInsureBg = adopt<ImageView>(*layout, "img_insure_bg", false);
    m_txtInsureState = adopt<Text>(*layout, "txt_insure_state", false);
    const bool complete = m_txtSiteWord && m_imgScoreBg && m_txtScore && m_imgBet && m_txtBet && m_txtName &&
                          m_imgBanker && m_imgOpt && m_txtOptWord && m_imgPoker && m_imgPoker1 && m_imgPoker2 &&
                          m_imgWinScoreBg && m_txtWinScore && m_imgInsureBg && m_txtInsureState;
    // Later calls use these pointers without a check, so one missing widget refuses the whole
    // chair.
    if (!complete)
        return false;

    m_txtSiteWord->setString(text("ChairNameSit"));
    m_txtName->setString("");
    m_txtWinScore->setString("");
    m_imgOpt->setZ(kMarkZ);
    m_txtOptWord->setZ(kMarkZ);
    m_txtOptWord->setString("");
    // The chip's resting place, kept apart because setBlind moves the chip to the stack and slides
    // it back here.
    m_betHome = m_imgBet->position();
    // The tag is the card's index in m_cards; onCardClick reads it to know which card was touched.
    m_imgPoker1->setTag(0);
    m_imgPoker2->setTag(1);
    m_imgPoker1->onClick([this] { onCardClick(m_imgPoker1); });
    m_imgPoker2->onClick([this] { onCardClick(m_imgPoker2); });
    updateViewOptType(OptType::None);
    return true;
}

void TableChair::updateChair(Layout* layout) {
    if (layout)
        resetPositionWithRoot(layout, m_mine);
}

// Moves the seat's parts to the places their namesakes have in the given layout; a name missing
// there leaves its part alone. The layout must not be null, which both callers check. The avatar
// and the site picture are not in the list and stay put.
void TableChair::resetPositionWithRoot(Layout* layout, bool mine) {
    const std::pair<const char*, Node*> parts[] = {
        {"img_scorebg", m_imgScoreBg},   {"txt_score", m_txtScore},        {"img_bet", m_imgBet},
        {"txt_bet", m_txtBet},           {"img_banker", m_imgBanker},      {"txt_name", m_txtName},
        {"img_opt", m_imgOpt},           {"txt_opt_word", m_txtOptWord},   {"img_poker", m_imgPoker},
        {"img_poker1", m_imgPoker1},     {"img_poker2", m_imgPoker2},      {"img_winscorebg", m_imgWinScoreBg},
        {"txt_winscore", m_txtWinScore}, {"img_insure_bg", m_imgInsureBg}, {"txt_insure_state", m_txtInsureState},
    };
    for (const auto& [name, part] : parts) {
        const Node* place = child<Node>(*layout, name);
        if (!place)
            continue;
        // A seat turned to the other side of the table takes that side's way of lining its labels up too.
        part->setPosition(place->position());
        part->setAnchor(place->anchor());
        const auto* model = dynamic_cast<const Text*>(place);
        if (auto* label = dynamic_cast<Text*>(part); label && model)
            label->setHorizontalAlignment(model->horizontalAlignment());
    }
    // Read after the loop, when the chip has its new place; otherwise the next blind would slide
    // to the old one.
    m_betHome = m_imgBet->position();
    // Must follow the loop, which has just set the anchor and alignment from the layout.
    if (mine) {
        m_txtName->setAnchor({0, 0.5F});
        m_txtName->setHorizontalAlignment(HorizontalAlignment::Left);
    } else {
        m_txtName->setAnchor({0.5F, 0.5F});
        m_txtName->setHorizontalAlignment(HorizontalAlignment::Centre);
    }
}

// A free seat asks to be taken only while the viewer has no seat; a seated player's picture
// reports the chair to the head callback. Clicks on a seat in SetUp, or on a free one once the
// viewer has a seat, do nothing.
void TableChair::onAvatarClick() {
    if (s_myChairState == 0 && m_seatState == Free) {
        if (m_sitCallback)
            m_sitCallback(m_chairNumber);
    } else if (m_seatState == Seated && m_headCallback) {
        m_headCallback(m_chairNumber);
    }
}

void TableChair::showName() {
    m_txtName->setString(
        Util::getStrWithWidthLimit(m_playerName, m_txtName->fontName(), m_txtName->fontSize(), kNameWidth));
}

void TableChair::sitDown(Layout* layout, GameDataBase* record, bool mine) {
    if (m_seatState == Seated)
        return;
    auto* sitDown = recordAs<GameSitDown>(record);
    if (!sitDown || !layout)
        return;
    if (m_seatState == Free)
        play("th_chairsit");
    m_seatState = Seated;
    m_playerId = sitDown->getPlayerID();
    m_playerName = sitDown->getPlayerName();
    m_playerGender = sitDown->getPlayerGender();
    m_mine = mine;
    m_bet = 0;
    m_cards[0] = m_cards[1] = 0;

    for (ImageView* card : {m_imgPoker1, m_imgPoker2}) {
        card->setVisible(false);
        // Drops share marks and highlight frames left on the card pictures by the previous player.
        card->removeAllChildren();
    }
    if (const Node* place = child<Node>(*layout, "img_poker1"))
        m_imgPoker1->setPosition(place->position());
    if (const Node* place = child<Node>(*layout, "img_poker2"))
        m_imgPoker2->setPosition(place->position());
    resetPositionWithRoot(layout, mine);

    if (mine) {
        s_myChairState = Seated;
        m_avatar->setTouchEnabled(false);
        // The viewer's name label stays empty because it later carries the name of their hand.
        m_txtName->setString("");
        m_imgPoker->setVisible(false);
        addTotalScoreValue(sitDown->getTogalScore(), false);
    } else {
        m_avatar->setTouchEnabled(true);
        showName();
        addTotalScoreValue(sitDown->getTogalScore(), false);
        m_imgPoker->setVisible(sitDown->getIsPlaying());
    }
    m_imgPoker1->setTouchEnabled(mine);
    m_imgPoker2->setTouchEnabled(mine);
    m_txtName->setVisible(true);
    m_avatar->updateIcon(IconView::IconData{.id = m_playerId});
    m_txtSiteWord->setVisible(false);
}

// Holds a seat for a player who has not sat down with chips: the chair gets an id and a picture
// but no name, stack or cards. sitDown can then complete it, without a second sound.
void TableChair::setUP(GameDataBase* record, bool mine) {
    if (m_seatState == SetUp)
        return;
    if (m_seatState == Free)
        play("th_chairsit");
    m_seatState = SetUp;
    auto* setUp = recordAs<GameSetUp>(record);
    if (!setUp)
        return;
    m_playerId = setUp->getPlayerID();
    m_mine = mine;
    if (mine)
        s_myChairState = SetUp;
    m_txtSiteWord->setVisible(false);
    m_avatar->updateIcon(IconView::IconData{.id = m_playerId});
    m_avatar->setTouchEnabled(false);
}

void TableChair::stand(int playerId) {
    if (playerId != m_playerId)
        return;
    m_playerId = -1;
    play("th_chairstand");
    hideOptTime();
    if (m_seatState == Free)
        return;

    m_txtSiteWord->setString(text("ChairNameSit"));
    m_txtSiteWord->setVisible(true);
    m_avatar->resetIcon(kFreeSeatPicture);
    m_avatar->setTouchEnabled(true);
    // The action bar may have hidden the viewer's picture; a free seat always shows its chair.
    m_avatar->setVisible(true);
    m_txtName->setString("");
    // The ground of a hand's name goes with it, lest an empty label stay on the free seat.
    m_txtName->removeAllChildren();
    if (m_seatState == SetUp) {
        addTotalScoreValue(0, false);
    } else {
        // A player who leaves takes every card with them: the back, the faces shown down and any still in flight.
        for (int index = 0; index < 2; ++index) {
            removeChildByName(formatText(kFlyingCard, index));
            removeChildByName(kFlipBacks[index]);
        }
        for (ImageView* card : {m_imgPoker, m_imgPoker1, m_imgPoker2}) {
            card->stopAllActions();
            card->setVisible(false);
        }
        m_imgWinScoreBg->setVisible(false);
        m_txtWinScore->setString("");
        hideOptTime();
        m_stack = 0;
        m_txtScore->setVisible(false);
        m_imgScoreBg->setVisible(false);
        updateViewOptType(OptType::None);
        // An empty seat can still hold the button; its mark then moves to the avatar's x and keeps
        // its own height.
        if (s_button == m_chairNumber)
            m_imgBanker->setPosition(m_avatar->position().x, m_imgBanker->position().y);
    }
    m_seatState = Free;
    if (m_mine) {
        s_myChairState = 0;
        m_mine = false;
    }
}

void TableChair::setSiteIco(bool show) {
    m_avatar->setVisible(show);
}

// Every change to the stack's text goes through here. With 500 on the seat, 200 gives 700 when
// added and 200 when not; a result below 0 becomes 0. It also brings back a label and ground that
// stand has hidden.
void TableChair::addTotalScoreValue(int value, bool add) {
    m_stack = std::max(add ? addChips(m_stack, value) : value, 0);
    if (!m_txtScore->isVisible()) {
        m_txtScore->setVisible(true);
        m_imgScoreBg->setVisible(true);
    }
    m_txtScore->setString(formatText("%d", m_stack));
}

void TableChair::resetTotalScore(int value) {
    if (m_seatState == Seated)
        addTotalScoreValue(value, false);
}

// Chips bought during a hand, folded or not, wait in m_pendingBuyIn and do not touch the stack.
// With a stack of 300, 200 bought in a hand leave 300 showing and 200 pending; outside a hand the
// stack becomes 500 at once.
void TableChair::setBuyScore(int amount) {
    if (m_seatState == Free)
        return;
    m_pendingBuyIn = addChips(m_pendingBuyIn, amount);
    if (m_inHand != NotInHand)
        return;
    m_stack = addChips(m_stack, m_pendingBuyIn);
    m_pendingBuyIn = 0;
    addTotalScoreValue(m_stack, false);
}

void TableChair::setGameStart(int stack, int /*inHand*/) {
    // Cards shown in the last hand would otherwise count as dead cards of a player who is not dealt into this one.
    m_cards[0] = m_cards[1] = 0;
    if (m_seatState != Seated)
        return;
    m_inHand = InHand;
    setCleanGameEnd();
    int total = addChips(m_stack, m_pendingBuyIn);
    m_pendingBuyIn = 0;
    // The server's figure wins. 300 on the seat and 200 pending make 500, but a reported 480 is
    // what counts; the pending chips are cleared either way so that they are not added later.
    if (total != stack)
        total = stack;
    addTotalScoreValue(total, false);
}

// Lets bought chips go straight to the stack again and takes down the mark and the ring. Cards,
// hand name and winnings stay in view until setCleanGameEnd.
void TableChair::setGameEnd() {
    if (m_seatState == Free)
        return;
    m_inHand = NotInHand;
    updateViewOptType(OptType::None);
    hideOptTime();
}

// Takes down the bet, cards, badge, winnings and action mark of a hand. The card values in m_cards
// survive, so getHandPoker still answers; setGameStart clears them itself.
void TableChair::setCleanGameEnd() {
    m_folded = false;
    m_bet = 0;
    m_imgBet->setVisible(false);
    m_txtBet->setVisible(false);
    m_imgPoker->setVisible(false);
    for (ImageView* card : {m_imgPoker1, m_imgPoker2}) {
        // Undoes the grey of a fold or showdown, and the next line a turn that stopped halfway.
        card->setTint(colors::kWhite);
        card->setRotationY(0);
        card->setVisible(false);
    }
    m_imgInsureBg->stopAllActions();
    m_imgInsureBg->setVisible(false);
    m_txtInsureState->setVisible(false);
    if (m_seatState != Seated) {
        m_txtName->setVisible(false);
    } else if (m_mine) {
        m_txtName->setString("");
    } else {
        m_txtName->setTextColor(colors::kWhite);
        showName();
        m_txtName->removeAllChildren();
    }
    m_imgWinScoreBg->setVisible(false);
    m_txtWinScore->setString("");
    updateViewOptType(OptType::None);
}

// The money moves at once and the chip follows: m_bet and the stack change before the slide ends,
// while the amount appears beside the chip on arrival.
void TableChair::setBlind(int amount, bool small) {
    play("th_chipbet");
    m_imgBet->stopAllActions();
    m_imgBet->setPosition(m_txtScore->position());
    m_imgBet->setVisible(true);
    m_imgBet->runAction(actions::sequence({actions::moveTo(kBlindSlide, m_betHome), actions::call([this, amount] {
                                               m_txtBet->setString(formatText("%d", amount));
                                               m_txtBet->setVisible(true);
                                           })}));
    m_bet = amount;
    // Subtracting in 64 bits cannot overflow, and a blind above the stack ends at 0: 30 less 50
    // shows 0.
    addTotalScoreValue(chipsOf(static_cast<std::int64_t>(m_stack) - amount), false);
    m_imgBet->setPicture(small ? kSmallBlindChip : kBigBlindChip);
    // Lets setToBalance know that the picture is a blind chip and must go back to the ordinary
    // one.
    m_imgBet->setTag(kBlindChipTag);
}

void TableChair::resetBlind(bool small) {
    if (m_seatState != Seated)
        return;
    m_imgBet->setPicture(small ? kSmallBlindChip : kBigBlindChip);
    m_imgBet->setTag(kBlindChipTag);
}

void TableChair::resetBet(int amount) {
    if (m_seatState != Seated || amount < 0)
        return;
    // A rebuilt table with no bet at this seat must not keep the bet drawn before the connection dropped.
    m_bet = amount;
    m_imgBet->setVisible(amount > 0);
    m_txtBet->setVisible(amount > 0);
    m_txtBet->setString(formatText("%d", amount));
}

// Hands the seat's bet to the caller and leaves 0 behind, so a second call gives 0. A free chair
// can still pay in: stand does not clear m_bet, so the bet of a player who left mid-round is
// collected.
int TableChair::setToBalance() {
    if (m_seatState == Free && m_bet == 0)
        return 0;
    // The mark's tag is the action type. FOLD and ALLIN stay up past the round because they hold
    // for the rest of the hand.
    const int mark = m_txtOptWord->tag();
    if (mark != static_cast<int>(OptType::Fold) && mark != static_cast<int>(OptType::AllIn))
        updateViewOptType(OptType::None);
    const int bet = m_bet;
    m_bet = 0;
    m_txtBet->setString("0");
    m_txtBet->setVisible(false);
    m_imgBet->setVisible(false);
    if (m_imgBet->tag() == kBlindChipTag) {
        m_imgBet->setPicture(kChipPicture);
        m_imgBet->setTag(0);
    }
    return bet;
}

// Flies a copy of the button mark from a world point to this seat and shows the real one on
// landing. Returns the 0.3 s that takes, or 0 with nothing changed when the seat is not Seated.
float TableChair::setButton(Vec2 worldPoint) {
    if (m_seatState != Seated)
        return 0;
    auto* flying = dynamic_cast<ImageView*>(m_imgBanker->clone());
    if (flying) {
        flying->setVisible(true);
        flying->setPosition(toLocal(worldPoint));
        addChild(flying, m_imgBanker->z());
        m_imgBanker->setVisible(false);
        flying->runAction(
            actions::sequence({actions::moveTo(kButtonFlight, m_imgBanker->position()),
                               actions::call([this] { m_imgBanker->setVisible(true); }), actions::removeSelf()}));
    } else {
        m_imgBanker->setVisible(true);
    }
    s_button = m_chairNumber;
    return kButtonFlight;
}

// Clears the button for all chairs but hides just this chair's mark, so it belongs on the chair
// that holds the button.
void TableChair::cancelButton() {
    s_button = -1;
    m_imgBanker->setVisible(false);
}

Vec2 TableChair::getButtonPosition() const {
    return toWorld(m_imgBanker->position());
}

Vec2 TableChair::getBetPosition(bool world) const {
    return world ? toWorld(m_txtBet->position()) : m_txtBet->position();
}

Vec2 TableChair::getScorePosition(bool world) const {
    return world ? toWorld(m_txtScore->position()) : m_txtScore->position();
}

// The static state outlives the chairs, so without this a new table would start with the last
// one's button and the viewer's old seat state.
void TableChair::resetGlobalData() {
    s_button = -1;
    s_myChairState = 0;
}

// Cards.

ImageView* TableChair::cardImage(int index) const {
    return index == 0 ? m_imgPoker1 : m_imgPoker2;
}

// A card that the server left out (a byte of 0) shows its back: there is no face to show.
void TableChair::showCardFace(ImageView* image, int card) {
    image->setPicture(isCard(card) ? cardPicture(card) : kCardBack);
    image->setRotationY(0);
    image->setVisible(true);
}

int TableChair::getHandPoker(int index) const {
    if (m_seatState != Seated || (index != 0 && index != 1))
        return 0;
    return m_cards[index];
}

bool TableChair::getIsMyHandPoker() const {
    return m_imgPoker1->isVisible();
}

// Deals one card as a flying back; call it for index 0 and then 1. The first back waits where it
// lands, and the arrival of the second removes both and shows the hand, so card 1 must land last.
void TableChair::setHandPoker(Vec2 worldFrom, int index, int value, float delay) {
    if (m_seatState != Seated || (index != 0 && index != 1))
        return;
    auto* back = make<ImageView>(kCardBack);
    back->setScale(kFlyingCardScale);
    back->setPosition(toLocal(worldFrom));
    addChild(back, kFlyingCardZ, formatText(kFlyingCard, index));
    const Vec2 target =
        m_mine ? Vec2{m_imgPoker1->position().x + kOwnDealOffset, m_imgPoker1->position().y} : m_imgPoker->position();
    // Stored before the flight ends, because the second card's landing draws both faces from
    // m_cards.
    m_cards[index] = value;
    back->runAction(actions::sequence({actions::delay(delay), actions::call([] { play("th_deal"); }),
                                       actions::moveTo(kDealSeconds, target), actions::call([this, index] {
                                           if (index != 1)
                                               return;
                                           removeChildByName(formatText(kFlyingCard, 0));
                                           removeChildByName(formatText(kFlyingCard, 1));
                                           if (m_mine) {
                                               for (int card = 0; card < 2; ++card) {
                                                   cardImage(card)->removeAllChildren();
                                                   showCardFace(cardImage(card), m_cards[card]);
                                               }
                                           } else {
                                               m_imgPoker->setVisible(true);
                                           }
                                       })}));
}

void TableChair::turnFaceIn(ImageView* image, float seconds) {
    image->setVisible(true);
    image->runAction(actions::orbitCamera(seconds, 90, -90));
}

// The single picture of the held cards gives way to two separate ones, so that one can turn while
// the other stays a back. An index other than 0 or 1 lays out the backs and turns nothing.
void TableChair::flipHandPoker(int index, int value, float delay) {
    m_imgPoker->setVisible(false);
    for (ImageView* card : {m_imgPoker1, m_imgPoker2}) {
        if (!card->isVisible()) {
            card->setPicture(kCardBack);
            card->setRotationY(0);
            card->setVisible(true);
        }
    }
    if (index != 0 && index != 1)
        return;
    ImageView* image = cardImage(index);
    m_cards[index] = value;
    image->stopAllActions();
    image->setPicture(isCard(value) ? cardPicture(value) : kCardBack);
    // Edge-on, the face cannot be seen; it stays so until the back above it has turned away.
    image->setRotationY(90);

    removeChildByName(kFlipBacks[index]);
    auto* back = make<ImageView>(kCardBack);
    back->setContentSize(image->contentSize());
    back->setScale(image->scaleX(), image->scaleY());
    back->setPosition(image->position());
    addChild(back, image->z() + 1, kFlipBacks[index]);
    const float faceIn = kFaceInSeconds[index];
    back->runAction(
        actions::sequence({actions::delay(delay + kFlipWait), actions::orbitCamera(kEdgeOnSeconds, 0, 90),
                           actions::hide(), actions::call([this, image, faceIn] { turnFaceIn(image, faceIn); }),
                           actions::delay(kFlipTail), actions::removeSelf()}));
}

// Returns the 1.2 s to wait, or 0 when nothing turns. A hidden back also gives 0: the hand was not
// dealt, was folded or is already turned up.
float TableChair::showHandPoker(int card0, int card1) {
    if (m_mine || m_seatState == Free || !m_imgPoker->isVisible() || m_folded)
        return 0;
    flipHandPoker(0, card0, 0);
    flipHandPoker(1, card1, 0);
    return kShowdownTurn;
}

void TableChair::shareHandPoker(int index, int value) {
    // The card comes from another player through the server; a byte that is no card has no face to show.
    if (!m_mine && (index == 0 || index == 1) && isCardByte(value))
        flipHandPoker(index, value, 0);
}

// The mark hung on the card is itself the record of the choice. A first touch adds it and reports
// the value, say (chair, 1, 61); a second removes it and reports -1. Once the hand is over, a
// share can no longer be taken back.
void TableChair::onCardClick(ImageView* card) {
    const int index = card->tag();
    if (index != 0 && index != 1)
        return;
    if (!card->childByName(kShareMarkName)) {
        auto* mark = make<ImageView>(kShareMark);
        mark->setPosition(kShareMarkPlace);
        card->addChild(mark, 0, kShareMarkName);
        if (m_shareCallback)
            m_shareCallback(m_chairNumber, index, m_cards[index]);
    } else if (m_inHand != NotInHand) {
        card->removeChildByName(kShareMarkName);
        if (m_shareCallback)
            m_shareCallback(m_chairNumber, index, -1);
    }
}

void TableChair::resetHandPoker(const int* cards) {
    if (m_seatState != Seated || !cards)
        return;
    for (int index = 0; index < 2; ++index) {
        m_cards[index] = cards[index];
        if (isCard(cards[index]))
            showCardFace(cardImage(index), cards[index]);
        else
            cardImage(index)->setVisible(false);
    }
}

// Sets another player's held cards without a deal, and removes backs still in flight, whose
// landing would show the cards after all.
void TableChair::setCardsDown(bool held) {
    if (m_seatState != Seated || m_mine)
        return;
    for (int index = 0; index < 2; ++index)
        removeChildByName(formatText(kFlyingCard, index));
    m_imgPoker->stopAllActions();
    m_imgPoker->setVisible(held);
}

// Names the best hand the viewer has so far and frames the own cards that belong to it. False
// leaves best untouched; on success its unused places are 0.
bool TableChair::setMyHandPatternsAtSendPoker(const int* board, int* best) {
    if (m_seatState != Seated || s_myChairState != Seated || !m_imgPoker1->isVisible() || !board || !best)
        return false;
    std::fill(best, best + GameDataBase::kBoardCount, 0);
    std::uint8_t cards[7] = {};
    int count = 0;
    for (int i = 0; i < GameDataBase::kBoardCount; ++i) {
        // Undealt places are skipped, not copied as 0: after three board cards the evaluator gets
        // those and the two own cards, five in all.
        if (board[i] >= 1 && board[i] <= kMaxBoardCard)
            cards[count++] = static_cast<std::uint8_t>(board[i]);
    }
    cards[count++] = static_cast<std::uint8_t>(m_cards[0]);
    cards[count++] = static_cast<std::uint8_t>(m_cards[1]);
    std::uint8_t out[GameDataBase::kBoardCount] = {};
    int outCount = 0;
    const int category = CGameLogic().GetMaxCardData(cards, count, out, outCount);
    outCount = std::clamp(outCount, 0, GameDataBase::kBoardCount);
    std::copy(out, out + outCount, best);

    // The best hand can change with each board card, so old frames go before new ones are set.
    m_imgPoker1->removeChildByName(kHighlightName);
    m_imgPoker2->removeChildByName(kHighlightName);
    for (int i = 0; i < outCount; ++i) {
        ImageView* card = nullptr;
        if (out[i] == m_cards[0])
            card = m_imgPoker1;
        else if (out[i] == m_cards[1])
            card = m_imgPoker2;
        if (card && !card->childByName(kHighlightName)) {
            auto* frame = make<ImageView>(kHighlight);
            frame->setContentSize(card->contentSize());
            frame->setPosition(card->contentSize().width / 2, card->contentSize().height / 2);
            card->addChild(frame, 0, kHighlightName);
        }
    }
    m_txtName->setString(TexasHoldemManager::getInstance()->getStrHandPatterns(category));
    return true;
}

void TableChair::showCategory(int category) {
    m_txtName->setTextColor(kInk);
    m_txtName->setString(TexasHoldemManager::getInstance()->getStrHandPatterns(category));
    m_txtName->removeAllChildren();
    auto* ground = make<ImageView>(kCategoryGround);
    ground->setNineSliced(true);
    ground->setInsets(Insets{16, 16, 16, 16});
    // Never narrower than the name of the hand, which would leave dark letters on the felt.
    const Size label = m_txtName->contentSize();
    // A label 70 wide gets the minimum of 100; one 120 wide gets 140.
    ground->setContentSize(
        {std::max(kCategoryGroundSize.width, label.width + kCategoryPadding), kCategoryGroundSize.height});
    ground->setPosition(label.width / 2, label.height / 2);
    m_txtName->addChild(ground, -1);
}

// Shows the seat's cards and the name of its hand, and returns how long to wait for the turn. A
// first card of 0 or less, a fold or a free seat ends it at once; a category below 1 stores the
// cards but shows nothing.
float TableChair::setGameEndPoker(const GameEndPoker& record) {
    if (m_seatState == Free || record.cards[0] <= 0 || m_folded)
        return 0;
    m_cards[0] = record.cards[0];
    m_cards[1] = record.cards[1];
    if (record.category < 1)
        return 0;
    if (m_mine) {
        showCardFace(m_imgPoker1, m_cards[0]);
        showCardFace(m_imgPoker2, m_cards[1]);
        m_txtName->setString(TexasHoldemManager::getInstance()->getStrHandPatterns(record.category));
        for (int index = 0; index < 2; ++index) {
            const bool inBest =
                std::find(std::begin(record.best), std::end(record.best), m_cards[index]) != std::end(record.best);
            cardImage(index)->setTint(inBest ? colors::kWhite : kGrey);
        }
        return 0;
    }
    float wait = 0;
    if (m_imgPoker->isVisible())
        wait = showHandPoker(m_cards[0], m_cards[1]);
    const int category = record.category;
    // The name waits until the cards have turned; cards shared earlier are face up already, so
    // there it comes at once.
    if (wait > 0)
        runAction(
            actions::sequence({actions::delay(wait), actions::call([this, category] { showCategory(category); })}));
    else
        showCategory(category);
    return wait;
}

// A win of 250 reads +250 in dark ink; 0 and -40 read as they are, in red. The stack is the given
// figure, not the old one plus the win.
void TableChair::setGameEndScore(int win, int stack) {
    if (m_seatState == Free)
        return;
    m_imgWinScoreBg->setVisible(true);
    m_txtWinScore->setVisible(true);
    if (win >= 1) {
        m_txtWinScore->setString(formatText("+%d", win));
        m_txtWinScore->setTextColor(kInk);
    } else {
        m_txtWinScore->setString(formatText("%d", win));
        m_txtWinScore->setTextColor(kLoss);
    }
    addTotalScoreValue(stack, false);
}

// Turn ring, actions and marks.

void TableChair::setWaitOpt(int total, int elapsed) {
    m_inHand = InHand;
    if (!m_turnRing) {
        auto* ring = make<ProgressRing>(kRingPicture);
        ring->setReversed(true);
        ring->setPercentage(100);
        ring->setTag(total);
        ring->setPosition(m_avatar->position());
        addChild(ring, kRingZ);
        m_turnRing = ring;
        m_clock.setRing(ring);
        m_clock.setSeconds(total);
        m_clock.onTick = [this](float percentage) {
            m_turnRing->setTint(getColor3BFromPercent(static_cast<int>(percentage)));
        };
        m_clock.onEmpty = [this] { hideOptTime(); };
    }
    const int percentage = TurnClock::remainingPercentage(total, elapsed);
    m_turnRing->setPercentage(static_cast<float>(percentage));
    m_turnRing->setTint(getColor3BFromPercent(percentage));
    showOptTime();
}

void TableChair::setPauseOpt(bool pause) {
    if (!pause) {
        showOptTime();
        return;
    }
    if (!m_turnRing)
        return;
    m_clock.stop();
    m_turnRing->setTint(getColor3BFromPercent(static_cast<int>(m_turnRing->percentage())));
}

void TableChair::showOptTime() {
    if (m_turnRing)
        m_clock.run();
}

void TableChair::hideOptTime() {
    // A chair that has had no turn has no ring, yet stand, setGameEnd and setOpt call this
    // regardless.
    if (m_turnRing)
        m_clock.empty();
}

// Plays out one action and returns the seconds until its chips land, 0 when none fly. The stack
// drops at once but m_bet grows only in arriveBet, so a setToBalance before the returned time
// misses these chips.
float TableChair::setOpt(GameOperate::GameOptType type, int amount, int stackAfter, Vec2 /*point*/) {
    hideOptTime();
    m_inHand = InHand;
    switch (type) {
        case OptType::Fold:
            play(kMarks[1].sound);
            // Keeps the cards out of the showdown; the Folded state on the next line still holds
            // back bought chips until the hand ends.
            m_folded = true;
            m_inHand = Folded;
            updateViewOptType(type);
            showFolded();
            return 0;
        case OptType::Check:
            play(kMarks[2].sound);
            updateViewOptType(type);
            return 0;
        case OptType::Call:
        case OptType::Raise:
        case OptType::AllIn:
            break;
        default:
            return 0;
    }
    play("th_chipbet");
    updateViewOptType(type);
    m_stack = chipsOf(static_cast<std::int64_t>(m_stack) - amount);
    // A call takes 0 as no figure reported and keeps its own sum: 500 less 200 stays 300. For a
    // raise or all-in 0 is a true stack, and only a negative figure is passed over.
    const bool reported = type == OptType::Call ? stackAfter > 0 : stackAfter >= 0;
    if (reported && stackAfter != m_stack)
        m_stack = stackAfter;
    addTotalScoreValue(m_stack, false);
    if (amount == 0)
        return 0;
    auto* chips = MoveChips::create(
        m_imgBet->position() - m_txtScore->position(), [this](int landed) { arriveBet(landed); }, amount);
    if (!chips)
        return 0;
    chips->setPosition(m_txtScore->position());
    addChild(chips, kFlightZ);
    // 0.7 s over an offset up to 150 points, 0.9 s beyond.
    return chips->move(0);
}

// Folded cards leave play: another player's back goes, the viewer's own cards turn grey until the clean-up.
void TableChair::showFolded() {
    if (m_mine) {
        m_imgPoker1->setTint(kGrey);
        m_imgPoker2->setTint(kGrey);
    } else {
        m_imgPoker->setVisible(false);
    }
}

void TableChair::arriveBet(int amount) {
    // Added, not set: a blind of 50 already there and 150 landing make 200.
    m_bet = addChips(m_bet, amount);
    m_imgBet->setVisible(true);
    m_txtBet->setString(formatText("%d", m_bet));
    m_txtBet->setVisible(true);
}

// A type outside 1 to 5 takes the mark down. The tag keeps the type, which setToBalance and
// resetOptTypeWithOptRaise read later.
void TableChair::updateViewOptType(GameOperate::GameOptType type) {
    const int kind = static_cast<int>(type);
    if (kind >= 1 && kind <= 5) {
        const Mark& mark = kMarks[kind];
        m_txtOptWord->setString(mark.text);
        m_txtOptWord->setTextColor(readableTextOn(mark.ground));
        m_imgOpt->setTint(mark.ground);
        m_txtOptWord->setTag(kind);
        m_txtOptWord->setVisible(true);
        m_imgOpt->setVisible(true);
        return;
    }
    m_txtOptWord->setString("");
    m_txtOptWord->setTag(0);
    m_txtOptWord->setVisible(false);
    m_imgOpt->setTint(colors::kWhite);
    m_imgOpt->setVisible(false);
}

void TableChair::resetOptType(GameOperate::GameOptType type) {
    if (m_seatState == Seated)
        updateViewOptType(type);
}

void TableChair::resetOptTypeWithOptRaise() {
    if (m_seatState != Seated)
        return;
    const int mark = m_txtOptWord->tag();
    if (mark != static_cast<int>(OptType::Fold) && mark != static_cast<int>(OptType::AllIn))
        updateViewOptType(OptType::None);
}

void TableChair::showExpression(int id, Vec2 worldPoint) {
    auto* picture = make<ImageView>(GameExpression::getInstance()->getExpressIcoUrl(id));
    float seconds = kExpressionSeconds;
    if (m_mine) {
        // The expression button sits in a corner of the screen; the picture comes up over it, whole.
        picture->setPosition(toLocal(keptOnScreen(worldPoint, picture->contentSize())));
        seconds = kOwnExpressionSeconds;
    } else {
        picture->setScale(kExpressionScale);
        picture->setPosition(m_avatar->position());
    }
    addChild(picture, kExpressionZ);
    picture->runAction(actions::sequence({actions::delay(seconds), actions::removeSelf()}));
}

// Pulses the site picture once for each second of the clip, and at least once: 3 seconds give one
// swell, then two shrink-and-swell pairs and a last shrink.
void TableChair::showSoundRecord(int seconds, const std::string& file) {
    m_lastSound = file;
    m_lastSoundSeconds = seconds;
    constexpr float kSwell = 0.7F;
    constexpr float kFade = 0.3F;
    constexpr float kLarge = 1.5F;
    constexpr std::uint8_t kFaint = 50;
    constexpr std::uint8_t kHalf = 125;
    const auto grow = [&] {
        return actions::spawn({actions::scaleTo(kSwell, kLarge), actions::fadeTo(kFade, kFaint)});
    };
    const auto shrink = [&] { return actions::spawn({actions::scaleTo(kSwell, 1), actions::fadeTo(kFade, kHalf)}); };
    ImageView* ring = m_imgSite;
    TimedAction* pulse =
        actions::sequence({actions::call([ring] { ring->setOpacity(kHalf); }), actions::show(), grow()});
    if (seconds > 1)
        pulse = actions::sequence({pulse, actions::repeat(actions::sequence({shrink(), grow()}), seconds - 1)});
    ring->runAction(
        actions::sequence({pulse, shrink(), actions::hide(), actions::call([ring] { ring->setOpacity(kHalf); })}));
}

void TableChair::showInsureState(InsureStateData state) {
    if (m_seatState != Seated)
        return;
    // The count-down runs on the ground; left running, its next step would write over the new
    // text.
    m_imgInsureBg->stopAllActions();
    if (state.kind == InsureStateData::Hidden) {
        m_imgInsureBg->setVisible(false);
        m_txtInsureState->setVisible(false);
        return;
    }
    // kind is a plain int, so it is checked before it indexes kBadges.
    if (state.kind < InsureStateData::Deciding || state.kind > InsureStateData::PaidOut)
        return;
    const Badge& badge = kBadges[state.kind];
    m_imgInsureBg->setTint(badge.ground);
    m_imgInsureBg->setVisible(true);
    m_txtInsureState->setTextColor(readableTextOn(badge.ground));
    m_txtInsureState->setVisible(true);
    switch (state.kind) {
        case InsureStateData::Deciding: {
            m_txtInsureState->setTag(state.waitSeconds);
            const std::string format = text(badge.key);
            Text* label = m_txtInsureState;
            // The tag holds the seconds left. A wait of 2 writes 2, 1 and 0 over three steps.
            auto* step = actions::call([label, format] {
                label->setString(formatText(format, label->tag()));
                label->setTag(label->tag() - 1);
            });
            // Each second shown once, from the wait down to 0; a wait as long as an int holds shows as long.
            if (const int steps = chipsOf(static_cast<std::int64_t>(state.waitSeconds) + 1); steps > 0)
                m_imgInsureBg->runAction(actions::repeat(actions::sequence({step, actions::delay(1.0F)}), steps));
            break;
        }
        case InsureStateData::NotBought:
            m_txtInsureState->setString(text(badge.key));
            break;
        case InsureStateData::Bought:
            m_txtInsureState->setString(formatText(text(badge.key), state.buyScore));
            break;
        default:
            m_txtInsureState->setString(formatText(text(badge.key), state.winScore));
            break;
    }
}

}  // namespace zavolo
