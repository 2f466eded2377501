/*
 * Tests the chat box on its own, with the fixture as its owner: what the box hands over is kept in
 * `handed` and comes back into the list as a bubble. The first tests type, tap and open panels;
 * ChatHistory adds a stored conversation and a finger that pulls the list; HoldToTalk starts in
 * voice mode and plays the recorder's part by calling finish() when it suits the test. Panels,
 * page loads and the resting talk button all take time, so the waits between steps matter.
 */
#include <algorithm>
#include <filesystem>

#include "core/view/MessageTip.h"
#include "core/view/ViewManager.h"
#include "engine/base/Clock.h"
#include "engine/input/Touch.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/data/UserData.h"
#include "hall/data/message/ChatMsgSound.h"
#include "hall/data/message/ChatMsgText.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/ui/chat/UIChatBox.h"
#include "hall/ui/chat/UIChatItem.h"
#include "tests/hall/ui/chat/ChatBoxFixture.h"

namespace zavolo {
namespace {

class ChatBox : public ChatBoxTest {
protected:
    TextField* field() const { return dynamic_cast<TextField*>(box()->descendantByName("txf_chat")); }
    ListView* list() const { return dynamic_cast<ListView*>(box()->descendantByName("list_chat")); }
    Node* root() const { return box()->childByName("root"); }
    Button* button(std::string_view name) const { return dynamic_cast<Button*>(box()->descendantByName(name)); }
    // There is a btn_send in the expression panel and another in the input row. Searching below
    // the named panel picks the right one, where a search from the box could stop at the other.
    Node* panelNode(std::string_view panel, std::string_view name) const {
        return box()->descendantByName(panel)->descendantByName(name);
    }
    float rowHeight() const { return box()->descendantByName("ly_imput")->contentSize().height; }

