/*
 * Plays through expressions, voice messages and the player card at an open table, with a fake
 * recorder in place of a microphone and speaker. Touches on the layout lead to chat frames, which
 * are read back from what was sent, while incoming clips are posted as notifications and show up
 * in the recorder's list of played clips. Time moves only when a test steps or advances it, so the
 * waits are sums of clip lengths and pauses with a small margin. The recorder's counters and the
 * sent frames add up over a whole test, so later checks compare totals.
 */
#include <filesystem>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/Sounds.h"
#include "core/view/MessageTip.h"
#include "engine/Engine.h"
#include "engine/input/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/data/friends/ContactsDataManager.h"
#include "hall/data/message/ChatMsgSound.h"
#include "net/pictures/IconView.h"
#include "protocol/records/PlayerInfo.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/HallCommands.h"
#include "rapidjson/document.h"
#include "table/panels/UIExpression.h"
#include "table/panels/UISoundRecord.h"
#include "table/panels/UIUserInfo.h"
#include "tests/table/panels/FakeRecorder.h"
#include "tests/table/panels/PanelsFixture.h"

namespace zavolo {
namespace {

constexpr int kOlga = 3003;

// A table chat frame as the table sent it: its head, the message's JSON and the clip after it.
struct SentChat {
    wire::ChatReqHead head{};
    rapidjson::Document json;
    std::size_t clipSize = 0;

    // Reads the frame in order: head, length of the JSON, the JSON itself, then the clip. The clip
    // has no length of its own here; it is whatever remains, so a frame that ends with its JSON
    // gives 0. The frame must hold at least the head, the length and as many bytes as that length
    // names, because the results are used unchecked.
    explicit SentChat(const Bytes& bytes) {
        head = *readRecord<wire::ChatReqHead>(ByteView(bytes));
        const auto length = *readRecord<WireInt>(ByteView(bytes).subspan(sizeof head));
        const auto* text = reinterpret_cast<const char*>(bytes.data() + sizeof head + sizeof(WireInt));
        json.Parse(text, static_cast<std::size_t>(length.value()));
        clipSize = bytes.size() - sizeof head - sizeof(WireInt) - static_cast<std::size_t>(length.value());
    }
    // A missing key gives -1, so a comparison with a real length fails instead of reading an
    // absent member. A key that is present must hold an int.
    int number(const char* key) const { return json.HasMember(key) ? json[key].GetInt() : -1; }
};

// The viewer seated at chair 3 with Olga at chair 6, the recorder a stand-in of its own.
class ChatPanels : public PanelsFixture {
protected:
    // Other panels have a "btn_close" of their own.
    void closeCard() { tapAt(find("ly_user_info")->descendantByName("btn_close")->worldBox().centre()); }

    // The fake recorder is installed in the initializer list, so it is in place before openTable()
    // runs.
    ChatPanels() : recorder(FakeRecorder::install()) {
        Languages::getInstance();
        // One test mutes the effects and leaves them so; the setting lives in a singleton, so each
        // test starts by switching them on.
        Sounds::getInstance()->setEffectsMute(false);
        openTable();
        sit(3, kMe, "Me", 1000);
        // Olga comes with the table's player list, so that the table knows her chair when she speaks.
        auto* olga = new PlayerInfo();
        olga->setID(kOlga);
        olga->setName("Olga");
        olga->setGender(PlayerInfo::Female);
        olga->setScore(1000);
        TexasHoldemManager::getInstance()->updatePlayer(kGameID, kCode, 6, kOlga, TexasHoldemManager::Seated, olga);
        step(3);
    }

    // Parses the chat frames sent since the test began, not just the new ones. A cancelled message
    // therefore shows as an unchanged count.
    std::vector<SentChat> chats() const {
        std::vector<SentChat> frames;
        for (const auto& frame : sent(cmd::kMainGameUser, cmd::game_user::kGameChat))
            frames.emplace_back(frame.bytes);
        return frames;
    }
    // Looks at the seat's direct children and recognises an expression by its picture's name.
    static int expressionsOn(const TableChair& seat) {
        int count = 0;
        for (const RefPtr<Node>& part : seat.children()) {
            if (const auto* picture = dynamic_cast<ImageView*>(part.get());
                picture && picture->picture().find("gameexpression") != std::string::npos)
                ++count;
        }
        return count;
    }

