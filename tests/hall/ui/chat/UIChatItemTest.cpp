/*
 * Builds chat bubbles from message objects and checks the node tree that comes out: time labels,
 * text and picture pieces, widths, and the rows of a game card. Most tests call the fixture's
 * bubble() and read the tree through its small finders, without a chat box on screen. The time of
 * the bubble made before is kept by UIChatItem itself and not by an item, so the order in which a
 * test makes bubbles, and the clock steps between them, decide which get a label. The last test
 * opens the box and follows a tap through to the recorder and the stored message.
 */
#include <climits>

#include "engine/base/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "hall/data/message/ChatMsgGameCard.h"
#include "hall/data/message/ChatMsgGameExpression.h"
#include "hall/data/message/ChatMsgSound.h"
#include "hall/data/message/ChatMsgText.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/ui/chat/UIChatBox.h"
#include "hall/ui/chat/UIChatItem.h"
#include "tests/hall/ui/chat/ChatBoxFixture.h"

namespace zavolo {
namespace {

class ChatBubble : public ChatBoxTest {
protected:
    ChatBubble() { receiver = kFriend; }

    // Each call also counts as a bubble made, so it shifts the time that the next label is judged
    // by. The check is EXPECT because a fatal assertion cannot stand in a function that returns a
    // value; a null item is still handed back.
    UIChatItem* bubble(ChatMsgData* msg) {
        UIChatItem* item = UIChatItem::create(msg, ChatMsgData::FromFriend, 750);
        EXPECT_NE(item, nullptr);
        return item;
    }
    // Finds the label by elimination: an image directly under the item that lacks the bubble's
    // tag. Another untagged image added there would pass for a label.
    static bool hasTimeLabel(const UIChatItem& item) {
        return std::ranges::any_of(item.children(), [](const RefPtr<Node>& child) {
            const auto* ground = dynamic_cast<const ImageView*>(child.get());
            return ground && ground->tag() != UIChatItem::kBubbleTag;
        });
    }
    static Node* background(const UIChatItem& item) { return item.childByTag(UIChatItem::kBubbleTag); }
    // "(none)" keeps a missing node apart from a text that is empty.
    static std::string label(const UIChatItem& item, std::string_view name) {
        const auto* text = dynamic_cast<const Text*>(item.descendantByName(name));
        return text ? text->string() : "(none)";
    }
    // The texts of a card's rows, top down.
    static std::vector<std::string> cardTexts(const UIChatItem& item) {
        std::vector<const Text*> rows;
        for (const RefPtr<Node>& child : background(item)->children()) {
            if (const auto* text = dynamic_cast<const Text*>(child.get()))
                rows.push_back(text);
        }
        // Larger y is higher, so descending y reads top down whatever order the rows were added
        // in.
        std::ranges::sort(rows, [](const Text* a, const Text* b) { return a->position().y > b->position().y; });
        std::vector<std::string> texts;
        for (const Text* row : rows)
            texts.push_back(row->string());
        return texts;
    }
};

TEST_F(ChatBubble, ATimeLabelShowsWhenMoreThanFiveMinutesPassedSinceTheBubbleMadeBefore) {
    UIChatItem* first = bubble(message<ChatMsgText>("first"));
    EXPECT_TRUE(hasTimeLabel(*first)) << "the first bubble since the room opened";

    // The limit is exclusive: a gap of exactly 300 s gives no label, one of 300.001 s does.
    Clock::advance(300);
    EXPECT_FALSE(hasTimeLabel(*bubble(message<ChatMsgText>("five minutes to the millisecond"))));
    Clock::advance(300.001);
    UIChatItem* late = bubble(message<ChatMsgText>("a millisecond more"));
    EXPECT_TRUE(hasTimeLabel(*late));
    EXPECT_GT(late->contentSize().height, background(*late)->contentSize().height + 70) << "the label stands above";

    Clock::advance(301);
    auto* expression = make<ChatMsgGameExpression>();
    UIChatItem* tableExpression = bubble(expression);
    // With no background to measure, the label is the one thing left to check, and the clock still
    // runs for such a message.
    EXPECT_EQ(background(*tableExpression), nullptr) << "table expressions draw nothing here";
    EXPECT_TRUE(hasTimeLabel(*tableExpression));

    // The clock has not moved since the last bubble, so a label here can come from the reset
    // alone.
    UIChatItem::resetTime();
    EXPECT_TRUE(hasTimeLabel(*bubble(message<ChatMsgText>("after the room was left"))));
}

TEST_F(ChatBubble, BracketedExpressionWordsBecomeTheirPicturesAndOtherWordsStayText) {
    struct Case {
        std::string content;
        std::vector<std::string> pieces;  // "" stands for a picture.
    };
    // An unknown word joins the text around it in one piece, a stray "[" stays text before the
    // picture it precedes, an unclosed word stays text, and two pictures side by side have no
    // empty piece between them.
    const std::vector<Case> cases{
        {"[Nope] hi [Smile]", {"[Nope] hi ", ""}},
        {"[[Smile]!", {"[", "", "!"}},
        {"[Smile", {"[Smile"}},
        {"[Wink][Rose]", {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        UIChatItem* item = bubble(message<ChatMsgText>(c.content));
        const auto* block = dynamic_cast<const RichText*>(background(*item)->children().front().get());
        ASSERT_NE(block, nullptr);
        std::vector<std::string> pieces;
        for (const RichElement& element : block->elements())
            pieces.push_back(element.kind == RichElement::Kind::Image ? "" : element.text);
        EXPECT_EQ(pieces, c.pieces);
    }
    const auto* block =
        dynamic_cast<const RichText*>(background(*bubble(message<ChatMsgText>("[Smile]")))->children().front().get());
    EXPECT_EQ(block->elements().front().picture, "res/ui/expression/expression_1@2x.png");
}

TEST_F(ChatBubble, LongTextWrapsInsideTheBubbleAndOwnTextIsWhite) {
    UIChatItem* shortOne = bubble(message<ChatMsgText>("Hi"));
    UIChatItem* longOne = bubble(message<ChatMsgText>(std::string(30, 'w') + " and a good deal more text to wrap"));
    EXPECT_LT(background(*shortOne)->contentSize().width, 200);
    // The text width is capped, not the string: 750 is the width bubble() passes, which makes 500
    // here.
    EXPECT_FLOAT_EQ(background(*longOne)->contentSize().width, 750 - 326 + 76);
    UIChatItem* mine = bubble(message<ChatMsgText>("mine", kUser));
    const auto* block = dynamic_cast<const RichText*>(background(*mine)->children().front().get());
    EXPECT_EQ(block->elements().front().style.color, colors::kWhite);
    // 375 is half of the 750 width, so the left edge must lie past the middle.
    EXPECT_GT(background(*mine)->worldBox().minX(), 375) << "own messages stand at the right";
}

TEST_F(ChatBubble, AVoiceBubbleGrowsWithItsClipWithinBoundsWhateverLengthAPeerClaims) {
    struct Case {
        int seconds;
        float width;
        std::string shown;
    };
    // Ten units a second from 118: 7 s gives 118 + 70 = 188, while 8 s would give 198 and stops at
    // 196. Negative lengths count as 0 in both width and label; a huge one keeps its number but
    // not its width.
    const std::vector<Case> cases{
        {0, 118, "0\""},   {7, 188, "7\""},      {8, 196, "8\""}, {15, 196, "15\""}, {INT_MAX, 196, "2147483647\""},
        {-30, 118, "0\""}, {INT_MIN, 118, "0\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        auto* sound = message<ChatMsgSound>("");
        sound->setSoundLength(c.seconds);
        UIChatItem* item = bubble(sound);
        EXPECT_FLOAT_EQ(background(*item)->contentSize().width, c.width);
        EXPECT_FLOAT_EQ(background(*item)->contentSize().height, 106);
        EXPECT_EQ(label(*item, "txt_sound_length"), c.shown);
    }
}

TEST_F(ChatBubble, AGameCardShowsItsBlindsWithoutOverflowing) {
    const auto card = [&](int smallBlind) {
        auto* msg = message<ChatMsgGameCard>("");
        msg->setGameName("Friday game");
        msg->setGameTypeName("Texas Hold'em");
        msg->setWinScore(350);
        // With 0 the setter is not called, so that card shows the message's default blinds, 1/2.
        if (smallBlind > 0)
            msg->setSmallBlindScore(smallBlind);
        return cardTexts(*bubble(msg));
    };
    EXPECT_EQ(card(0), (std::vector<std::string>{"Friday game", "Texas Hold'em", "350", "1/2"}));
    EXPECT_EQ(card(25), (std::vector<std::string>{"Friday game", "Texas Hold'em", "350", "25/50"}));
    // The big blind is twice the small one. Twice INT_MAX does not fit an int, so the doubling has
    // to be done in a wider type.
    EXPECT_EQ(card(INT_MAX).back(), "2147483647/4294967294");
}

TEST_F(ChatBubble, TappingAVoiceMessagePlaysItsClipAndStoresItPlayed) {
    openBox(ChatMsgData::FromFriend, kFriend);
    const RefPtr<ChatMsgSound> sound = message<ChatMsgSound>("");
    sound->setSoundLength(3);
    // Saved before the tap, so that there is a stored record for the tap to mark as played.
    MsgDataManager::getInstance()->saveChatMsgData("57_0.xml", sound.get());
    handed.clear();
    // As the owner adds what its store announces.
    box()->addChatMsg(sound.get());
    ASSERT_NE(shown(UIChatItem::kUnplayedMarkName), nullptr);

    tapAt(centreOf("btn_bubble"));
    ASSERT_EQ(recorder->played.size(), 1U);
    EXPECT_EQ(recorder->played.front(),
              UserData::getInstance()->getLocalChatMsgDataFolder() + sound->getLocalSoundFileKey());
    EXPECT_EQ(shown(UIChatItem::kUnplayedMarkName), nullptr);
    // Read back from the store and parsed into a new message, because the object held here does
    // not change.
    const std::string stored = MsgDataManager::getInstance()->getStringDataFromLocal("57_0.xml", sound->getDataKey());
    EXPECT_TRUE(make<ChatMsgSound>(stored)->getIsPlay());
    EXPECT_FALSE(sound->getIsPlay()) << "the box's own message is left as it was";

    tapAt(centreOf("btn_bubble"));
    EXPECT_EQ(recorder->played.size(), 2U) << "it plays again";
}

}  // namespace
}  // namespace zavolo
