/*
 * Drives the chat room inside a running hall and checks what ends up on screen, in the
 * conversation files on disk and in the frames that reach the test's server. A test fills the
 * store, opens the room by target and kind, and then acts through taps, typed words or server
 * records. Screens slide, and a question may have to wait until the room is on top, so settling or
 * stepping comes between an act and its check. A friend and a club may share an id, so several
 * tests watch that the end of one conversation leaves the other alone.
 */
#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/util/Format.h"
#include "core/view/MessageBox.h"
#include "core/view/ViewData.h"
#include "engine/base/Clock.h"
#include "engine/io/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/data/UserData.h"
#include "hall/data/clubs/ClubMessages.h"
#include "hall/data/clubs/clubBaseInfo.h"
#include "hall/data/message/ChatMsgText.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/ui/chat/ChatRoomView.h"
#include "hall/ui/chat/UIChatBox.h"
#include "hall/ui/notices/UINoticeItem.h"
#include "protocol/wire/HallCommands.h"
#include "protocol/wire/HallMessages.h"
#include "tests/hall/ui/notices/NoticesFixture.h"

namespace zavolo {
namespace {

MsgDataManager& messages() {
    return *MsgDataManager::getInstance();
}

class ChatRoomViewTest : public NoticesRoad {
protected:
    ChatRoomViewTest() { openHall(); }

