/*
 * Follows messages from their arrival to the notice list's rows, counts, stored files and
 * requests. They come in through receive or the update methods of MsgDataManager, and a test then
 * compares what the row, the badge and the store say about the same notice. The list cleans up and
 * asks the service for system messages on its first entry, so whatever a test wants it to find or
 * be answered must be in place before the hall opens. Touch tests go through centreOf or tapNode
 * and let time pass before they look at the result.
 */
#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/util/MD5.h"
#include "core/view/MessageBox.h"
#include "engine/audio/Audio.h"
#include "engine/io/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "hall/data/message/ChatMsgText.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/data/message/NoticeChatData.h"
#include "hall/data/message/NoticeGameChatData.h"
#include "hall/data/message/NoticeSystemData.h"
#include "hall/data/message/SystemMsgData.h"
#include "hall/ui/MainView.h"
#include "hall/ui/notices/UINoticeItem.h"
#include "hall/ui/notices/UINoticeList.h"
#include "protocol/TexasHoldemConfig.h"
#include "protocol/wire/TableRecord.h"
#include "tests/hall/ui/notices/NoticesFixture.h"

namespace zavolo {
namespace {

// Also the receiver of the table's chat lines and the tail of its row key, 2_314159.
constexpr int kTableCode = 314159;

MsgDataManager& messages() {
    return *MsgDataManager::getInstance();
}

// A table that `creator` made `minutesAgo`, for `minutes`.
TexasHoldemConfig* table(int minutesAgo, int minutes, int state, int code = kTableCode) {
    // The start is counted back from now, so a started table is over once minutesAgo exceeds
    // minutes: table(1, 60, ...) has 59 minutes left, table(61, 60, ...) ended a minute ago.
    // Fields that are not set below stay zero.
    wire::TableRecord record{};
    record.gameType = 7;
    record.gameID = 7;
    record.gameState = static_cast<std::uint16_t>(state);
    record.gameCode = code;
    record.createrID = 4242;
    record.createTime = static_cast<int>(DateTime::Now().TimeSeconds()) - minutesAgo * 60;
    record.createrName = "Dana";
    record.gameName = "Friday Night";
    record.gameTime = minutes;
    record.smallBlind = 5;
    record.bigBlind = 10;
    return TexasHoldemConfig::createFromRecord(record, false);
}

// The receiver of a waiting-room line is the table's code, not a person, and the sender is the
// same Dana whom table() names as the creator.
ChatMsgText* waitingRoomLine(const std::string& text, int code = kTableCode) {
    auto* msg = make<ChatMsgText>();
    msg->setContent(text);
    msg->setSenderID(4242);
    msg->setSenderName("Dana");
    msg->setReceiverID(code);
    return msg;
}

class UINoticeListTest : public NoticesRoad {
protected:
    // A success without messages is the default answer, so opening the hall adds no system row
    // unless the test has set another answer first.
    UINoticeListTest() { answer(UINoticeList::kSystemMsgPath, R"({"errcode":0,"data":[]})"); }