    // A finger on the voice button for `seconds`, moved to `releaseAt` before it is lifted there.
    void holdVoice(float seconds, std::optional<Vec2> releaseAt = {}) {
        const Vec2 button = find("btn_voice")->worldBox().centre();
        input::touchBegan(0, button);
        advance(seconds);
        const Vec2 lift = releaseAt.value_or(button);
        // Without a release point the finger lifts where it went down and no move is reported.
        // With one, a frame passes between the move and the lift.
        if (releaseAt) {
            input::touchMoved(0, lift);
            step();
        }
        input::touchEnded(0, lift);
        step(3);
    }
    static IconView& avatarOf(TableChair& seat) {
        for (const RefPtr<Node>& part : seat.children()) {
            if (auto* avatar = dynamic_cast<IconView*>(part.get()))
                return *avatar;
        }
        // A seat without an avatar ends the test here, before a null reference could be used.
        throw std::logic_error("a seat without an avatar");
    }
    Vec2 recordingArea() const { return find("img_voice_touch")->worldBox().centre(); }

    // A voice message that the protocol layer hands on, as from `sender`, of `seconds`.
    void receiveVoice(int sender, const std::string& name, int seconds) {
        // Passes `seconds` on unchanged, so a test can claim a length that no recording could
        // have.
        auto* message = make<ChatMsgSound>();
        message->setSenderID(sender);
        message->setSenderName(name);
        message->setReceiverID(kCode);
        message->setChatMsgFrom(ChatMsgData::FromTable);
        message->setSoundLength(seconds);
        post(notification::kUpdateGameChatSound, message);
    }