    // Opens the room as the notice row and the profile do.
    void openRoom(ChatMsgData::ChatMsgFrom kind, int target, const std::string& name) {
        auto* data = make<ViewData>();
        data->setInt("RoomType", kind);
        data->setString("BackName", text("Message"));
        data->setString("ChatRoomName", name);
        // The key joins id and kind: friend 57 is kept in 57_0.xml and club 880 in 880_2.xml. An
        // id alone would mix a friend with a club of the same number.
        data->setString("FileKey", ChatMsgData::makeLocalFileKey(target, kind));
        data->setInt("NoticeDataID", target);
        data->setInt("InfoID", target);
        views().GotoView("ChatRoomView", data, ViewManager::Default, kSeconds);
        settle();
    }
    ChatRoomView* room() const { return dynamic_cast<ChatRoomView*>(views().GetView("ChatRoomView")); }
    ListView* bubbles() const { return dynamic_cast<ListView*>(room()->descendantByName("list_chat")); }
    // Gives -1 when there is no room or the room has no box yet, so a missing box can't pass for
    // an empty conversation, which counts 0.
    int bubbleCount() const { return room() && room()->chatBox() ? bubbles()->itemCount() : -1; }
    bool shows(std::string_view name) const {
        Node* node = room()->descendantByName(name);
        return node && node->isVisible();
    }
    // Writes to the local store itself, without the room, so it suits messages that should be
    // there before the room opens. The clock moves on first, so no two stored messages are made at
    // the same moment and their order is plain.
    void store(ChatMsgData::ChatMsgFrom kind, int target, const std::string& content, int sender) {
        Clock::advance(1);
        auto* msg = make<ChatMsgText>();
        msg->setContent(content);
        msg->setSenderID(sender);
        msg->setReceiverID(target);
        messages().saveChatMsgData(ChatMsgData::makeLocalFileKey(target, kind), msg);
    }
    void say(const std::string& words) {
        auto* field = dynamic_cast<TextField*>(room()->descendantByName("txf_chat"));
        tapAt(field->worldBox().centre());
        type(words);
        tap("btn_send");
    }
    void confirm() {
        tap("btn_center");
        settle();
    }
    // Sends a frame and waits until the client has announced it.
    void sendAndWait(std::uint16_t mainId, std::uint16_t subId, ByteView record, std::string_view announced) {
        // The listener is in place before the frame leaves, so the announcement can't slip by. It
        // is declared after `came`, so it is destroyed before the flag its callback writes to.
        bool came = false;
        Owner listener;
        listener.observe(announced, [&] { came = true; });
        hall.sendFrame(0, mainId, subId, record);
        EXPECT_TRUE(waitUntil([&] { return came; })) << announced;
    }
    // Sub 41 is waited for as the user's own leaving and any other value as a removed member, so
    // this fits subs 40 and 41 and nothing else.
    void sendClubRecord(std::uint16_t sub, ByteView record) {
        sendAndWait(104, sub, record, sub == 41 ? notification::kClubQuitUpdate : notification::kClubDelUserUpdate);
    }
};

TEST_F(ChatRoomViewTest, AFriendsRoomShowsTheNewestTwentyAndNoClubButtons) {
    // Odd lines come from Bruno and even ones from the user. Of the 25 stored, the room's first
    // page holds 20, so the five oldest stay in the file.
    for (int i = 1; i <= 25; ++i)
        store(ChatMsgData::FromFriend, kBruno, "line " + std::to_string(i), i % 2 ? kBruno : kMember);
    openRoom(ChatMsgData::FromFriend, kBruno, kBrunoName);
    EXPECT_EQ(dynamic_cast<Text*>(room()->descendantByName("txt_title"))->string(), kBrunoName);
    EXPECT_FALSE(shows("btn_settings"));
    EXPECT_FALSE(shows("btn_game_list"));
    ASSERT_EQ(bubbleCount(), 20);

    // Back to the hall and in again for the same friend: the box stays as it was.
    tap("btn_back");
    settle();
    openRoom(ChatMsgData::FromFriend, kBruno, kBrunoName);
    // Reading the history a second time into the same box would make this 40.
    EXPECT_EQ(bubbleCount(), 20);

    tap("btn_back");
    settle();
    openRoom(ChatMsgData::FromClub, kClub, kClubName);
    EXPECT_EQ(bubbleCount(), 0) << "another conversation gets a box of its own";
    EXPECT_TRUE(shows("btn_settings"));
    EXPECT_TRUE(shows("btn_game_list"));
    tap("btn_settings");
    settle();
    EXPECT_EQ(stack(), (std::vector<std::string>{"MainView", "ChatRoomView", "ClubInfoLayer"}));
    views().Back(ViewManager::Default, 0);
    settle();
    tap("btn_game_list");
    settle();
    EXPECT_EQ(stack(), (std::vector<std::string>{"MainView", "ChatRoomView", "GameManageView"}));
}

TEST_F(ChatRoomViewTest, WhatTheUserWritesIsStoredForTheFriendAndSentUnderTheSender) {
    openRoom(ChatMsgData::FromFriend, kBruno, kBrunoName);
    say("See you at nine");
    EXPECT_EQ(bubbleCount(), 1);
    // The user's own copy is filed under Bruno, 57, and names him as receiver; the copy in the
    // frame below is turned round to name the sender.
    const auto stored = messages().getChatMsgListFromLocal("57_0.xml", "", 5);
    ASSERT_EQ(stored.size(), 1U);
    EXPECT_EQ(stored.front()->getReceiverID(), kBruno);
    EXPECT_EQ(stored.front()->getReceiveName(), kBrunoName);

    ASSERT_TRUE(waitForFrames(0, 105, 1, 1));
    const Bytes frame = lastFrame(0, 105, 1).payload;
    const auto head = readRecord<wire::ChatReqHead>(frame);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->senderID, kMember);
    EXPECT_EQ(head->targetID, kBruno);
    EXPECT_EQ(head->fromType, ChatMsgData::FromFriend);
    // The payload is the fixed head, four more bytes and then the message as JSON up to the end of
    // the frame, so the text starts at sizeof(ChatReqHead) + 4.
    const std::string json(frame.begin() + sizeof(wire::ChatReqHead) + 4, frame.end());
    auto* sent = make<ChatMsgText>(json);
    EXPECT_EQ(sent->getContent(), "See you at nine");
    EXPECT_EQ(sent->getReceiverID(), kMember) << "Bruno's device files it under the sender";
    EXPECT_EQ(sent->getReceiveName(), "River Queen");
}

TEST_F(ChatRoomViewTest, AMessageShowsOnceAndOnlyInItsOwnConversation) {
    store(ChatMsgData::FromFriend, kBruno, "stored", kBruno);
    // A message that comes while the room slides in is already stored when the history is read.
    auto* data = make<ViewData>();
    data->setInt("RoomType", ChatMsgData::FromFriend);
    data->setString("ChatRoomName", kBrunoName);
    data->setString("FileKey", "57_0.xml");
    data->setInt("NoticeDataID", kBruno);
    views().GotoView("ChatRoomView", data, ViewManager::Default, kSeconds);
    // Three frames leave the room still on its way in. Settling here would open it first and test
    // the plain case of a message into an open room.
    step(3);
    receive(ChatMsgData::FromFriend, "on the way");
    settle();
    // One stored and one that came during the slide; three would mean that the second was shown
    // both on arrival and from the history.
    EXPECT_EQ(bubbleCount(), 2);

    // Club 57 is not friend 57.
    receive(ChatMsgData::FromClub, "club talk", 10003, kBruno);
    EXPECT_EQ(bubbleCount(), 2);
    receive(ChatMsgData::FromFriend, "one more");
    EXPECT_EQ(bubbleCount(), 3);
    EXPECT_EQ(badge(), 1) << "what comes into the open room is read; the club's line waits, under the key it shares";
}

TEST_F(ChatRoomViewTest, OpeningTheConversationReadsItsNotice) {
    receive(ChatMsgData::FromFriend, "one");
    receive(ChatMsgData::FromFriend, "two");
    ASSERT_EQ(badge(), 2);
    openRoom(ChatMsgData::FromFriend, kBruno, kBrunoName);
    EXPECT_EQ(badge(), 0);
    EXPECT_EQ(messages().getNoticeMsgFromLocal(chatKey(kBruno))->getNewCount(), 0);
}

TEST_F(ChatRoomViewTest, LeavingTheClubWaitsUntilTheRoomIsOnTopAndSparesTheFriendOfTheSameId) {
    receive(ChatMsgData::FromFriend, "hello from Bruno");
    openRoom(ChatMsgData::FromClub, kClub, kClubName);
    say("bye all");
    tap("btn_settings");
    settle();
    ASSERT_EQ(stack(), (std::vector<std::string>{"MainView", "ChatRoomView", "ClubInfoLayer"}));

    // The first record names another club, 881, and the second another member, 10003. The third is
    // the user's own leaving of club 880, the one the question is for.
    sendClubRecord(41, bytesOf(wire::CMD_SC_ExitClubBack{.result = 1, .clubID = kClub + 1}));
    sendClubRecord(40, bytesOf(wire::ClubMemberRemovedBack{.userID = 10003, .clubID = kClub}));
    sendClubRecord(41, bytesOf(wire::CMD_SC_ExitClubBack{.result = 1, .clubID = kClub}));
    step(5);
    EXPECT_FALSE(MessageBox::IsShow()) << "not on the club's screen";
    views().Back(ViewManager::Default, 0);
    settle();
    step();
    ASSERT_TRUE(showsMessage(text("ChatRoomDelete")));
    confirm();
    EXPECT_EQ(stack(), (std::vector<std::string>{"MainView"})) << "back from the room, not from another screen";
    EXPECT_FALSE(files().exists(UserData::getInstance()->getLocalChatMsgDataFolder() + "880_2.xml"));
    EXPECT_TRUE(files().exists(UserData::getInstance()->getLocalChatMsgDataFolder() + "57_0.xml"));
    EXPECT_NE(row(chatKey(kBruno)), nullptr);
}

// The club's question waits under the screen above the room; when the room is named again for a friend before it
// is on top, the club's conversation still goes, and the friend's stays.
TEST_F(ChatRoomViewTest, AClosingThatWaitsIsForTheClubEvenWhenTheRoomIsNamedForAFriend) {
    receive(ChatMsgData::FromFriend, "hello from Bruno");
    openRoom(ChatMsgData::FromClub, kClub, kClubName);
    say("bye all");
    views().GotoView("ClubInfoLayer", ViewManager::Default, 0);
    settle();
    sendClubRecord(40, bytesOf(wire::ClubMemberRemovedBack{.userID = kMember, .clubID = kClub}));
    step(5);
    ASSERT_FALSE(MessageBox::IsShow());

    // The room is already on the stack below the club's screen, so this brings the same one back
    // under a new name instead of adding a second; the stack checked below has it once.
    openRoom(ChatMsgData::FromFriend, kBruno, kBrunoName);
    step(5);
    EXPECT_FALSE(MessageBox::IsShow()) << "the friend's room has nothing to close";
    EXPECT_EQ(stack(), (std::vector<std::string>{"MainView", "ChatRoomView"}));
    const std::string folder = UserData::getInstance()->getLocalChatMsgDataFolder();
    EXPECT_TRUE(files().exists(folder + "57_0.xml"));
    EXPECT_NE(row(chatKey(kBruno)), nullptr);
    // Gone without a confirmation: the waiting deletion is carried out when the room turns to
    // another conversation, and it takes the club's file, not the one the room now shows.
    EXPECT_FALSE(files().exists(folder + "880_2.xml"));
}

TEST_F(ChatRoomViewTest, ASharedIdLeavesTheFriendsHistoryWhenTheClubGoes) {
    receive(ChatMsgData::FromFriend, "hello from Bruno");
    // Club 57 and friend 57 have separate files, 57_2.xml and 57_0.xml, but share one notice key.
    // Deleting by id alone would take Bruno's history, and dropping the notice with the club would
    // take his row.
    openRoom(ChatMsgData::FromClub, kBruno, "Bruno's Club");
    sendClubRecord(40, bytesOf(wire::ClubMemberRemovedBack{.userID = kMember, .clubID = kBruno}));
    step(2);
    ASSERT_TRUE(showsMessage(text("ChatRoomDelete")));
    confirm();
    EXPECT_TRUE(files().exists(UserData::getInstance()->getLocalChatMsgDataFolder() + "57_0.xml"));
    EXPECT_NE(messages().getNoticeMsgFromLocal(chatKey(kBruno)), nullptr);
}

TEST_F(ChatRoomViewTest, ARelationErrorWaitsForTheRoomAndTheCheckAnswerLeadsToTheDeletion) {
    openRoom(ChatMsgData::FromFriend, kBruno, kBrunoName);
    say("still friends?");
    views().GotoView("ClubInfoLayer", ViewManager::Default, 0);
    settle();
    sendAndWait(204, 6, bytesOf(wire::RelationshipError{.fromType = 0, .errorCode = 1, .targetID = kBruno}),
                notification::kRelationshipError);
    step(5);
    EXPECT_FALSE(MessageBox::IsShow());
    views().Back(ViewManager::Default, 0);
    settle();
    step();
    ASSERT_TRUE(showsMessage(text("IsNotTheFriend")));
    confirm();
    EXPECT_EQ(stack(), (std::vector<std::string>{"MainView"}));
    EXPECT_EQ(messages().getNoticeMsgFromLocal(chatKey(kBruno)), nullptr);

    // The check's answer: a pass says nothing; a refusal says why and then closes the conversation.
    openRoom(ChatMsgData::FromFriend, kBruno, kBrunoName);
    for (const int result : {1, 0}) {
        auto* answer = make<ViewData>();
        answer->setInt("TargetID", kBruno);
        answer->setInt("FromType", 0);
        answer->setInt("CheckResult", result);
        engine::post(notification::kChatDataRelationQuery, answer);
        step();
    }
    ASSERT_TRUE(showsMessage(formatText(text("CheckChatQueryMsg1"), kBrunoName)));
    confirm();
    step();
    ASSERT_TRUE(showsMessage(text("ChatRoomDelete"))) << "the second box comes once the first has gone";
    confirm();
    EXPECT_EQ(stack(), (std::vector<std::string>{"MainView"}));
}

// The games button hangs below the title bar at the right, where the user's own bubbles have their avatar: a club's
// conversation begins under it, and a friend's, which has no such button, right under the bar.
TEST_F(ChatRoomViewTest, TheGamesButtonCoversNoMessage) {
    store(ChatMsgData::FromClub, kClub, "Count me in", kMember);
    openRoom(ChatMsgData::FromClub, kClub, kClubName);
    ASSERT_EQ(bubbleCount(), 1);
    // World y grows upwards: maxY is a box's upper edge and minY its lower one. The list has to
    // end below the button's lower edge, since bubbles pass through the whole of the list as it
    // scrolls.
    const Rect button = room()->descendantByName("btn_game_list")->worldBox();
    EXPECT_FALSE(bubbles()->item(0)->worldBox().intersects(button));
    EXPECT_LT(bubbles()->worldBox().maxY(), button.minY()) << "nor does one that scrolls up";
    saveScreen("ChatRoom_club_own_message_en");

    tap("btn_back");
    settle();
    store(ChatMsgData::FromFriend, kBruno, "Count me in", kMember);
    openRoom(ChatMsgData::FromFriend, kBruno, kBrunoName);
    ASSERT_EQ(bubbleCount(), 1);
    // Equal and not just below: without the games button there is no strip to leave room for, so
    // the list reaches the bar itself.
    EXPECT_EQ(bubbles()->worldBox().maxY(), room()->descendantByName("img_top_bg")->worldBox().minY());
}

// A club conversation longer than the screen scrolls under the title bar and the games strip, which cover none of
// its bubbles. In both languages, for people to look at.
TEST_F(ChatRoomViewTest, ALongClubConversationStaysUnderTheGamesStrip) {
    // Tables 1, 4, 7 and 10 are the user's own lines and the other eight come from member 10003,
    // so both sides of the conversation are in the picture.
    for (int at = 0; at < 12; ++at)
        store(ChatMsgData::FromClub, kClub, fmt::format("Table {} at nine, who is in?", at + 1),
              at % 3 == 0 ? kMember : 10003);
    for (const int language : {Languages::kEnglish, Languages::kChinese}) {
        SCOPED_TRACE(language);
        Languages::getInstance()->setLocalLanguage(language);
        // The language is set first and the root screens are opened again after it, so that the
        // room is built with the new texts. The stored messages outlast this, which is why 12
        // bubbles are expected in both rounds.
        openAsRoot("LoginView");
        openAsRoot("MainView");
        openRoom(ChatMsgData::FromClub, kClub, language == Languages::kEnglish ? kClubName : "河边俱乐部");
        ASSERT_EQ(bubbleCount(), 12);
        const float stripBottom = room()->descendantByName("ly_games")->worldBox().minY();
        EXPECT_LE(bubbles()->worldBox().maxY(), stripBottom);
        saveScreen(language == Languages::kEnglish ? "ChatRoom_club_long_en" : "ChatRoom_club_long_zh");
    }
}

TEST_F(ChatRoomViewTest, LooksFinishedInBothLanguages) {
    store(ChatMsgData::FromClub, kClub, "Who is up for a table at nine?", 10003);
    store(ChatMsgData::FromClub, kClub, "Count me in", kMember);
    openRoom(ChatMsgData::FromClub, kClub, kClubName);
    saveScreen("ChatRoom_club_en");
    // Opened over the club's room with no step back, so the room goes straight from one
    // conversation to the other.
    openRoom(ChatMsgData::FromFriend, kBruno, kBrunoName);
    saveScreen("ChatRoom_friend_en");

    Languages::getInstance()->setLocalLanguage(Languages::kChinese);
    openAsRoot("LoginView");
    openAsRoot("MainView");
    openRoom(ChatMsgData::FromClub, kClub, "河边俱乐部");
    saveScreen("ChatRoom_club_zh");
}

}  // namespace
}  // namespace zavolo