    int storedCount(const std::string& key) {
        // -1 means that nothing is stored, which keeps a missing notice apart from one that has
        // been read and counts 0.
        NoticeMsgData* stored = messages().getNoticeMsgFromLocal(key);
        return stored ? stored->getNewCount() : -1;
    }
    std::vector<std::string> rowKeys() const {
        std::vector<std::string> keys;
        // Item 0 is the top row, so the result can be compared with the order on the screen. The
        // items must all be UINoticeItem, since the cast is used unchecked.
        ListView* list = notices()->list();
        for (int index = 0; index < list->itemCount(); ++index)
            keys.push_back(dynamic_cast<UINoticeItem*>(list->item(index))->getDataKey());
        return keys;
    }
    // Where the node is once the list has laid its rows out.
    Vec2 centreOf(const Node& node) const {
        // Rows that were just added or moved get their place in doLayout; a centre taken before it
        // could send the touch to where the row no longer is.
        notices()->list()->doLayout();
        return node.worldBox().centre();
    }
    void swipeLeft(const UINoticeItem& item) {
        const Vec2 centre = centreOf(item);
        // 300 across is far more than the 79 that another test shows to be too short. The half
        // second afterwards lets the row finish sliding before it is looked at.
        drag(centre, centre + Vec2{-300, 0}, 12);
        advance(0.5);
    }
};

TEST_F(UINoticeListTest, MessagesCountOnTheirRowsAndTheBadgeIsTheSumOfTheRows) {
    openHall();
    receive(ChatMsgData::FromFriend, "Are you in tonight?");
    UINoticeItem* bruno = row(chatKey(kBruno));
    ASSERT_NE(bruno, nullptr);
    EXPECT_EQ(rowBadge(*bruno), "1");
    EXPECT_EQ(badge(), 1);
    EXPECT_EQ(dynamic_cast<Text*>(bruno->descendantByName("txt_title"))->string(), kBrunoName);
    EXPECT_EQ(dynamic_cast<Text*>(bruno->descendantByName("txt_content"))->string(), "Bruno: Are you in tonight?");

    receive(ChatMsgData::FromClub, "Table at nine", 10003);
    receive(ChatMsgData::FromFriend, "Bring chips");
    // The pointer from the first message still serves: a second message changes the row it finds
    // and makes no new one. Bruno's 2 and the club's 1 give the badge its 3.
    EXPECT_EQ(rowBadge(*bruno), "2");
    EXPECT_EQ(badge(), 3);
    EXPECT_EQ(storedCount(chatKey(kBruno)), 2) << "the store keeps the running count";
    EXPECT_EQ(rowKeys(), (std::vector<std::string>{chatKey(kBruno), chatKey(kClub)}))
        << "the newest conversation goes to the top";

    // The notice is removed from the store, not from the list; the list has to hear of it, drop
    // the row and take Bruno's 2 off the 3.
    messages().removeNoticeMsgData(chatKey(kBruno));
    EXPECT_EQ(row(chatKey(kBruno)), nullptr);
    EXPECT_EQ(badge(), 1) << "a deleted notice takes its count off the badge";
}

TEST_F(UINoticeListTest, ATablesStartDoesNotDoubleItsUnreadCount) {
    openHall();
    // The first line comes with the table's record, the second with its code alone. Both must find
    // the same notice, which then counts 2.
    messages().updateGameChatMsg(waitingRoomLine("Seats are open"), table(1, 60, GameConfig::WaitingRoom));
    messages().updateGameChatMsg(waitingRoomLine("Starting soon"), kTableCode);
    const std::string key = NoticeGameChatData::getDataKeyWithGameCode(kTableCode);
    ASSERT_NE(row(key), nullptr);
    EXPECT_EQ(rowBadge(*row(key)), "2");

    // The table controller announces the stored notice again when the table starts.
    auto* started = dynamic_cast<NoticeGameChatData*>(messages().getNoticeMsgFromLocal(key));
    started->setGameState(GameConfig::Started);
    // The notice announced here already carries its count of 2. The row has to take that number
    // over; adding it to the 2 it shows would make 4.
    messages().updateNoticeMsg(started, true);
    EXPECT_EQ(rowBadge(*row(key)), "2");
    EXPECT_EQ(badge(), 2);
    EXPECT_EQ(storedCount(key), 2);
    EXPECT_EQ(dynamic_cast<Text*>(row(key)->descendantByName("txt_word_state"))->string(), text("GameInGame"));
}

// Twice the label's width on one line can still wrap onto a third line at whole words: the row's content stays in
// its box, and a system notice's long content too.
TEST_F(UINoticeListTest, ALongContentStaysWithinItsRowsTwoLines) {
    openHall();
    ChatMsgText* line = waitingRoomLine("Table created. Share the code so your friends can join you at the table");
    line->setSenderName("Adazavolozavolozavolozav");
    messages().updateGameChatMsg(line, table(1, 60, GameConfig::WaitingRoom));
    auto* system = make<SystemMsgData>();
    system->setTitle(
        "The spring season starts on Monday with new tables, new prizes and a shop full of chips for "
        "every player who signs in before the end of the week");
    messages().updateSystemMsg(system);

    // The system row's key does not depend on the message, so a NoticeSystemData made just for
    // this line is enough to ask for it.
    for (UINoticeItem* item :
         {row(NoticeGameChatData::getDataKeyWithGameCode(kTableCode)), row(NoticeSystemData(system).getDataKey())}) {
        ASSERT_NE(item, nullptr);
        const auto* content = dynamic_cast<Text*>(item->descendantByName("txt_content"));
        // The three checks belong together: the dots show that the text was cut, the height that
        // it was cut enough, and the line count that it was not cut down to a single line.
        EXPECT_TRUE(content->string().ends_with("...")) << content->string();
        EXPECT_LE(content->textSize().height, content->contentSize().height) << content->string();
        EXPECT_GT(content->lineCount(), 1) << content->string();
    }
    saveScreen("NoticeList_long_en");
}

TEST_F(UINoticeListTest, ANoticeBeforeTheFirstEntryAddsToTheStoredCount) {
    openHall();
    receive(ChatMsgData::FromFriend, "One");
    receive(ChatMsgData::FromFriend, "Two");
    ASSERT_EQ(storedCount(chatKey(kBruno)), 2);

    // The next run: a message comes while the hall is being opened, before its list has entered the scene.
    restartEngine();
    // The steps of opening the hall are written out here, because the message has to be put in
    // between the single step, after which the list exists, and settle(), which lets it enter.
    UserData::getInstance()->setUserID(kMember);
    views().SetViewFactory(new HallViews);
    openAsRoot("LoginView");
    views().GotoView("MainView", ViewManager::ToRoot, ViewManager::Default, kSeconds);
    step();
    ASSERT_NE(notices(), nullptr);
    messages().updateChatMsg(ChatMsgData::FromFriend, [] {
        auto* msg = make<ChatMsgText>();
        msg->setContent("Three");
        msg->setSenderID(kBruno);
        msg->setSenderName(kBrunoName);
        msg->setReceiverID(kBruno);
        return msg;
    }());
    settle();
    // 2 from the run before and 1 now. A message taken for a fresh notice would leave 1, and a
    // stored count added once more on entry would give more than 3.
    EXPECT_EQ(storedCount(chatKey(kBruno)), 3);
    ASSERT_NE(row(chatKey(kBruno)), nullptr);
    EXPECT_EQ(rowBadge(*row(chatKey(kBruno))), "3");
    EXPECT_EQ(badge(), 3);
}

TEST_F(UINoticeListTest, RowsStandBySortLevelThenNewestFirst) {
    openHall();
    receive(ChatMsgData::FromFriend, "Friend first");
    auto* system = make<SystemMsgData>();
    system->setID(9);
    system->setTitle("Maintenance tonight");
    messages().updateSystemMsg(system);
    messages().updateGameChatMsg(waitingRoomLine("Seats are open"), table(1, 60, GameConfig::WaitingRoom));
    receive(ChatMsgData::FromFriend, "Friend again", 10002);
    // The last friend message is the newest of all, yet the system row and the table stand above
    // it, because level goes before time. The two chats share a level, so 10002 stands above the
    // older Bruno.
    EXPECT_EQ(rowKeys(), (std::vector<std::string>{"0_-1000", "2_314159", chatKey(10002), chatKey(kBruno)}));
    EXPECT_EQ(badge(), 4);
}

TEST_F(UINoticeListTest, TheFirstEntryDropsEndedTablesAndAsksForSystemMessagesSinceTheNewestKnown) {
    // Everything up to openHall is stored in advance, as the list looks for ended tables and for
    // the newest system notice when it is first entered.
    auto* system = make<SystemMsgData>();
    system->setID(3);
    system->setTitle("Welcome");
    auto* known = make<NoticeSystemData>(system);
    // This time must come back in the request as ltime, with a bar between date and time and with
    // month and day padded to two digits: 2017-03-05|14:07:09.
    known->setTime(DateTime(2017, 3, 5, 14, 7, 9));
    messages().saveNoticeMsgData(known);
    // Started 120 minutes ago for 60, so it has been over for an hour when the hall opens.
    messages().updateGameChatMsg(waitingRoomLine("Long gone", 27182), table(120, 60, GameConfig::Started, 27182));
    const std::string gameFile = UserData::getInstance()->getLocalChatMsgDataFolder() + "27182_3.xml";
    // Without this a file that was never written would pass below for one that was removed.
    ASSERT_TRUE(files().exists(gameFile));
    // The service leaves the code out of this reply, which is a success all the same.
    answer(UINoticeList::kSystemMsgPath,
           R"({"data":[{"msg_id":"12","msg_type":"1","msg_title":"New season","msg_intro":"Ranks reset",
               "start_time":"2017-03-06 10:00:00"},{"msg_id":"13x","msg_title":"Second"}]})");

    openHall();
    EXPECT_EQ(row("2_27182"), nullptr);
    EXPECT_FALSE(files().exists(gameFile)) << "the ended table's chat goes too";
    ASSERT_TRUE(waitForRequests(UINoticeList::kSystemMsgPath, 1));
    const Request request = requests(UINoticeList::kSystemMsgPath).front();
    EXPECT_EQ(request.params.at("ltime"), "2017-03-05|14:07:09");
    // The hash is made again here from the salt, the parameter and the closing m=. The bar goes
    // into it as it stands, so hashing an encoded form of the time would not match.
    EXPECT_EQ(request.params.at("hash"), MD5::MakeMD5(std::string(kSalt) + "ltime=2017-03-05|14:07:09&m="));

    // Both entries must be kept, although the second has an id that is not a plain number and
    // comes without type, intro and start time.
    ASSERT_TRUE(waitUntil([&] { return messages().getSystemMsgListFromLocal("", 10).size() == 2; }));
    UINoticeItem* systemRow = row("0_-1000");
    ASSERT_NE(systemRow, nullptr);
    // One row stands for all system messages and shows the last one of the reply.
    EXPECT_EQ(dynamic_cast<Text*>(systemRow->descendantByName("txt_content"))->string(), "Second");

    // Leaving the tab and coming back asks nothing again.
    tap("chb_contacts");
    tap("chb_moments");
    // A request that must not come cannot be waited for, so a few steps give it the chance to show
    // up before the count is taken.
    step(5);
    EXPECT_EQ(requests(UINoticeList::kSystemMsgPath).size(), 1U);
}