    // Its counters tell what the panels asked of it; `writesClips` and `endsWithNoFile` choose how
    // a recording fails.
    FakeRecorder& recorder;
};

TEST_F(ChatPanels, AnExpressionPickedGoesToTheTableAndShowsOnTheOwnSeat) {
    tap("btn_expression");
    // Gives the picker time to arrive. It rests at x 0 when open and beyond -700 when closed.
    advance(0.8F);
    ImageView* board = panel<UIExpression>()->getBoard();
    ASSERT_NE(board, nullptr);
    saveScreen("panel_expression");
    // The lower row holds 1 to 6 from the left, the upper row 7 to 12.
    const Node* lowerLeft = board->childByTag(1);
    // The tag of a picture is the number of its expression, and y grows upwards, so the upper row
    // has the larger y.
    const Node* upperRight = board->childByTag(12);
    EXPECT_LT(lowerLeft->worldBox().centre().x, upperRight->worldBox().centre().x);
    EXPECT_LT(lowerLeft->worldBox().centre().y, upperRight->worldBox().centre().y);

    tapAt(board->childByTag(7)->worldBox().centre());
    const auto frames = chats();
    ASSERT_EQ(frames.size(), 1U);
    EXPECT_EQ(frames[0].head.fromType, ChatMsgData::FromTable);
    EXPECT_EQ(frames[0].head.msgType, ChatMsgData::TypeGameExpression);
    EXPECT_EQ(frames[0].head.senderID.value(), kMe);
    EXPECT_EQ(frames[0].head.targetID.value(), kCode);
    EXPECT_EQ(expressionsOn(*seat(3)), 1) << "shown at once on the sender's own seat";
    advance(0.8F);
    EXPECT_LT(find("ly_expression")->position().x, -700) << "closed";
}

TEST_F(ChatPanels, ATapBesideTheBoardClosesThePickerWithoutSendingAndOneBetweenExpressionsKeepsIt) {
    tap("btn_expression");
    advance(0.8F);
    ImageView* board = panel<UIExpression>()->getBoard();
    const Rect box = board->worldBox();
    // One twelfth of the width from the left and 6 below the top edge: inside the board, but on no
    // expression.
    tapAt({box.origin.x + box.size.width / 12, box.origin.y + box.size.height - 6});
    advance(0.8F);
    EXPECT_EQ(find("ly_expression")->position().x, 0);
    tapAt({375, 1000});
    advance(0.8F);
    EXPECT_TRUE(chats().empty());
    EXPECT_LT(find("ly_expression")->position().x, -700);
}

// Holding the button records; what is long enough and released inside goes to the table as a voice message.
TEST_F(ChatPanels, AVoiceMessageIsSentOnlyWhenLongerThanASecondAndReleasedInside) {
    holdVoice(0.8F);
    EXPECT_EQ(recorder.starts, 1);
    EXPECT_EQ(recorder.stops, 1) << "the button and the panel both end it, the recorder hears it once";
    EXPECT_TRUE(chats().empty());

    // The length is cut to whole seconds, so 3.6 is sent as 3.
    holdVoice(3.6F);
    auto frames = chats();
    ASSERT_EQ(frames.size(), 1U);
    EXPECT_EQ(frames[0].head.msgType, ChatMsgData::TypeSound);
    EXPECT_EQ(frames[0].number("m_soundLength"), 3);
    EXPECT_EQ(frames[0].clipSize, 600U);

    // Sliding out turns the hint red and cancels; sliding back in before the release sends.
    const Vec2 button = find("btn_voice")->worldBox().centre();
    input::touchBegan(0, button);
    advance(2);
    input::touchMoved(0, {375, 1200});
    step();
    auto* hint = dynamic_cast<Text*>(find("txt_voice_touch_tag"));
    EXPECT_EQ(hint->string(), Languages::getInstance()->getStringForKey("LetGoToCancel"));
    EXPECT_EQ(hint->textColor(), Color::rgb(255, 0, 0));
    saveScreen("panel_voice_cancel_en");
    input::touchEnded(0, {375, 1200});
    step(3);
    // Still the one message from the 3.6 second hold.
    EXPECT_EQ(chats().size(), 1U);

    input::touchBegan(0, button);
    advance(2);
    input::touchMoved(0, {375, 1200});
    step();
    // The release point is the recording area, not the button: coming back there is enough to undo
    // the cancel.
    input::touchMoved(0, recordingArea());
    step();
    EXPECT_EQ(hint->textColor(), Color::rgb(0, 255, 0));
    saveScreen("panel_voice_send_en");
    input::touchEnded(0, recordingArea());
    step(3);
    EXPECT_EQ(chats().size(), 2U);
}

TEST_F(ChatPanels, ARecordingStopsByItselfAfterFifteenSecondsCountingTheSecondsDown) {
    const Vec2 button = find("btn_voice")->worldBox().centre();
    input::touchBegan(0, button);
    auto* seconds = dynamic_cast<Text*>(find("txt_time"));
    std::vector<std::string> shown;
    // Runs 960 frames, sixteen seconds at sixty frames a second, which is one second past the
    // limit. The text is noted when it changes, so `shown` lists each value in turn, ending at "1"
    // with no "0" after it.
    for (int i = 0; i < 16 * 60; ++i) {
        step();
        if (shown.empty() || shown.back() != seconds->string())
            shown.push_back(seconds->string());
    }
    EXPECT_EQ(shown.front(), "15");
    EXPECT_EQ(shown.at(shown.size() - 1), "1");
    // The finger is still down here, so this stop came from the time limit.
    EXPECT_EQ(recorder.stops, 1);
    // Lifting the finger after the automatic end leaves one message in all.
    input::touchEnded(0, button);
    step(3);
    const auto frames = chats();
    ASSERT_EQ(frames.size(), 1U);
    EXPECT_EQ(frames[0].number("m_soundLength"), 15);
}

TEST_F(ChatPanels, ARecordingThatCannotBeReadIsNotSent) {
    recorder.writesClips = false;
    // A clip left in the recording file would be readable and would be sent, so it has to go
    // first.
    std::filesystem::remove(panel<UISoundRecord>()->getRecordingFile());
    holdVoice(3);
    EXPECT_TRUE(chats().empty());
    EXPECT_TRUE(logged("could not be read"));
    clearLog();
}

// A recorder that ends with no file, as one without a microphone does at once, leaves the clip before in the
// recording file: that is not sent again, and the player is told that recording failed.
TEST_F(ChatPanels, ARecorderThatEndsWithNoFileSendsNothingAndSaysSo) {
    holdVoice(3);
    ASSERT_EQ(chats().size(), 1U);
    // The check for a tip further down proves something only if no earlier tip is still up.
    ASSERT_TRUE(advanceUntil([] { return !MessageTip::IsShow(); }));

    recorder.endsWithNoFile = true;
    input::touchBegan(0, find("btn_voice")->worldBox().centre());
    step(2);
    EXPECT_TRUE(MessageTip::IsShow());
    EXPECT_FALSE(find("txt_voice_touch_tag")->isShown()) << "nothing is being recorded any more";
    advance(2);
    saveScreen("panel_voice_failed_en");
    input::touchEnded(0, find("btn_voice")->worldBox().centre());
    step(3);
    // The total is unchanged: the clip from the first hold was not sent a second time.
    EXPECT_EQ(chats().size(), 1U);
    EXPECT_EQ(recorder.stops, 1) << "the recorder that ended is not stopped again";
}

// Clips are heard one at a time with 2 s after each, and none starts while the viewer records.
TEST_F(ChatPanels, ClipsPlayInTurnAndWaitForTheViewersRecording) {
    receiveVoice(kOlga, "Olga", 3);
    receiveVoice(kOlga, "Olga", 3);
    ASSERT_EQ(recorder.played.size(), 1U);
    EXPECT_FALSE(dynamic_cast<Button*>(find("btn_voice"))->isEnabled()) << "no recording while a clip plays";
    // A clip of 3 s and the 2 s pause hold the queue for 5 s. At 4.9 s the second clip still
    // waits, at 5.1 s it has begun.
    advance(4.9F);
    EXPECT_EQ(recorder.played.size(), 1U);
    advance(0.2F);
    EXPECT_EQ(recorder.played.size(), 2U);
    // The second clip and its pause end at 10 s, and this reaches 10.2 s.
    advance(5.1F);
    EXPECT_TRUE(dynamic_cast<Button*>(find("btn_voice"))->isEnabled());

    // A clip that comes while the viewer records waits for the end of the recording, however short.
    const Vec2 button = find("btn_voice")->worldBox().centre();
    input::touchBegan(0, button);
    step();
    receiveVoice(kOlga, "Olga", 2);
    // Half a second is too short to be sent, yet its end still lets the waiting clip start.
    advance(0.5F);
    EXPECT_EQ(recorder.played.size(), 2U);
    input::touchEnded(0, button);
    step(3);
    EXPECT_EQ(recorder.played.size(), 3U);
}

TEST_F(ChatPanels, AClaimedLengthBeyondTheRecordingLimitHoldsTheQueueNoLongerThanTheLimit) {
    receiveVoice(kOlga, "Olga", 2000000000);
    EXPECT_EQ(seat(6)->getChairLastSoundTime(), VoiceQueue::kMaxSeconds) << "the seat keeps the length it plays";
    receiveVoice(kOlga, "Olga", 1);
    // Covers the longest clip, its pause of 2 s and a tenth more, by which time the second clip
    // must have started.
    advance(UISoundRecord::kMaxSeconds + 2.1F);
    EXPECT_EQ(recorder.played.size(), 2U);
    // The second clip needs 1 s and its pause of 2 s, so the queue is empty well before this ends.
    advance(5);
    EXPECT_FALSE(child<Node>(seat(6), "img_site")->isVisible()) << "the speaking mark ends with the clips";
}

TEST_F(ChatPanels, ASpeakerWithoutASeatIsNamedAndMutedEffectsKeepThePace) {
    // No chair holds this player, so the name appears on the table's own voice line instead of a
    // mark at a seat.
    receiveVoice(7007, "Viktor the Watcher", 4);
    auto* name = dynamic_cast<Text*>(find("txt_voice_other"));
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(name->string(), "Viktor the Watcher");
    EXPECT_TRUE(find("img_voice_other")->isVisible());
    EXPECT_FALSE(find("txt_message")->isVisible());
    saveScreen("panel_voice_speaker");
    advance(6.1F);
    EXPECT_FALSE(name->isVisible());

    Sounds::getInstance()->setEffectsMute(true);
    // Drops the clip heard above, so that the list speaks for the muted clips alone.
    recorder.played.clear();
    receiveVoice(kOlga, "Olga", 4);
    receiveVoice(kOlga, "Olga", 1);
    EXPECT_TRUE(recorder.played.empty()) << "not heard";
    advance(5.9F);
    EXPECT_FALSE(dynamic_cast<Button*>(find("btn_voice"))->isEnabled()) << "the second clip follows after 6 s";
    // Muted clips keep their time: 4 + 2 s for the first and 1 + 2 s for the second make 9 s, and
    // this reaches 9.1 s.
    advance(3.2F);
    EXPECT_TRUE(dynamic_cast<Button*>(find("btn_voice"))->isEnabled());
}

// A forced log-out takes the table away in the middle of a recording.
TEST_F(ChatPanels, LeavingTheTableWhileRecordingStopsTheRecorderAndItsReportGoesNowhere) {
    const Vec2 button = find("btn_voice")->worldBox().centre();
    input::touchBegan(0, button);
    advance(3);
    // The finger is still down when the table goes, so the lift below arrives with no panel left
    // to send the recording.
    leaveTable();
    EXPECT_EQ(recorder.stops, 1);
    input::touchEnded(0, button);
    step(3);
    EXPECT_TRUE(chats().empty());
}

// The card and the recording in Chinese in a small window, for people to look at.
TEST_F(ChatPanels, TheCardAndTheRecordingInChineseInASmallWindow) {
    // The table is left and opened again so that its texts are set in the new language. Both
    // players have to sit down again at the new table.
    leaveTable();
    Languages::getInstance()->setLocalLanguage(Languages::kChinese);
    openTable();
    sit(3, kMe, "我", 1000);
    sit(6, kOlga, "长长的名字的玩家一二三四五六", 1000);
    step(3);
    ASSERT_TRUE(window::open("Zavolo", 450, 800));
    tapAt(avatarOf(*seat(6)).worldBox().centre());
    advance(0.3F);
    EXPECT_EQ(dynamic_cast<Button*>(find("btn_add_friend"))->titleText(), "添加好友");
    saveScreen("panel_user_info_zh_450");
    closeCard();
    // The card must have moved away before the voice button is pressed.
    advance(0.6F);
    input::touchBegan(0, find("btn_voice")->worldBox().centre());
    advance(1.5F);
    saveScreen("panel_voice_zh_450");
    input::touchEnded(0, find("btn_voice")->worldBox().centre());
    step(3);
    tap("btn_expression");
    advance(0.8F);
    saveScreen("panel_expression_450");
}

// The player card

TEST_F(ChatPanels, ThePlayerCardOffersFriendshipOnceAndReplaysTheLastVoiceMessage) {
    receiveVoice(kOlga, "Olga", 2);
    // Waits out the clip's 2 s and its pause of 2 s, so the replay does not have to queue behind
    // it.
    advance(4.1F);
    const std::size_t heard = recorder.played.size();
    tapAt(avatarOf(*seat(6)).worldBox().centre());
    advance(0.3F);
    auto* card = dynamic_cast<Layout*>(find("ly_user_info"));
    ASSERT_TRUE(card->isShown());
    EXPECT_EQ(card->position(), Vec2(0, 0));
    EXPECT_EQ(dynamic_cast<Text*>(find("txt_user"))->string(), "Olga");
    EXPECT_EQ(dynamic_cast<ImageView*>(find("img_gender"))->picture(), UIUserInfo::kWomanPicture);
    auto* addFriend = dynamic_cast<Button*>(find("btn_add_friend"));
    EXPECT_TRUE(addFriend->isEnabled());
    saveScreen("panel_user_info_en");
    tap("btn_add_friend");
    // The second tap must send nothing: the count of requests stays at one.
    tap("btn_add_friend");
    EXPECT_EQ(sent(cmd::kMainFriend, cmd::friends::kApplyAddFriend).size(), 1U);
    tap("btn_replay_voice");
    ASSERT_EQ(recorder.played.size(), heard + 1);
    EXPECT_EQ(recorder.played.back(), recorder.played.front()) << "the seat's last clip";
    closeCard();
    advance(0.6F);
    EXPECT_LT(card->position().x, -700);

    // Reopened for a player who is a friend by now, the card offers nothing.
    auto* olga = make<FriendData>();
    olga->setFriendID(kOlga);
    olga->setFriendName("Olga");
    ContactsDataManager::getInstance()->addContactsDataToList(olga);
    tapAt(avatarOf(*seat(6)).worldBox().centre());
    advance(0.3F);
    // The pointer from the first opening is still good, since the same card is shown again with
    // new contents.
    EXPECT_FALSE(addFriend->isEnabled());
}

}  // namespace
}  // namespace zavolo
