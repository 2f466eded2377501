/*
 * Builds one entry of a chat list from a message. The message's type picks a builder, which
 * creates the bubble or centred pill and sets the entry's height; a time label is then stacked on
 * top of that height. Text, voice and game entries share one routine for avatar, sender name and
 * bubble, and the three game cards share a second one for their rows. Entries that react to a tap
 * get a button laid over the bubble: a game-start card enters its game, a voice clip plays and is
 * marked as played in the local store. The time of the last entry built is shared by all entries,
 * so the order of creation decides which of them carry a label.
 */
#include "hall/ui/chat/UIChatItem.h"

#include <algorithm>

#include "core/ExpressionPackage.h"
#include "core/Languages.h"
#include "core/util/Format.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "hall/data/message/ChatMsgGameCard.h"
#include "hall/data/message/ChatMsgGameRecode.h"
#include "hall/data/message/ChatMsgGameStart.h"
#include "hall/data/message/ChatMsgSound.h"
#include "hall/data/message/MsgDataManager.h"
#include "net/pictures/IconView.h"
#include "platform/QzSoundRecord.h"
#include "protocol/TexasHoldemConfig.h"
#include "protocol/table/GameFactory.h"

namespace zavolo {
namespace {

// The chat's typeface, asked for by its Chinese name in GBK bytes; without it the house fonts stand in.
constexpr const char* kChatFont = "\xCE\xA2\xC8\xED\xD1\xC5\xBA\xDA";

constexpr const char* kFriendBubble = "res/ui/chatroom/chatroom_friend_msg@2x.png";
constexpr const char* kFriendBubblePressed = "res/ui/chatroom/chatroom_friend_msg_pressed@2x.png";
constexpr const char* kMyBubble = "res/ui/chatroom/chatroom_my_msg@2x.png";
constexpr const char* kMyBubblePressed = "res/ui/chatroom/chatroom_my_msg_pressed@2x.png";
constexpr const char* kTimeLabelGround = "res/ui/chatroom/chatroom_time_label_bg@2x.png";
constexpr const char* kGameStartIcon = "res/ui/chatroom/chatroom_game_mesasge_icon@2x.png";
constexpr const char* kGameRecordIcon = "res/ui/chatroom/chatroom_bill_mesasge_icon@2x.png";
constexpr const char* kGameCardIcon = "res/ui/chatroom/chatroom_paipu_mesasge_icon@2x.png";
constexpr const char* kChipIcon = "res/ui/chatroom/chatroom_msg_chip_icon@2x.png";
constexpr const char* kClockIcon = "res/ui/chatroom/chatroom_msg_time_icon@2x.png";
// The felt that the three game cards are printed on, inside the bubble.
constexpr const char* kCardFace = "res/ui/chatroom/chatroom_card_face@2x.png";
// initCard gives the felt this name and initGameStartItem looks it up again, to tint it during a
// press.
constexpr const char* kCardFaceName = "img_card_face";
constexpr Color kPressedFaceTint = Color::rgb(200, 200, 200);
constexpr const char* kFriendSpeaker = "res/ui/chatroom/sound_friend_three@2x.png";
constexpr const char* kMySpeaker = "res/ui/chatroom/sound_me_three@2x.png";
constexpr const char* kUnplayedMark = "res/ui/main/notice_newcount_bg@2x.png";

// The bubble pictures keep their corners, and the tail by the avatar, when they stretch.
const Insets kBubbleInsets{40, 50, 40, 30};
const Insets kPillInsets{20, 20, 20, 20};
const Insets kCardFaceInsets{16, 16, 16, 16};

constexpr float kMargin = 15;
// A label needs a gap of more than this many minutes between two entries built one after the
// other.
constexpr double kLabelGapMinutes = 5;

constexpr Color kNameColor = Color::rgb(83, 83, 83);
constexpr Color kFriendTextColor = Color::rgb(49, 49, 49);
constexpr Color kFriendCardColor = Color::rgb(166, 166, 166);
constexpr Color kGameTypeColor = Color::rgb(241, 200, 37);
constexpr Color kSoundLengthColor = Color::rgb(160, 160, 160);

// Text: the room the avatars, names and bubble edges leave, and the bubble's padding around the text.
constexpr float kTextReserve = 326;
// The total for both sides, not for each: the text is centred, so 38 points remain on either side
// of it. Voice bubbles add the same amount to their inner width.
constexpr float kBubblePadding = 76;
constexpr float kTextSize = 30;
constexpr float kExpressionSize = 44;

constexpr Size kCardSize{500, 230};
constexpr float kCardInset = 12;
constexpr float kCardEdge = 38;
constexpr float kCardCornerOffset = 30;
// Room between a row's icon and its text.
constexpr float kIconGap = 8;

// A voice bubble grows with the clip, ten points a second, up to the length of an eight-second clip.
constexpr int kSoundPointsPerSecond = 10;
constexpr int kSoundBaseWidth = 42;
constexpr int kSoundMaxWidth = 120;
// The first whole second at which the width reaches its limit: (120 - 42) / 10 is 7 in whole
// numbers, and 7 seconds give just 112, hence the added one.
constexpr int kSoundLongestSecond = (kSoundMaxWidth - kSoundBaseWidth) / kSoundPointsPerSecond + 1;
constexpr float kSoundHeight = 106;
constexpr float kSpeakerEdge = 38;
constexpr float kMarkEdge = 32;

// The game-start card's tap filter: a touch that moved on its way scrolled the list rather than tapped the card.
constexpr int kCleanTap = 1;
// Kept in the button's tag, so the touch handler and the click handler share it without a further
// field.
constexpr int kMovedTouch = 0;

Text* chatLabel(const std::string& content, float size, Color color) {
    Text* label = Text::create(content, kChatFont, size);
    label->setTextColor(color);
    label->setHorizontalAlignment(HorizontalAlignment::Left);
    label->setVerticalAlignment(VerticalAlignment::Top);
    return label;
}

// A stretchable ground for a line of text. Callers pass a size that already holds their padding
// around the text.
ImageView* pill(const char* picture, Size size) {
    auto* ground = make<ImageView>(picture);
    ground->setNineSliced(true);
    ground->setInsets(kPillInsets);
    ground->setContentSize(size);
    return ground;
}

// The text pieces and expression pictures of a message: a word in square brackets that names an expression becomes
// its picture, and anything else stays as it was written, brackets and all.
std::vector<RichElement> textWithExpressions(const std::string& content, const TextStyle& style) {
    std::vector<RichElement> elements;
    // Skips empty pieces, so two expressions side by side, or one at the very start, put no empty
    // text between or before the pictures.
    const auto appendText = [&](std::size_t from, std::size_t to) {
        if (to > from)
            elements.push_back(RichElement::makeText(std::string_view(content).substr(from, to - from), style));
    };
    // `start` is the first character not yet emitted, `search` the place to look for the next
    // bracket. They part when a bracketed word is no expression: in "a[b][c]" with just "c" known,
    // `search` moves to 2 while `start` stays 0, so "a[b]" comes out as one piece before the
    // picture.
    std::size_t start = 0;
    std::size_t search = 0;
    for (;;) {
        const std::size_t open = content.find('[', search);
        // With no opening bracket left, npos is passed on as it is; npos + 1 would wrap to 0 and
        // find a closing bracket anywhere in the text.
        const std::size_t close = open == std::string::npos ? open : content.find(']', open + 1);
        if (close == std::string::npos) {
            // No complete pair remains, so the rest is plain text. Empty content ends here with no
            // elements at all.
            appendText(start, content.size());
            return elements;
        }
        const std::string icon =
            ExpressionPackage::getInstance()->getExpressIcoUrl(content.substr(open + 1, close - open - 1));
        if (icon.empty()) {
            // Goes on just behind the opening bracket, not behind the closing one, so an
            // expression nested after a stray bracket is still found: "[[c]" is tried first as
            // "[c" and then as "c". `search` grows on every pass, which ends the loop.
            search = open + 1;
            continue;
        }
        appendText(start, open);
        elements.push_back(RichElement::makeImage(icon, {kExpressionSize, kExpressionSize}));
        start = search = close + 1;
    }
}

// How wide the inside of a voice bubble is: a clip of any length a peer may claim stays between 0 and 8 seconds here.
float soundInnerWidth(int seconds) {
    // Clamped before the multiplication, so a huge length cannot overflow and a negative one
    // cannot shrink the bubble. 0 seconds give 42, 3 give 72, 7 give 112; 8 would give 122 and is
    // cut to 120.
    const int counted = std::clamp(seconds, 0, kSoundLongestSecond);
    return static_cast<float>(std::min(kSoundPointsPerSecond * counted + kSoundBaseWidth, kSoundMaxWidth));
}

}  // namespace

// The time of the entry built last, whichever list it went into. The early start date makes a
// first message from any later day get its label.
DateTime UIChatItem::s_showChatMsgTime = DateTime(2016, 1, 1);

// The smart pointer holds the entry until it is complete, so a null message or a failed init
// releases it and returns null. On success the autorelease pool takes over, and the caller must
// add the entry to a parent to keep it.
UIChatItem* UIChatItem::create(ChatMsgData* msg, ChatMsgData::ChatMsgFrom from, float width) {
    RefPtr<UIChatItem> item = makeRef<UIChatItem>();
    if (!msg || !item->initWithChatMsg(msg, from, width))
        return nullptr;
    item->autorelease();
    return item.leak();
}

UIChatItem* UIChatItem::create(ChatMsgData* msg, ChatMsgData::ChatMsgFrom from) {
    return create(msg, from, director().visibleSize().width);
}

// Call it before building a list anew; otherwise its first entry is measured against the last one
// built before and may lose its label.
void UIChatItem::resetTime() {
    s_showChatMsgTime = DateTime(2016, 1, 1);
}

// The order matters: the builders read the width and the sender's side, so both are set before the
// switch, and the time label comes last because it adds to the height the builder left.
bool UIChatItem::initWithChatMsg(ChatMsgData* msg, ChatMsgData::ChatMsgFrom from, float width) {
    if (!Layout::init())
        return false;
    setAnchor({0, 0});
    m_fromType = from;
    // The entry keeps the two keys rather than the message, so a later tap can find the stored
    // record without needing the message object.
    m_dataKey = msg->getDataKey();
    m_fileKey = msg->getLocalFileKey(from);
    m_width = width;
    m_isMine = msg->isMyChatMsg();
    // Height starts at zero and stays so for a type without a builder, or when a builder finds the
    // message is not of the class its type announces.
    setContentSize({m_width, 0});

    switch (msg->getChatMsgType()) {
        case ChatMsgData::TypeText:
            initTextItem(msg);
            break;
        case ChatMsgData::TypeTitle:
            initTitleItem(msg);
            break;
        case ChatMsgData::TypeGameStart:
            initGameStartItem(msg);
            break;
        case ChatMsgData::TypeGameRecode:
            initGameRecodeItem(msg);
            break;
        case ChatMsgData::TypeGameCard:
            initGameCardItem(msg);
            break;
        case ChatMsgData::TypeSound:
            initSoundItem(msg);
            break;
        default:
            // Table expressions belong to the table; here they take no room.
            break;
    }

    // Ordered by creation: a page of history put above is compared with the entry made just before it.
    DateTime labelAfter = s_showChatMsgTime;
    // Works on a copy, so the shared time is untouched by the addition. After an entry at 12:00,
    // one at 12:05 gets no label and one at 12:06 does; an entry older than the previous one gets
    // none.
    if (labelAfter.AddMinutes(kLabelGapMinutes).CompareTo(msg->getTime()) < 0)
        initTime(msg->getTime());
    // Moves on even when no label was shown, so the gap is between neighbours: messages four
    // minutes apart run on without another label, however long the conversation lasts.
    s_showChatMsgTime = msg->getTime();
    return true;
}

// Grows the entry upwards. The builder's children are placed from the bottom edge, so they need no
// move: at height 121 with a pill 50 high, the entry becomes 186 and the pill fills 121 to 171,
// with the margin above it.
void UIChatItem::initTime(DateTime time) {
    Text* label = chatLabel(time.ToCustomString(), 26, colors::kWhite);
    const Size labelSize = label->contentSize();
    ImageView* ground = pill(kTimeLabelGround, {labelSize.width + 20, labelSize.height + 10});
    label->setAnchor({0.5F, 0.5F});
    label->setPosition(ground->contentSize().width / 2, ground->contentSize().height / 2);
    ground->addChild(label);

    const float height = contentSize().height + ground->contentSize().height + kMargin;
    setContentSize({m_width, height});
    ground->setAnchor({0.5F, 1});
    ground->setPosition(m_width / 2, height - kMargin);
    addChild(ground);
}

// Sets the entry's full size from the bubble's, and places the children from the bottom edge. It
// replaces whatever size the entry had, so it must run before initTime. The returned bubble is
// where callers add their content, in the bubble's own coordinates.
ImageView* UIChatItem::initBaseItem(ChatMsgData* msg, Size size) {
    IconView* avatar = IconView::create({.id = msg->getSenderID(), .type = IconTypeUser, .path = ""});
    // Without an avatar the face counts as 0 by 0, and the bubble moves out to two margins from
    // the edge.
    const Size face = avatar ? avatar->contentSize() : Size{};

    auto* bubble = make<ImageView>(isMine() ? kMyBubble : kFriendBubble);
    bubble->setNineSliced(true);
    bubble->setInsets(kBubbleInsets);
    bubble->setContentSize(size);
    // Lets a builder find the bubble again after initCard, which does not return it.
    bubble->setTag(kBubbleTag);

    float height = 0;
    if (!isMine()) {
        Text* name = chatLabel(msg->getSenderName(), 26, kNameColor);
        const float nameHeight = name->contentSize().height;
        // From the bottom: margin, bubble, name, margin. A bubble 106 high and a name 30 high give
        // 166; the bubble fills 15 to 121 and the name 121 to 151.
        height = nameHeight + kMargin + size.height + kMargin;
        name->setAnchor({0, 0.5F});
        name->setPosition(face.width + 2 * kMargin, height - kMargin - nameHeight / 2);
        addChild(name);
        if (avatar)
            avatar->setPosition(face.width / 2 + kMargin, height - kMargin - face.height / 2);
        bubble->setAnchor({0, 0.5F});
        bubble->setPosition(face.width + 2 * kMargin, size.height / 2 + kMargin);
    } else {
        // One's own messages carry no name: 15 points stay below the bubble and 20 above it.
        height = size.height + 35;
        if (avatar)
            avatar->setPosition(m_width - kMargin - face.width / 2, height - kMargin - face.height / 2);
        // Anchored at its right end beside the avatar, so a wider bubble grows to the left.
        bubble->setAnchor({1, 0.5F});
        bubble->setPosition(m_width - 2 * kMargin - face.width, size.height / 2 + kMargin);
    }
    setContentSize({m_width, height});
    if (avatar)
        addChild(avatar);
    addChild(bubble);
    return bubble;
}

void UIChatItem::initTextItem(ChatMsgData* msg) {
    // A box 750 wide leaves 424 for the text; one narrower than the reserve gets zero rather than
    // a negative width.
    const float wrapWidth = std::max(0.0F, m_width - kTextReserve);
    const TextStyle style{.font = kChatFont, .size = kTextSize, .color = isMine() ? colors::kWhite : kFriendTextColor};
    auto* block = make<RichText>();
    for (RichElement& element : textWithExpressions(msg->getContent(), style))
        block->pushBack(std::move(element));
    // Measured unwrapped first and wrapped just when too wide, so a short message keeps a bubble
    // that fits it closely.
    if (block->contentSize().width > wrapWidth)
        block->setWrapWidth(wrapWidth);

    // Read after the wrapping, which changes the height as well. A block of 424 by 80 gets a
    // bubble of 500 by 156.
    const Size blockSize = block->contentSize();
    ImageView* bubble = initBaseItem(msg, {blockSize.width + kBubblePadding, blockSize.height + kBubblePadding});
    block->setAnchor({0.5F, 0.5F});
    block->setPosition(bubble->contentSize().width / 2, bubble->contentSize().height / 2);
    bubble->addChild(block);
}

// A notice without avatar, name or bubble, centred on a pill of its own.
void UIChatItem::initTitleItem(ChatMsgData* msg) {
    Text* label = chatLabel(msg->getContent(), 28, colors::kWhite);
    const float widest = m_width - 60;
    if (label->contentSize().width > widest) {
        // Two steps: fixing the width with no height lets the text wrap, and the height it then
        // reports becomes the label's. The pill below is sized from that result.
        label->setContentSize({widest, 0});
        label->setContentSize({widest, label->textSize().height});
    }
    const Size labelSize = label->contentSize();
    ImageView* ground = pill(kTimeLabelGround, {labelSize.width + 30, labelSize.height + 20});
    label->setAnchor({0.5F, 0.5F});
    label->setPosition(ground->contentSize().width / 2, ground->contentSize().height / 2);
    ground->addChild(label);

    const float height = ground->contentSize().height + 2 * kMargin;
    setContentSize({m_width, height});
    ground->setAnchor({0.5F, 0.5F});
    ground->setPosition(m_width / 2, height / 2);
    addChild(ground);
}

void UIChatItem::initGameStartItem(ChatMsgData* msg) {
    auto* start = dynamic_cast<ChatMsgGameStart*>(msg);
    if (!start)
        return;
    // Held by the entry because the tap comes long after this method has returned, when the
    // message may be gone.
    m_config = RefPtr<GameConfig>(new TexasHoldemConfig(start->getGameConfig()));
    auto* config = static_cast<TexasHoldemConfig*>(m_config.get());
    initCard(msg, kGameStartIcon,
             {.chips = formatText("%d/%d", config->getSmallBlind(), config->getBigBlind()),
              .time = formatText("%d", config->getGameTime()) + text("WordMinute"),
              .type = config->getGameTypeName(),
              .name = config->getGameName()});

    ImageView* bubble = dynamic_cast<ImageView*>(childByTag(kBubbleTag));
    Button* cover = coverBubble(bubble);
    Node* face = bubble->childByName(kCardFaceName);
    cover->setTag(kCleanTap);
    // A move marks the touch as scrolling, and a cancelled touch clears the mark so that the next
    // one starts clean. The tint follows the button's highlight in every phase, so it also goes
    // back when the press ends.
    cover->onTouch([cover, face](TouchPhase phase) {
        if (phase == TouchPhase::Moved)
            cover->setTag(kMovedTouch);
        else if (phase == TouchPhase::Cancelled)
            cover->setTag(kCleanTap);
        // The felt covers most of the button, so it shows the press too.
        face->setTint(cover->isHighlighted() ? kPressedFaceTint : colors::kWhite);
    });
    cover->onClick([this, cover] { enterAnnouncedGame(cover); });
}

// Reads the mark before resetting it: a click whose touch had moved is dropped once, and the next
// still tap enters the game.
void UIChatItem::enterAnnouncedGame(Button* cover) {
    const bool clean = cover->tag() == kCleanTap;
    cover->setTag(kCleanTap);
    if (clean && m_config)
        GameFactory::getInstance()->enterGame(m_config.get());
}

void UIChatItem::initGameRecodeItem(ChatMsgData* msg) {
    auto* record = dynamic_cast<ChatMsgGameRecode*>(msg);
    if (!record)
        return;
    // Decided when the entry is built; a card already on screen does not change when its game
    // closes later.
    const bool ended = record->getCloseTime().CompareTo(DateTime::Now()) < 0;
    initCard(msg, kGameRecordIcon,
             {.chips = "1/2",
              .time = ended ? text("GameIsEnd") : msg->getTime().ToString("%m/%d %H:%M"),
              .type = record->getGameTypeName(),
              .name = record->getGameName()});
}

void UIChatItem::initGameCardItem(ChatMsgData* msg) {
    auto* card = dynamic_cast<ChatMsgGameCard*>(msg);
    if (!card)
        return;
    // Twice a peer's small blind may not fit an int.
    const long long smallBlind = card->getSmallBlindScore();
    // The second row, beside the clock icon, holds the score won here rather than a time. A small
    // blind of 2,000,000,000 shows 4,000,000,000 as its double, which an int could not hold.
    initCard(msg, kGameCardIcon,
             {.chips = formatText("%lld/%lld", smallBlind, 2 * smallBlind),
              .time = formatText("%d", card->getWinScore()),
              .type = card->getGameTypeName(),
              .name = card->getGameName()});
}

// The rows of a game card from the bottom up: chips, time, game type and name, at the left of the felt.
void UIChatItem::initCard(ChatMsgData* msg, const char* cornerIcon, const CardRows& rows) {
    ImageView* bubble = initBaseItem(msg, kCardSize);
    const Color side = isMine() ? colors::kWhite : kFriendCardColor;

    auto* face = make<ImageView>(kCardFace);
    face->setNineSliced(true);
    face->setInsets(kCardFaceInsets);
    // The felt is 462 by 206. The 14 points taken off the width make room for the bubble's tail,
    // and the shift of 7 puts that room on the avatar's side: one's own felt spans 12 to 474 of
    // 500, another's 26 to 488.
    face->setContentSize({kCardSize.width - 2 * kCardInset - 14, kCardSize.height - 2 * kCardInset});
    face->setName(kCardFaceName);
    face->setPosition(kCardSize.width / 2 + (isMine() ? -7.0F : 7.0F), kCardSize.height / 2);
    // Drawing order inside the bubble: a tap button at 0, the felt at 1, icons and rows at 2. The
    // button would otherwise hide the card's text.
    bubble->addChild(face, 1);

    auto* corner = make<ImageView>(cornerIcon);
    corner->setTint(side);
    corner->setAnchor({1, 0});
    corner->setPosition(kCardSize.width - kCardCornerOffset, kCardCornerOffset);
    bubble->addChild(corner, 2);

    Text* chips = chatLabel(rows.chips, 30, side);
    Text* time = chatLabel(rows.time, 30, side);
    Text* type = chatLabel(rows.type, 30, kGameTypeColor);
    Text* name = chatLabel(rows.name, 30, side);
    const float h1 = chips->contentSize().height;
    const float h2 = time->contentSize().height;
    const float h3 = type->contentSize().height;
    const float h4 = name->contentSize().height;

    auto* chipIcon = make<ImageView>(kChipIcon);
    auto* clockIcon = make<ImageView>(kClockIcon);
    const float iconWidth = chipIcon->contentSize().width;
    // Each row is placed by its centre, starting from the lowest. With labels 30 high the chips
    // sit at 53, the time at 93, the type at 133 and the name at 173. Taller text pushes the rows
    // above it further up.
    const float chipRow = kCardEdge + h1 / 2;
    const float timeRow = chipRow + 25 + h2 / 2;
    chipIcon->setPosition(kCardEdge + iconWidth / 2, chipRow);
    clockIcon->setPosition(kCardEdge + clockIcon->contentSize().width / 2, timeRow);
    for (ImageView* icon : {chipIcon, clockIcon}) {
        icon->setTint(side);
        bubble->addChild(icon, 2);
    }

    const auto placeRow = [&](Text* label, float x, float y) {
        label->setAnchor({0, 0.5F});
        label->setPosition(x, y);
        bubble->addChild(label, 2);
    };
    // Both rows with an icon use the chip icon's width, so their texts start at the same x.
    placeRow(chips, kCardEdge + iconWidth + kIconGap, chipRow);
    placeRow(time, kCardEdge + iconWidth + kIconGap, timeRow);
    placeRow(type, kCardEdge, chipRow + 50 + h2 / 2 + h3 / 2);
    placeRow(name, kCardEdge, chipRow + 75 + h2 / 2 + h3 / 2 + h4 / 2);
}

void UIChatItem::initSoundItem(ChatMsgData* msg) {
    auto* sound = dynamic_cast<ChatMsgSound*>(msg);
    if (!sound)
        return;
    // A clip of 3 seconds gets 72 + 76 = 148 points of width.
    const Size size{soundInnerWidth(sound->getSoundLength()) + kBubblePadding, kSoundHeight};
    ImageView* bubble = initBaseItem(msg, size);

    // Shows the length itself, not the one capped for the width: a clip of 60 seconds reads 60 on
    // a bubble as wide as that of 8. A negative length reads 0.
    Text* length = chatLabel(formatText("%d\"", std::max(0, sound->getSoundLength())), 25, kSoundLengthColor);
    length->setAnchor({0.5F, 0.5F});
    length->setName("txt_sound_length");
    // The length stands outside the bubble, on the side away from the avatar: left of one's own,
    // right of another's. Its anchor is the middle, so half its width is added outwards to keep
    // the gap at 10 points.
    const float outerEnd = isMine() ? -10.0F : size.width + 10;
    length->setPosition(outerEnd + (isMine() ? -1.0F : 1.0F) * length->contentSize().width / 2, size.height / 2);
    bubble->addChild(length, 2);

    auto* speaker = make<ImageView>(isMine() ? kMySpeaker : kFriendSpeaker);
    speaker->setAnchor({isMine() ? 1.0F : 0.0F, 0.5F});
    speaker->setPosition(isMine() ? size.width - kSpeakerEdge : kSpeakerEdge, size.height / 2);
    bubble->addChild(speaker, 2);

    Button* cover = coverBubble(bubble);
    if (!sound->getIsPlay()) {
        auto* mark = make<ImageView>(kUnplayedMark);
        mark->setName(kUnplayedMarkName);
        mark->setScale(0.5F);
        mark->setPosition(isMine() ? kMarkEdge : size.width - kMarkEdge, size.height / 2);
        // Added to the button, since playSound removes it from there by name.
        cover->addChild(mark);
    }
    const std::string clipPath = UserData::getInstance()->getLocalChatMsgDataFolder() + sound->getLocalSoundFileKey();
    // The path is captured by value, so the tap does not depend on the message still being there.
    cover->onClick([this, cover, clipPath] { playSound(cover, clipPath); });
}

void UIChatItem::playSound(Button* cover, const std::string& clipPath) {
    QzSoundRecord* recorder = QzSoundRecord::getInstance();
    // Stops a clip still playing before the new one starts, so tapping bubble after bubble does
    // not leave two running.
    recorder->stopPlay();
    recorder->playRecord(clipPath);
    updateIsPlaySound(m_fileKey, m_dataKey);
    cover->removeChildByName(kUnplayedMarkName);
}

// Reads the record back from the store, sets its played flag and saves it under the same file key,
// so the mark stays away when the entry is built again. A missing record is left missing.
void UIChatItem::updateIsPlaySound(const std::string& fileKey, const std::string& dataKey) {
    const std::string stored = MsgDataManager::getInstance()->getStringDataFromLocal(fileKey, dataKey);
    if (stored.empty())
        return;
    auto* sound = make<ChatMsgSound>(stored);
    // Playing a clip again costs no second write.
    if (sound->getIsPlay())
        return;
    sound->setIsPlay(true);
    MsgDataManager::getInstance()->saveChatMsgData(fileKey, sound);
}

// The button repeats the bubble's picture, insets and size, so it covers it exactly and adds the
// pressed look.
Button* UIChatItem::coverBubble(ImageView* bubble) {
    auto* cover =
        make<Button>(isMine() ? kMyBubble : kFriendBubble, isMine() ? kMyBubblePressed : kFriendBubblePressed);
    cover->setNineSliced(true);
    cover->setInsets(kBubbleInsets);
    cover->setContentSize(bubble->contentSize());
    cover->setAnchor({0, 0});
    cover->setPosition(0, 0);
    // Lets the touch through to the list as well, so a drag that starts on a bubble can still
    // scroll.
    cover->setSwallowTouches(false);
    cover->setName("btn_bubble");
    bubble->addChild(cover, 0);
    return cover;
}

}  // namespace zavolo