// However many messages one reply brings, they are stored together and the system row hears of them once, counting
// each unread one on top of those it showed: two unread system messages are two.
TEST_F(UINoticeListTest, ASystemMessageReplyIsStoredAtOnceAndEachUnreadMessageCounts) {
    // The stored messages are still unread when the reply comes, so both numbers add up: Case{2,
    // 3} must show 5 on the row, on the badge and in the store, after a single announcement.
    struct Case {
        int storedBefore;
        int inReply;
    };
    for (const Case c : {Case{0, 2}, Case{1, 1}, Case{2, 3}}) {
        const std::string what = fmt::format("{} stored, {} in the reply", c.storedBefore, c.inReply);
        // The rounds share one user and one store. Messages or a count left from the round before
        // would be added to this one's.
        messages().clearLocalSystemMsgData();
        messages().clearLocalNoticeMsgData();
        for (int i = 1; i <= c.storedBefore; ++i) {
            auto* msg = make<SystemMsgData>();
            msg->setID(i);
            msg->setTitle(fmt::format("Earlier {}", i));
            messages().updateSystemMsg(msg);
        }
        std::string data;
        // The reply's ids start at 101, clear of the stored ones, which start at 1. A comma goes
        // before each entry but the first, and the doubled braces are how fmt writes a single one.
        for (int i = 1; i <= c.inReply; ++i)
            data += fmt::format(R"({}{{"msg_id":"{}","msg_title":"News {}"}})", i > 1 ? "," : "", 100 + i, i);
        answer(UINoticeList::kSystemMsgPath, fmt::format(R"({{"errcode":0,"data":[{}]}})", data));
        int announced = 0;
        std::size_t storedWhenAnnounced = 0;
        // Declared after the two variables its callback writes to, so it is destroyed before them.
        Owner listener;
        listener.observe(notification::kNoticeDataUpdate, [&](const Payload& payload) {
            const auto* notice = payload.object<NoticeMsgData>();
            // The stored messages are titled Earlier, so a notice that still shows one of them is
            // passed over and only those with the reply's news are counted.
            if (!notice || !notice->getContent().starts_with("News"))
                return;
            ++announced;
            // Read inside the callback, because the order matters: if the notice were announced
            // before the whole reply was stored, fewer than storedBefore + inReply would be found
            // here. The limit of 20 is well above the largest sum, 5.
            storedWhenAnnounced = messages().getSystemMsgListFromLocal("", 20).size();
        });

        // A hall of its own, whose list asks for the system messages on its first entry.
        openAsRoot("LoginView");
        openAsRoot("MainView");
        const std::string last = fmt::format("News {}", c.inReply);
        // The title of the last entry tells that the whole reply has reached the row. The row may
        // not exist at first, hence the null check.
        ASSERT_TRUE(waitUntil([&] {
            const UINoticeItem* system = row("0_-1000");
            return system && dynamic_cast<Text*>(system->descendantByName("txt_content"))->string() == last;
        })) << what;
        // Leaves room for a second announcement, which would make the count below 2 instead of 1.
        step(2);
        EXPECT_EQ(announced, 1) << what;
        EXPECT_EQ(storedWhenAnnounced, static_cast<std::size_t>(c.storedBefore + c.inReply)) << what;
        const std::string count = std::to_string(c.storedBefore + c.inReply);
        EXPECT_EQ(rowBadge(*row("0_-1000")), count) << what;
        EXPECT_EQ(badge(), c.storedBefore + c.inReply) << what;
        EXPECT_EQ(storedCount("0_-1000"), c.storedBefore + c.inReply) << what;
    }
    saveScreen("NoticeList_system_counted_en");
}