    void typeIn(std::string_view text) {
        if (!field()->isAttached())
            tapAt(centreOf("txf_chat"));
        type(text);
    }
    std::string lastContent() const { return handed.empty() ? "(nothing)" : handed.back().msg->getContent(); }
};

TEST_F(ChatBox, OnlyTheFourConversationKindsGetABox) {
    // Kinds 0 to 3 are given a box and values on both sides of that range a null pointer, so
    // whoever creates a box from an unchecked kind has to test the result.
    for (const int kind : {0, 1, 2, 3})
        EXPECT_NE(UIChatBox::create(static_cast<ChatMsgData::ChatMsgFrom>(kind), 1, "x", 750, 1206, {}), nullptr);
    for (const int kind : {4, 5, -1})
        EXPECT_EQ(UIChatBox::create(static_cast<ChatMsgData::ChatMsgFrom>(kind), 1, "x", 750, 1206, {}), nullptr);
}

TEST_F(ChatBox, TypedTextGoesToTheOwnerTrimmedAndTheFieldEmpties) {
    openBox(ChatMsgData::FromFriend, kFriend);
    EXPECT_EQ(shown("btn_send"), nullptr);
    typeIn("  hello there  ");
    ASSERT_NE(shown("btn_send"), nullptr);
    tap("btn_send");

    ASSERT_EQ(handed.size(), 1U);
    const ChatMsgData& sent = *handed.back().msg;
    EXPECT_EQ(sent.getChatMsgType(), ChatMsgData::TypeText);
    EXPECT_EQ(sent.getContent(), "hello there");
    EXPECT_EQ(sent.getSenderID(), kUser);
    EXPECT_EQ(sent.getSenderName(), "Alice");
    EXPECT_EQ(sent.getReceiveIcon(), UserData::getInstance()->getUserIcon());
    EXPECT_EQ(field()->string(), "");
    EXPECT_FALSE(field()->isAttached()) << "sending closes the keyboard";
    EXPECT_EQ(shown("btn_send"), nullptr);
    EXPECT_EQ(list()->itemCount(), 1) << "the owner's store brought it back as a bubble";

    // Nothing is left after trimming, so nothing goes out. The field keeps its spaces, though, and
    // the keyboard closes as it does after a send.
    typeIn("   ");
    press(Key::Enter);
    EXPECT_EQ(handed.size(), 1U) << "spaces alone are not sent";
    EXPECT_EQ(field()->string(), "   ");
    EXPECT_FALSE(field()->isAttached());
}

TEST_F(ChatBox, TheEnterKeySendsAsItComesUp) {
    openBox(ChatMsgData::FromFriend, kFriend);
    typeIn("see you there");
    holdKey(Key::Enter);
    EXPECT_TRUE(handed.empty()) << "not while the key is down";
    releaseKey(Key::Enter);
    ASSERT_EQ(handed.size(), 1U);
    EXPECT_EQ(lastContent(), "see you there");
    releaseKey(Key::Back);
    EXPECT_EQ(handed.size(), 1U);
}

TEST_F(ChatBox, EachKindOfConversationMarksItsMessagesWithItsPicture) {
    const std::vector<std::pair<ChatMsgData::ChatMsgFrom, std::string>> kinds{
        {ChatMsgData::FromGroup, "res/ui/common/group_ico@2x.png"},
        {ChatMsgData::FromClub, "res/ui/common/notice_ico_club@2x.png"},
        {ChatMsgData::FromGameChat, "res/ui/common/user_ico.png"},
    };
    for (const auto& [kind, icon] : kinds) {
        SCOPED_TRACE(kind);
        openBox(kind, kClub);
        typeIn("gg");
        press(Key::Enter);
        ASSERT_FALSE(handed.empty());
        EXPECT_EQ(handed.back().msg->getReceiveIcon(), icon);
        EXPECT_EQ(handed.back().msg->getReceiverID(), kClub) << "the owner's receiver";
    }
}

TEST_F(ChatBox, TypingStopsPastTwoHundredCharactersButExpressionsStillGoIn) {
    openBox(ChatMsgData::FromFriend, kFriend);
    // The limit looks at the text before an insertion, not at the result: 199 is under 200, so
    // five more go in and make 204, and after that even one character is refused. An expression
    // goes in regardless and brings it to 211.
    typeIn(std::string(199, 'a'));
    typeIn("bcdef");
    EXPECT_EQ(characterCount(field()->string()), 204U) << "one insertion into 199 is taken whole";
    typeIn("x");
    EXPECT_EQ(characterCount(field()->string()), 204U);

    tap("btn_right_face");
    advance(0.4F);
    tapAt(centreOf("btn_expression_1"));
    EXPECT_EQ(field()->string(), std::string(199, 'a') + "bcdef[Smile]");
}

TEST_F(ChatBox, ThePanelsDeleteKeyTakesAShortExpressionWholeAndAnythingElseACharacterAtATime) {
    openBox(ChatMsgData::FromFriend, kFriend);
    tap("btn_right_face");
    advance(0.4F);
    // A group in brackets goes whole only if it is short and closed at the very end of the text.
    // In UTF-8 the groups taken whole here, [Smile] and [哈哈哈], are 7 and 11 bytes long, and those
    // that lose just their last character are 12 and 14. A lone bracket, an unclosed group and
    // plain text lose one character, which for 好的 is three bytes.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"ab[Smile]", "ab"}, {"x[abcdefghij]", "x[abcdefghij"}, {"]", ""},
        {"a[哈哈哈]", "a"},  {"[哈哈哈哈]", "[哈哈哈哈"},       {"好的", "好"},
        {"[Smile", "[Smil"},
    };
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(before);
        field()->setString(before);
        tapAt(centreOf("btn_expression_delete"));
        EXPECT_EQ(field()->string(), after);
        EXPECT_EQ(dynamic_cast<Button*>(panelNode("ly_expression", "btn_send"))->isEnabled(), !after.empty());
    }
    field()->setString("");
    tapAt(centreOf("btn_expression_delete"));
    EXPECT_EQ(field()->string(), "");
}