TEST_F(UINoticeListTest, WithoutASystemNoticeTheRequestReachesBackThreeMonths) {
    answer(UINoticeList::kSystemMsgPath, "not json");
    openHall();
    ASSERT_TRUE(waitForRequests(UINoticeList::kSystemMsgPath, 1));
    DateTime since = DateTime::Now();
    since.AddMonths(-3);
    const std::string ltime = requests(UINoticeList::kSystemMsgPath).front().params.at("ltime");
    // Only the ten characters of the date are compared, since the clock has moved on between the
    // request and the DateTime::Now() above.
    EXPECT_EQ(ltime.substr(0, 10), since.ToString("%Y-%m-%d"));
    step(5);
    EXPECT_EQ(notices()->list()->itemCount(), 0) << "a reply that is no JSON shows nothing";
}

TEST_F(UINoticeListTest, TappingAChatRowReadsItAndOpensTheConversation) {
    openHall();
    receive(ChatMsgData::FromFriend, "Are you in tonight?");
    receive(ChatMsgData::FromFriend, "Bring chips");
    tapNode(*row(chatKey(kBruno)));
    settle();
    EXPECT_EQ(stack(), (std::vector<std::string>{"MainView", "ChatRoomView"}));
    // One tap reads both messages: the badge and the stored count go from 2 to 0. The row itself
    // stays in the list.
    EXPECT_EQ(badge(), 0);
    EXPECT_EQ(storedCount(chatKey(kBruno)), 0);
    EXPECT_EQ(rowBadge(*row(chatKey(kBruno))), "");
}