TEST_F(ChatBox, APanelLiftsTheBoxByItsHeightAndVoiceModeSwapsTheInputs) {
    openBox(ChatMsgData::FromClub, kClub);
    tap("btn_right_face");
    advance(0.4F);
    // The box is raised by 400 for the expressions, by 260 for the add panel and not at all for
    // voice mode. The 0.4 s before each check lets the slide finish.
    EXPECT_FLOAT_EQ(root()->position().y, 400);
    EXPECT_NE(shown("ly_expression"), nullptr);
    EXPECT_FALSE(dynamic_cast<Button*>(panelNode("ly_expression", "btn_send"))->isEnabled()) << "nothing to send";
    tapAt(centreOf("btn_expression_2"));
    EXPECT_TRUE(dynamic_cast<Button*>(panelNode("ly_expression", "btn_send"))->isEnabled());
    EXPECT_NE(shown("btn_send"), nullptr) << "the row's send button stands over the add button";
    tapAt(centreOf("btn_expression_delete"));
    EXPECT_EQ(shown("btn_send"), nullptr);

    tap("btn_right_add");
    advance(0.4F);
    EXPECT_FLOAT_EQ(root()->position().y, 260);
    EXPECT_EQ(shown("ly_expression"), nullptr);
    ASSERT_NE(shown("btn_startgame"), nullptr);
    EXPECT_EQ(shown("btn_review"), nullptr);
    EXPECT_EQ(shown("btn_gamescore"), nullptr);

    tap("btn_left_voice");
    advance(0.4F);
    EXPECT_FLOAT_EQ(root()->position().y, 0);
    EXPECT_NE(shown("btn_voice"), nullptr);
    EXPECT_NE(shown("btn_left_keyboard"), nullptr);
    EXPECT_EQ(shown("img_imputbg"), nullptr);
    EXPECT_EQ(shown("btn_left_voice"), nullptr);

    tap("btn_left_keyboard");
    advance(0.4F);
    EXPECT_NE(shown("img_imputbg"), nullptr);
    EXPECT_EQ(shown("btn_voice"), nullptr);
}

TEST_F(ChatBox, TheInputRowGrowsWithTheTextUpToItsTallestAndThenScrolls) {
    openBox(ChatMsgData::FromFriend, kFriend);
    const float oneLine = rowHeight();
    EXPECT_NEAR(oneLine, 115, 2);
    typeIn("The river came and I had nothing left, but the table was still a good one");
    advance(0.3F);
    const float twoLines = rowHeight();
    EXPECT_GT(twoLines, oneLine + 20);
    EXPECT_NEAR(box()->descendantByName("ly_imput")->position().y, twoLines, 0.5F) << "grown in 0.2 s";
    const auto* scroll = dynamic_cast<ScrollView*>(field()->parent()->parent());
    EXPECT_FALSE(scroll->isScrollBarEnabled());

    for (int i = 0; i < 4; ++i)
        typeIn(" and then another line of words that goes on");
    advance(0.3F);
    // The background stops growing at 270, and from there the text scrolls; the bar was still off
    // at two lines.
    EXPECT_FLOAT_EQ(box()->descendantByName("img_imputbg")->contentSize().height, 234 + 36);
    EXPECT_TRUE(scroll->isScrollBarEnabled());

    press(Key::Enter);
    EXPECT_NEAR(rowHeight(), oneLine, 2) << "a send shrinks the row at once";
}

// The owner's first page: the newest 20 of the stored conversation, oldest first.
class ChatHistory : public ChatBox {
protected:
    // Odd numbers come from the friend and even ones from the user, and each is made a moment
    // after the last. `stored` keeps the objects, since storedRead() looks messages up by their
    // data keys; index 0 is message 1.
    void storeConversation(int count) {
        for (int i = 1; i <= count; ++i) {
            Clock::advance(1);
            auto* msg = message<ChatMsgText>("message " + std::to_string(i), i % 2 ? kFriend : kUser);
            stored.push_back(msg);
            MsgDataManager::getInstance()->saveChatMsgData("57_0.xml", msg);
        }
    }
    // The store hands out the newest message first and the box adds each new one at the end, so
    // the page is turned round before it is shown.
    void showFirstPage() {
        auto page = MsgDataManager::getInstance()->getChatMsgListFromLocal("57_0.xml", "", 20);
        std::ranges::reverse(page);
        for (const auto& msg : page)
            box()->addChatMsg(msg.get());
    }
    // Pulls the list down from its top, as far as a thumb goes, and holds it there.
    void pullDown() {
        list()->jumpToTop();
        step();
        const Vec2 from = list()->worldBox().centre();
        input::touchBegan(0, from);
        step();
        // Down is negative y. Eight moves of 40 with a frame after each take the finger 320 below
        // the centre, and it stays down until letGo() ends the touch at that same point.
        for (int i = 1; i <= 8; ++i) {
            input::touchMoved(0, from + Vec2{0, -40.0F * i});
            step();
        }
        m_finger = from + Vec2{0, -320};
    }
    void letGo() {
        input::touchEnded(0, m_finger);
        step();
    }
    // The hint is a child of the oldest bubble and not an item of the list, so it leaves the item
    // counts alone. Any missing link gives "(no hint)", as does an empty list.
    std::string hint() const {
        const Node* first = list()->item(0);
        const Node* label = first ? first->childByTag(UIChatBox::kHistoryLabelTag) : nullptr;
        const auto* text = label ? dynamic_cast<const Text*>(label->childByTag(UIChatBox::kHistoryTextTag)) : nullptr;
        return text ? text->string() : "(no hint)";
    }
    std::string firstContent() const {
        auto* first = dynamic_cast<UIChatItem*>(list()->item(0));
        return first ? make<ChatMsgText>(MsgDataManager::getInstance()->getStringDataFromLocal(first->getFileKey(),
                                                                                               first->getDataKey()))
                           ->getContent()
                     : "(none)";
    }
    // Takes a zero-based index and reads the message from its file again, since the object in
    // `stored` would not show what has been written.
    bool storedRead(int index) const {
        const ChatMsgData& msg = *stored[static_cast<std::size_t>(index)];
        return make<ChatMsgText>(MsgDataManager::getInstance()->getStringDataFromLocal("57_0.xml", msg.getDataKey()))
            ->getIsRead();
    }

    std::vector<RefPtr<ChatMsgData>> stored;

private:
    Vec2 m_finger;
};

TEST_F(ChatHistory, PullingPastTheOldestBubbleAndLettingGoPagesInEarlierMessages) {
    openBox(ChatMsgData::FromFriend, kFriend);
    // Of 45 messages the first page shows 26 to 45. The first pull brings 6 to 25, the second the
    // last five, and the third finds nothing.
    storeConversation(45);
    showFirstPage();
    EXPECT_EQ(list()->itemCount(), 20);
    EXPECT_FALSE(storedRead(44)) << "the first page is read in memory only";

    pullDown();
    EXPECT_EQ(hint(), text("LoosenToLoadMoreData"));
    const Node* label = list()->item(0)->childByTag(UIChatBox::kHistoryLabelTag);
    EXPECT_NEAR(label->worldBox().minY(), list()->item(0)->worldBox().maxY() + 10, 0.5F);
    saveScreen("chatbox_history_en");
    letGo();
    advance(0.45F);
    EXPECT_EQ(list()->itemCount(), 20) << "the page comes half a second after the finger has gone";
    advance(0.1F);
    ASSERT_EQ(list()->itemCount(), 40);
    EXPECT_EQ(firstContent(), "message 6");
    // Twenty bubbles went in above it, so message 26, once item 0, is now item 20; the list has to
    // move by their height or the reader would lose the place.
    EXPECT_NEAR(list()->item(20)->worldBox().maxY(), list()->worldBox().maxY(), 1)
        << "the bubble that was oldest stays at the top";
    EXPECT_EQ(list()->item(20)->childByTag(UIChatBox::kHistoryLabelTag), nullptr);
    // Messages 6 and 25 are the two ends of the page just loaded. Unlike the first page, one that
    // is pulled in is marked as read in the store.
    EXPECT_TRUE(storedRead(5));
    EXPECT_TRUE(storedRead(24));

    pullDown();
    letGo();
    advance(0.6F);
    EXPECT_EQ(list()->itemCount(), 45);
    EXPECT_EQ(firstContent(), "message 1");

    pullDown();
    letGo();
    advance(0.6F);
    EXPECT_EQ(list()->itemCount(), 45) << "nothing older";
    pullDown();
    EXPECT_EQ(hint(), text("NoMoreChatData"));
    letGo();
    advance(0.6F);
}

TEST_F(ChatHistory, AWaitingRoomNeverPagesInHistory) {
    receiver = kClub;
    openBox(ChatMsgData::FromGameChat, kClub);
    // Twenty-five bubbles are more than a first page, so the missing hint comes from the kind of
    // conversation and not from a short list.
    for (int i = 0; i < 25; ++i) {
        Clock::advance(1);
        box()->addChatMsg(message<ChatMsgText>("table talk"));
    }
    pullDown();
    EXPECT_EQ(hint(), "(no hint)");
    letGo();
    advance(0.6F);
    EXPECT_EQ(list()->itemCount(), 25);
}