TEST_F(UINoticeListTest, AChatRowSlidesOpenToItsDeleteButtonAndOnlyWithinIt) {
    openHall();
    receive(ChatMsgData::FromFriend, "Are you in tonight?");
    auto* system = make<SystemMsgData>();
    system->setTitle("Welcome");
    messages().updateSystemMsg(system);
    UINoticeItem* chat = row(chatKey(kBruno));
    UINoticeItem* systemRow = row("0_-1000");
    auto* deleteButton = dynamic_cast<Button*>(chat->descendantByName("btn_delete"));

    swipeLeft(*systemRow);
    EXPECT_FALSE(systemRow->isOpen()) << "only chat rows move";
    swipeLeft(*chat);
    EXPECT_TRUE(chat->isOpen());
    // The content comes to rest one button's width left of 0 and does not follow the finger's 300.
    EXPECT_FLOAT_EQ(chat->descendantByName("ly_content")->position().x, -deleteButton->contentSize().width);

    // A tap on the open row closes it; the next one opens the conversation.
    tapNode(*chat->descendantByName("txt_title"));
    advance(0.5);
    EXPECT_FALSE(chat->isOpen());
    // The tap that closes the row is used up by that and must not open the conversation as well.
    EXPECT_EQ(stack(), (std::vector<std::string>{"MainView"}));

    swipeLeft(*chat);
    // Bruno's message and the system one, which leaves 1 after the delete.
    EXPECT_EQ(badge(), 2);
    const std::string file = UserData::getInstance()->getLocalChatMsgDataFolder() + "57_0.xml";
    // The file has to be there before the tap, or its absence afterwards would say nothing about
    // the delete button.
    ASSERT_TRUE(files().exists(file));
    tapNode(*deleteButton);
    EXPECT_EQ(row(chatKey(kBruno)), nullptr);
    EXPECT_EQ(badge(), 1);
    EXPECT_FALSE(files().exists(file));
}