class HoldToTalk : public ChatBox {
protected:
    HoldToTalk() {
        openBox(ChatMsgData::FromClub, kClub);
        tap("btn_left_voice");
        advance(0.4F);
        m_button = centreOf("btn_voice");
    }
    // This hides the press() that takes a key, so a test of this class can't press a key by that
    // name alone.
    void press() {
        input::touchBegan(0, m_button);
        step();
    }
    void slideTo(Vec2 point) {
        input::touchMoved(0, point);
        step();
        m_finger = point;
    }
    // Ends the touch at m_finger, which press() does not set: a test that lifts without having
    // slid has to put m_button there first, as hold() does.
    void lift() {
        input::touchEnded(0, m_finger);
        step();
    }
    void hold(float seconds) {
        press();
        advance(seconds);
        m_finger = m_button;
        lift();
    }
    std::string title() const { return button("btn_voice")->titleText(); }

    Vec2 m_button;
    Vec2 m_finger;
};

TEST_F(HoldToTalk, HoldingAndLettingGoOnTheButtonSendsTheClipOnceTheRecorderHasIt) {
    press();
    EXPECT_NE(shown("ly_in"), nullptr);
    EXPECT_EQ(shown("ly_out"), nullptr);
    EXPECT_EQ(title(), text("ReleaseToSend"));
    EXPECT_EQ(recorder->recordPath, UserData::getInstance()->getLocalChatMsgDataFolder() + "tmp.spx");
    saveScreen("chatbox_recording_en");
    advance(3.2F);
    m_finger = m_button;
    lift();
    EXPECT_EQ(shown("ly_voice_opt"), nullptr);
    EXPECT_EQ(title(), text("HoldToTalk"));
    EXPECT_FALSE(button("btn_voice")->isEnabled());
    EXPECT_TRUE(handed.empty()) << "not before the recorder has finished the file";

    recorder->finish();
    ASSERT_EQ(handed.size(), 1U);
    auto* sound = dynamic_cast<ChatMsgSound*>(handed.back().msg.get());
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->getSoundLength(), 3);
    EXPECT_EQ(sound->getChatMsgFrom(), ChatMsgData::FromClub);
    // `handed` holds a copy of the bytes taken during the call. The message's own pointer is empty
    // afterwards, so an owner that wants the clip has to copy it in time.
    EXPECT_EQ(handed.back().clip, recorder->clip);
    EXPECT_EQ(sound->m_soundData, nullptr) << "the bytes were the box's";
    const std::string clipFile = UserData::getInstance()->getLocalChatMsgDataFolder() + sound->getLocalSoundFileKey();
    EXPECT_EQ(sound->getLocalSoundFileKey().substr(0, 6), "880_2/");
    EXPECT_EQ(QzSoundRecord::readFromStreamFile(clipFile.c_str()), recorder->clip);

    advance(1.6F);
    EXPECT_TRUE(button("btn_voice")->isEnabled());
}

// The window steps by the time each frame really took, in floats whose sum over a second can fall a hair short of it;
// the clock ticks all the same, and a tick counts a second.
TEST_F(HoldToTalk, EachTickOfTheClockCountsAWholeSecondThoughTheFramesFallAHairShort) {
    // Sixty of these frames add up to 0.999996 s, so a second counted from the summed time would
    // come late, and a length cut down from it could be one short.
    constexpr float kFrameTook = 0.0166666F;
    for (const auto& [held, length] : std::vector<std::pair<float, int>>{{1.5F, 1}, {2.7F, 2}, {3.2F, 3}}) {
        SCOPED_TRACE(held);
        const std::size_t before = handed.size();
        press();
        for (int frame = 0; frame * kFrameTook < held; ++frame)
            stepBy(kFrameTook);
        m_finger = m_button;
        lift();
        recorder->finish();
        ASSERT_EQ(handed.size(), before + 1);
        EXPECT_EQ(dynamic_cast<ChatMsgSound*>(handed.back().msg.get())->getSoundLength(), length);
        advance(1.6F);
    }
}