TEST_F(UINoticeListTest, AVerticalDragClosesASwipedRowAndTouchesWaitWhileAMessageBoxIsOpen) {
    openHall();
    receive(ChatMsgData::FromFriend, "Are you in tonight?");
    UINoticeItem* chat = row(chatKey(kBruno));
    const Vec2 centre = centreOf(*chat);
    drag(centre, centre + Vec2{-79, 0}, 4);
    advance(0.5);
    EXPECT_FALSE(chat->isOpen()) << "79 across does not swipe";
    swipeLeft(*chat);
    ASSERT_TRUE(chat->isOpen());
    // Down is negative y. The row that the drag of 29 leaves open is the one that the drag of 31
    // closes, so it needs no new swipe in between.
    drag(centre, centre + Vec2{0, -29}, 6);
    advance(0.5);
    EXPECT_TRUE(chat->isOpen()) << "29 down leaves it open";
    drag(centre, centre + Vec2{0, -31}, 6);
    advance(0.5);
    EXPECT_FALSE(chat->isOpen()) << "31 down closes it";

    MessageBox::Show("Hold on");
    tapNode(*chat);
    settle();
    EXPECT_EQ(stack(), (std::vector<std::string>{"MainView"}));
    // The unread count shows that the tap was held back altogether: it opened nothing and did not
    // mark the message as read either.
    EXPECT_EQ(badge(), 1);
}