TEST_F(HoldToTalk, APressUnderASecondSendsNothingAndTheButtonRestsAllTheSame) {
    hold(0.5F);
    recorder->finish();
    EXPECT_TRUE(handed.empty());
    EXPECT_FALSE(button("btn_voice")->isEnabled());
    advance(1.6F);
    EXPECT_TRUE(button("btn_voice")->isEnabled());
}

TEST_F(HoldToTalk, SlidingOffShowsTheCancelHintAndLettingGoThereSendsNothing) {
    press();
    advance(2);
    slideTo({375, 900});
    EXPECT_NE(shown("ly_out"), nullptr);
    EXPECT_EQ(shown("ly_in"), nullptr);
    saveScreen("chatbox_cancel_recording_en");
    slideTo(m_button);
    EXPECT_NE(shown("ly_in"), nullptr);
    slideTo({375, 900});
    lift();
    recorder->finish();
    EXPECT_TRUE(handed.empty());
    // A cancelled recording leaves the button ready at once, while a sent or too short one makes
    // it rest.
    EXPECT_TRUE(button("btn_voice")->isEnabled());
    EXPECT_EQ(shown("ly_voice_opt"), nullptr);
}

TEST_F(HoldToTalk, ARecordingStopsByItselfAfterFifteenSecondsAndIsSentOnce) {
    press();
    advance(16.5F);
    EXPECT_EQ(recorder->recordStops, 1);
    EXPECT_FALSE(button("btn_voice")->isEnabled()) << "resting after the stop";
    recorder->finish();
    ASSERT_EQ(handed.size(), 1U);
    const int length = dynamic_cast<ChatMsgSound*>(handed.back().msg.get())->getSoundLength();
    EXPECT_TRUE(length == 15 || length == 16) << length;
    advance(3.5F);
    m_finger = m_button;
    lift();
    EXPECT_EQ(shown("ly_voice_opt"), nullptr);
    // A second report for the same press, after the late lift, must not send the clip again.
    recorder->finish();
    EXPECT_EQ(handed.size(), 1U);
}

TEST_F(HoldToTalk, ARecordingThatCannotBeReadIsNotSent) {
    recorder->clip.clear();
    hold(2.5F);
    recorder->finish();
    EXPECT_TRUE(handed.empty());
    EXPECT_TRUE(logged("the recording could not be read"));
    EXPECT_TRUE(MessageTip::IsShow());
    advance(8);
}

// Without a microphone the recorder ends as soon as it starts, with no file: the player is told at once, and neither
// the press nor an older clip left in the recording file goes out.
TEST_F(HoldToTalk, ARecorderThatEndsWithNoFileSaysThatRecordingFailed) {
    // A good recording comes first, so that its bytes are still in tmp.spx when the next one
    // fails; a box that read the file without looking at the report would send them again.
    hold(2);
    recorder->finish();
    ASSERT_EQ(handed.size(), 1U) << "a clip is left in the recording file";
    advance(8);

    press();
    recorder->finishWithNothing();
    step();
    EXPECT_TRUE(MessageTip::IsShow());
    EXPECT_EQ(shown("ly_voice_opt"), nullptr) << "nothing is being recorded any more";
    EXPECT_EQ(title(), text("HoldToTalk"));
    advance(2);
    saveScreen("chatbox_recording_failed_en");
    m_finger = m_button;
    lift();
    EXPECT_EQ(handed.size(), 1U);
    // The failure tip has to be gone, or the check after the short press would see the old one.
    ASSERT_TRUE(advanceUntil([] { return !MessageTip::IsShow(); }));

    // A release before anything was heard ends with no file too, and is only too short.
    hold(0.2F);
    recorder->finishWithNothing();
    step();
    EXPECT_FALSE(MessageTip::IsShow());
    EXPECT_EQ(handed.size(), 1U);
}

TEST_F(HoldToTalk, ABoxThatGoesMidRecordingStopsTheRecorderAndHearsNothingMore) {
    press();
    advance(2);
    box()->removeFromParent();
    step();
    EXPECT_EQ(recorder->recordStops, 1);
    // The touch ends and the recorder reports only after the box has left; neither may make it
    // send anything.
    input::touchEnded(0, m_button);
    step();
    recorder->finish();
    EXPECT_TRUE(handed.empty());
}

}  // namespace
}  // namespace zavolo