TEST_F(UINoticeListTest, AnEndedTableIsRemovedWhenTappedInsteadOfEntered) {
    openHall();
    receive(ChatMsgData::FromFriend, "Are you in tonight?");
    // The table is over by one minute, but the hall is already open, so the clean-up of the first
    // entry has passed and the row stands until it is tapped.
    messages().updateGameChatMsg(waitingRoomLine("Last hand"), table(61, 60, GameConfig::Started));
    const std::string key = NoticeGameChatData::getDataKeyWithGameCode(kTableCode);
    ASSERT_NE(row(key), nullptr);
    EXPECT_EQ(badge(), 2);
    tapNode(*row(key));
    settle();
    EXPECT_EQ(row(key), nullptr);
    EXPECT_EQ(messages().getNoticeMsgFromLocal(key), nullptr);
    // The table's unread line goes off the badge with its row, and Bruno's 1 remains.
    EXPECT_EQ(badge(), 1);
    EXPECT_EQ(stack(), (std::vector<std::string>{"MainView"}));
}

TEST_F(UINoticeListTest, TheNewMessageSoundPlaysAtMostOnceASecondAndOnlyWhenWanted) {
    constexpr const char* kSound = "sound/hall_chatremind.ogg";
    UserData::getInstance()->setIsPlayNoticeSound(true);
    openHall();
    receive(ChatMsgData::FromFriend, "one");
    receive(ChatMsgData::FromClub, "two", 10003);
    // The wait between two sounds is shared by all rows: a friend's and a club's message together
    // play it once.
    EXPECT_EQ(audio().timesPlayed(kSound), 1) << "two rows within a second";
    advance(1);
    receive(ChatMsgData::FromFriend, "one second on");
    // After one second the sound is still held back. The next message, a further second on, plays
    // it, so a message that stayed silent does not start the wait again.
    EXPECT_EQ(audio().timesPlayed(kSound), 1);
    advance(1);
    receive(ChatMsgData::FromFriend, "three");
    EXPECT_EQ(audio().timesPlayed(kSound), 2);

    UserData::getInstance()->setIsPlayNoticeSound(false);
    // Two seconds were enough for the sound above, so the silence here can come only from the
    // setting.
    advance(2);
    receive(ChatMsgData::FromFriend, "four");
    EXPECT_EQ(audio().timesPlayed(kSound), 2);
}

TEST_F(UINoticeListTest, LooksFinishedInBothLanguages) {
    UserData::getInstance()->setIsPlayNoticeSound(false);
    openHall();
    auto* earlier = make<SystemMsgData>();
    earlier->setID(1);
    earlier->setTitle("Ranks reset tonight");
    messages().updateSystemMsg(earlier);
    auto* system = make<SystemMsgData>();
    system->setID(2);
    system->setTitle("The spring season starts on Monday");
    messages().updateSystemMsg(system);
    messages().updateGameChatMsg(waitingRoomLine("Seats are open, two more and we start"),
                                 table(1, 60, GameConfig::WaitingRoom));
    receive(ChatMsgData::FromClub, "Who is up for a table at nine? Bring a friend, the more the merrier", 10003);
    receive(ChatMsgData::FromFriend, "Are you in tonight?");
    EXPECT_EQ(rowBadge(*row("0_-1000")), "2");
    saveScreen("NoticeList_en");
    swipeLeft(*row(chatKey(kClub)));
    saveScreen("NoticeList_swiped_en");

    Languages::getInstance()->setLocalLanguage(Languages::kChinese);
    // The rows shown so far were built in English, so the hall is left and opened again to make
    // them anew from the store. The system row must still say 2 then: reopening does not count a
    // message twice.
    openAsRoot("LoginView");
    openAsRoot("MainView");
    auto* deleteButton = dynamic_cast<Button*>(row(chatKey(kBruno))->descendantByName("btn_delete"));
    EXPECT_EQ(deleteButton->titleText(), "删除");
    EXPECT_EQ(rowBadge(*row("0_-1000")), "2");
    saveScreen("NoticeList_zh");
    swipeLeft(*row(chatKey(kClub)));
    saveScreen("NoticeList_swiped_zh");
}

}  // namespace
}  // namespace zavolo
