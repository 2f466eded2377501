/*
 * Drives the message store through its singleton and checks what it posts, what it writes and what
 * it reads back. A test builds messages with the fixture's helpers, passes them to an update or
 * remove call, then looks at the posted notifications, the listed pages or the files on disk. A
 * conversation such as 57_0.xml and its notice 1_57 are changed by the same call, so several tests
 * check both. The signed-in user ID decides which folders are used, so it has to be set before the
 * store is touched. A restart in the middle of a test shows what really reached the disk.
 */
#include <filesystem>

#include "core/Notifications.h"
#include "engine/io/Files.h"
#include "hall/data/UserData.h"
#include "hall/data/message/ChatMsgGameExpression.h"
#include "hall/data/message/ChatMsgGameStart.h"
#include "hall/data/message/ChatMsgSound.h"
#include "hall/data/message/ChatMsgText.h"
#include "hall/data/message/GameMsgData.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/data/message/NoticeChatData.h"
#include "hall/data/message/NoticeGameChatData.h"
#include "hall/data/message/NoticeSystemData.h"
#include "hall/data/message/SystemMsgData.h"
#include "protocol/TexasHoldemConfig.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ReadOnlyFolder.h"

namespace zavolo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kFriend = 57;
// A table code is used the same way: 880123 gives chat file 880123_3.xml, chat notice 2_880123 and
// game notice 880123_4.
constexpr int kTable = 880123;
constexpr int kAlice = 20031;
constexpr int kBob = 20032;

// What the store posts, in order, as "name" or "name deleted" for a notice marked for removal.
struct Posts : Owner {
    std::vector<std::string> seen;
    Posts() {
        for (auto name : {notification::kChatDataUpdate, notification::kGameChatDataUpdate,
                          notification::kNoticeDataUpdate, notification::kGameStartDataUpdate}) {
            // The name is captured by value because the callback runs long after the loop variable
            // is gone.
            observe(name, [this, name](const Payload& payload) {
                // The pointer is tested before use, so a payload that holds no notice is recorded
                // under the bare notification name.
                const auto* notice = payload.object<NoticeMsgData>();
                seen.push_back(std::string(name) + (notice && notice->getToDelete() ? " deleted" : ""));
            });
        }
    }
};

// Alice is signed in and is also the default sender, so a message counts as coming from another
// person only when a test passes Bob's ID.
class MessageStore : public EngineTest {
protected:
    MessageStore() { user().setUserID(kAlice); }

    // Looked up at each use: a restart makes them afresh.
    static MsgDataManager& store() { return *MsgDataManager::getInstance(); }
    static UserData& user() { return *UserData::getInstance(); }

    // Closes and reopens the client, and signs Alice in again.
    void restart() {
        // The restart has to come first: it replaces the user data, and an ID set before it would
        // be lost.
        restartEngine();
        user().setUserID(kAlice);
    }

    // Each message is made a frame after the one before, so that each has a key of its own.
    template <class Message = ChatMsgText>
    Message* message(const std::string& content, int receiver = kFriend, int sender = kAlice,
                     const std::string& senderName = "Alice") {
        step();
        auto* msg = make<Message>();
        msg->setContent(content);
        msg->setReceiverID(receiver);
        // Only ID 57 gets the friend's name. Any other receiver, such as 880123 or -5, is treated
        // as a table and gets the table's name.
        msg->setReceiveName(receiver == kFriend ? "Bob" : "Friday game");
        msg->setSenderID(sender);
        msg->setSenderName(senderName);
        return msg;
    }

    // Reducing a page to its contents lets one matcher check which messages came back and in what
    // order.
    std::vector<std::string> contents(const std::vector<RefPtr<ChatMsgData>>& page) {
        std::vector<std::string> texts;
        for (const auto& msg : page)
            texts.push_back(msg->getContent());
        return texts;
    }

    // An empty start key begins at the newest message. The defaults read up to 20 messages of the
    // friend conversation, which is more than these tests put there.
    std::vector<std::string> conversation(const std::string& file = "57_0.xml", const std::string& start = "",
                                          int count = 20) {
        return contents(store().getChatMsgListFromLocal(file, start, count));
    }

    // The limit of 50 is well above what the tests store, so the page is the complete list.
    std::vector<std::string> noticeKeys() {
        std::vector<std::string> keys;
        for (const auto& notice : store().getNoticeMsgListFromLocal("", 50))
            keys.push_back(notice->getDataKey());
        return keys;
    }

    std::vector<std::string> gameKeys() {
        std::vector<std::string> keys;
        for (const auto& game : store().getGameMsgListFromLocal("", 50))
            keys.push_back(game->getDataKey());
        return keys;
    }

    // Bob, 20032, is the creator while the friend's ID is 57, so the "from" ID of a game notice
    // tells which of the two it was taken from.
    TexasHoldemConfig* table(int code = kTable, GameConfig::GameState state = GameConfig::WaitingRoom) {
        auto* config = new TexasHoldemConfig();
        config->setGameCode(code);
        config->setGameName("Friday game");
        config->setCreaterID(kBob);
        config->setGameState(state);
        return config;
    }

    std::string chatFolder() const { return user().getLocalChatMsgDataFolder(); }
};

TEST_F(MessageStore, AMessageIsAnnouncedThenKeptInItsConversationAndRefreshesItsNotice) {
    // Recording starts when this object is built, so it has to exist before the first update.
    Posts posts;
    ChatMsgText* msg = message("hi Bob");
    // A read message starts its notice at zero unread; left unread, it would start it at 1.
    msg->setIsRead(true);
    store().updateChatMsg(ChatMsgData::FromFriend, msg);

    // No frame is stepped between the update and this check, so both posts must arrive during the
    // call itself.
    EXPECT_THAT(posts.seen, ElementsAre("Chat_Data_Update", "Notice_Data_Update"));
    // The conversation holds the message's own text under its data key, so the lookup must return
    // exactly what getStringData writes.
    EXPECT_EQ(store().getStringDataFromLocal("57_0.xml", msg->getDataKey()), msg->getStringData());
    NoticeMsgData* notice = store().getNoticeMsgFromLocal("1_57");
    ASSERT_TRUE(dynamic_cast<NoticeChatData*>(notice));
    EXPECT_EQ(notice->getTitle(), "Bob");
    EXPECT_EQ(notice->getContent(), "hi Bob");
    EXPECT_EQ(notice->getNewCount(), 0);

    // A null message is ignored: nothing is posted, so the count stays at 2.
    store().updateChatMsg(ChatMsgData::FromFriend, nullptr);
    EXPECT_EQ(posts.seen.size(), 2U);
}

TEST_F(MessageStore, AMessageWithoutAReceiverNameKeepsTheKnownTitleAndIcon) {
    ChatMsgText* first = message("hi");
    first->setReceiveIcon("res/ui/common/dialog_bg.png");
    store().updateChatMsg(ChatMsgData::FromFriend, first);
    // This message has an empty receiver name and sets no icon, so both must come from the notice
    // already stored, while the content is replaced by the new text.
    ChatMsgText* nameless = message("still there?", kFriend, kBob, "Bob");
    nameless->setReceiveName("");
    store().updateChatMsg(ChatMsgData::FromFriend, nameless);

    NoticeMsgData* notice = store().getNoticeMsgFromLocal("1_57");
    EXPECT_EQ(notice->getTitle(), "Bob");
    EXPECT_EQ(notice->getIcon(), "res/ui/common/dialog_bg.png");
    EXPECT_EQ(notice->getContent(), "still there?");
}

// The count is the store's, so whoever shows a notice, and a notice announced again, takes it as it stands.
TEST_F(MessageStore, ANoticeKeepsTheRunningCountOfItsUnreadMessages) {
    store().updateChatMsg(ChatMsgData::FromFriend, message("one", kFriend, kBob, "Bob"));
    store().updateChatMsg(ChatMsgData::FromFriend, message("two", kFriend, kBob, "Bob"));
    ChatMsgText* read = message("seen at once", kFriend, kBob, "Bob");
    read->setIsRead(true);
    store().updateChatMsg(ChatMsgData::FromFriend, read);
    // Two unread messages and one read one leave 2: the read message adds nothing, but it does not
    // clear the earlier count either.
    EXPECT_EQ(store().getNoticeMsgFromLocal("1_57")->getNewCount(), 2);
    EXPECT_EQ(read->getChatMsgFrom(), ChatMsgData::FromFriend) << "the message names its conversation";

    // The first call passes the table because it has to create the notice. The second passes only
    // the code and relies on that notice. The third passes the table again and must add to the
    // count instead of starting over, so 1 + 1 + 1 gives 3.
    store().updateGameChatMsg(message("welcome", kTable, kBob, "Bob"), table());
    store().updateGameChatMsg(message("hi all", kTable, kBob, "Bob"), kTable);
    store().updateGameChatMsg(message("seats?", kTable, kBob, "Bob"), table());
    EXPECT_EQ(store().getNoticeMsgFromLocal("2_880123")->getNewCount(), 3);
}

// The one notice of all system messages counts each unread one on top of what it held, as a conversation's does. A
// run of them, as one reply of the service brings, is stored whole before its notice is announced, once.
TEST_F(MessageStore, TheSystemNoticeKeepsTheRunningCountOfUnreadSystemMessages) {
    // The RefPtr keeps each message alive while it waits in the table of steps.
    const auto system = [](int id, bool read) {
        auto* msg = make<SystemMsgData>();
        msg->setID(id);
        msg->setTitle(fmt::format("news {}", id));
        msg->setIsRead(read);
        return RefPtr<SystemMsgData>(msg);
    };
    // For one step: the messages to store, how many notice posts they cause, and the unread total
    // and content of the notice afterwards.
    struct Step {
        std::vector<RefPtr<SystemMsgData>> run;
        int announced;
        int count;
        const char* content;
    };
    // Each step starts from what the previous one left, so the counts are totals. The run of 4, 5
    // and 6 has two unread messages and moves the count from 2 to 4. ID -7 is dropped and the
    // empty run does nothing, so both post nothing and leave the notice at "news 6".
    const std::vector<Step> steps = {
        {{system(1, false)}, 1, 1, "news 1"},  {{system(2, false)}, 1, 2, "news 2"},
        {{system(3, true)}, 1, 2, "news 3"},   {{system(4, false), system(5, true), system(6, false)}, 1, 4, "news 6"},
        {{system(-7, false)}, 0, 4, "news 6"}, {{}, 0, 4, "news 6"},
    };
    for (const Step& step : steps) {
        int announced = 0;
        std::size_t storedWhenAnnounced = 0;
        // The callback refers to the two locals above, so the listener is declared after them and
        // is destroyed before them at the end of the step.
        Owner listener;
        listener.observe(notification::kNoticeDataUpdate, [&](const Payload&) {
            ++announced;
            // Reading the store inside the callback shows how much was already written when the
            // notice was posted.
            storedWhenAnnounced = store().getSystemMsgListFromLocal("", 20).size();
        });
        // A single message takes one entry point and a run, even an empty one, takes the other, so
        // both have to continue the same count.
        if (step.run.size() == 1)
            store().updateSystemMsg(step.run.front());
        else
            store().updateSystemMsgList(step.run);
        const std::string what = step.run.empty() ? "nothing" : step.run.back()->getTitle();
        EXPECT_EQ(announced, step.announced) << what;
        // The stored IDs run from 1 without a gap, so the last ID equals the number stored: the
        // run ending in 6 must already show 6 messages. The test on announced also keeps back()
        // from being called on the empty run.
        if (announced > 0)
            EXPECT_EQ(storedWhenAnnounced, static_cast<std::size_t>(step.run.back()->getID())) << what;
        NoticeMsgData* notice = store().getNoticeMsgFromLocal("0_-1000");
        ASSERT_NE(notice, nullptr) << what;
        EXPECT_EQ(notice->getNewCount(), step.count) << what;
        EXPECT_EQ(notice->getContent(), step.content) << what;
    }
    std::vector<int> ids;
    for (const auto& msg : store().getSystemMsgListFromLocal("", 20))
        ids.push_back(msg->getID());
    EXPECT_THAT(ids, ElementsAre(6, 5, 4, 3, 2, 1)) << "newest first, a run in its own order";
}

TEST_F(MessageStore, PagesWalkNewestFirstFromBeforeTheStartKey) {
    EXPECT_THAT(conversation(), IsEmpty());
    // Reading a conversation that has no file yet creates one, so the file's existence does not
    // mean that it holds messages.
    EXPECT_TRUE(files().exists(chatFolder() + "57_0.xml"));

    // Keys are collected oldest first: keys[0] belongs to "one" and keys[2] to "three".
    std::vector<std::string> keys;
    for (const char* content : {"one", "two", "three", "four"}) {
        ChatMsgData* msg = message(content);
        keys.push_back(msg->getDataKey());
        store().saveChatMsgData("57_0.xml", msg);
    }
    store().saveChatMsgData("57_0.xml", message<ChatMsgGameExpression>("smile"));
    // The start key itself is left out, so one message before "three" is "two". Saving it again
    // under its old key must replace the entry in place and not add a second one.
    ChatMsgData* again = store().getChatMsgListFromLocal("57_0.xml", keys[2], 1)[0];
    again->setContent("two, read");
    store().saveChatMsgData("57_0.xml", again);

    // Three entries are asked for and two come back: the expression message is the newest and
    // takes a place in the page, but is not listed.
    EXPECT_THAT(conversation("57_0.xml", "", 3), ElementsAre("four", "three"));
    EXPECT_THAT(conversation("57_0.xml", keys[2], 5), ElementsAre("two, read", "one"));
    EXPECT_THAT(conversation("57_0.xml", keys[0], 5), IsEmpty());
    store().removeChatMsgData("57_0.xml", keys[1]);
    // A start key that is no longer stored gives an empty page; it does not fall back to the
    // newest messages.
    EXPECT_THAT(conversation("57_0.xml", keys[1], 5), IsEmpty());
    EXPECT_THAT(conversation(), ElementsAre("four", "three", "one"));
}

TEST_F(MessageStore, ATableChatNeedsTheTablesNoticeAndRefreshesItWithTheLatestSender) {
    Posts posts;
    // Only the code is passed and no notice exists for the table yet, so the message is dropped as
    // a whole: no post and no file.
    store().updateGameChatMsg(message("anyone?", kTable), kTable);
    EXPECT_THAT(posts.seen, IsEmpty());
    EXPECT_FALSE(files().exists(chatFolder() + "880123_3.xml"));

    store().updateGameChatMsg(message("welcome", kTable), table());
    store().updateGameChatMsg(message("hi all", kTable, kBob, "Bob"), kTable);

    EXPECT_THAT(posts.seen, ElementsAre("Game_Chat_Data_Update", "Notice_Data_Update", "Game_Chat_Data_Update",
                                        "Notice_Data_Update"));
    EXPECT_THAT(conversation("880123_3.xml"), ElementsAre("hi all", "welcome"));
    auto* notice = dynamic_cast<NoticeGameChatData*>(store().getNoticeMsgFromLocal("2_880123"));
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->getSenderName(), "Bob");
    EXPECT_EQ(notice->getContent(), "hi all");
    // The table is still in its waiting room, so its chat creates no game notice.
    EXPECT_THAT(gameKeys(), IsEmpty());
}

TEST_F(MessageStore, AStartedTableAndAGameStartMessageEachRecordOneGameNotice) {
    Posts posts;
    auto* notice = make<NoticeGameChatData>(message("welcome", kTable), table());
    // A game notice needs both a started table and the true flag. Waiting with true and started
    // with false each record nothing; the first call that has both records 880123_4.
    store().updateNoticeMsg(notice, true);
    notice->setGameState(GameConfig::Started);
    store().updateNoticeMsg(notice, false);
    EXPECT_THAT(gameKeys(), IsEmpty());
    store().updateNoticeMsg(notice, true);
    store().updateNoticeMsg(notice, true);

    // The start message brings its own table, 880124, and records it even though that table's
    // state is still WaitingRoom.
    auto* start = message<ChatMsgGameStart>("", kFriend);
    start->setGameConfig(table(880124));
    store().updateChatMsg(ChatMsgData::FromFriend, start);
    store().updateChatMsg(ChatMsgData::FromFriend, start);

    // Both routes are called again with the same data, so a total of 2 means one post for each
    // table and not one for each call.
    EXPECT_EQ(std::ranges::count(posts.seen, "Game_Start_Data_Update"), 2);
    EXPECT_THAT(gameKeys(), ElementsAre("880124_4", "880123_4"));
    const auto found = store().getGameMsgListByRegexSearch("880124");
    ASSERT_EQ(found.size(), 1U);
    // A game that came in through a conversation is credited to that conversation, 57, while the
    // one made from the table notice is credited to the table's creator.
    EXPECT_EQ(found[0]->getGameFromID(), kFriend);
    EXPECT_EQ(store().getGameMsgListFromLocal("", 50)[1]->getGameFromID(), kBob);
    // The returned list is the sole owner of the notice; the store keeps no reference of its own.
    EXPECT_EQ(found[0]->referenceCount(), 1);
}

TEST_F(MessageStore, RemovingANoticeRemovesItsConversationWithItsClips) {
    auto* sound = message<ChatMsgSound>("");
    store().updateChatMsg(ChatMsgData::FromFriend, sound);
    // Clips lie in a folder named after the conversation file without its extension, here 57_0,
    // which is why that folder is checked further down.
    files().write(chatFolder() + sound->getLocalSoundFileKey(), "clip");
    store().updateSystemMsg(make<SystemMsgData>());
    // Built after the setup, so that only the posts caused by the removals are recorded.
    Posts posts;

    store().removeNoticeMsgData("1_57");
    store().removeNoticeMsgData("0_-1000");
    // No such notice exists, so nothing is posted for it.
    store().removeNoticeMsgData("1_999");

    EXPECT_THAT(posts.seen, ElementsAre("Notice_Data_Update deleted", "Notice_Data_Update deleted"));
    EXPECT_FALSE(files().exists(chatFolder() + "57_0.xml"));
    EXPECT_FALSE(files().isFolder(chatFolder() + "57_0"));
    EXPECT_THAT(noticeKeys(), IsEmpty());
    // Removing the system notice leaves the system message itself stored, unlike a chat notice,
    // which takes its conversation along.
    EXPECT_EQ(store().getSystemMsgListFromLocal("", 20).size(), 1U);
}

TEST_F(MessageStore, AGameNoticeMarkedForDeletionGoesWithTheTablesVoiceClips) {
    store().updateGameMsg(makeRef<GameMsgData>(kTable, kFriend, "{}"), true);
    // Code 4 gives the key 4_4, a second entry that must survive the removal of 880123_4 although
    // both end in _4.
    store().updateGameMsg(makeRef<GameMsgData>(4, kFriend, "{}"), true);
    files().write(chatFolder() + "880123_4/clip.spx", "clip");
    Posts posts;

    // Deletion goes through the ordinary update call: a fresh object with the same key and the
    // mark set is enough to remove the stored entry, and nothing is posted even with the flag
    // true.
    const auto gone = makeRef<GameMsgData>(kTable, kFriend, "{}");
    gone->setToDelete(true);
    store().updateGameMsg(gone, true);

    EXPECT_THAT(posts.seen, IsEmpty());
    EXPECT_THAT(gameKeys(), ElementsAre("4_4"));
    EXPECT_FALSE(files().isFolder(chatFolder() + "880123_4"));
    // The search text is a regular expression. "_4" finds the remaining entry, while "[4" is not a
    // valid pattern and gives an empty list, as does an empty pattern.
    EXPECT_EQ(store().getGameMsgListByRegexSearch("_4").size(), 1U);
    EXPECT_THAT(store().getGameMsgListByRegexSearch("[4"), IsEmpty());
    EXPECT_THAT(store().getGameMsgListByRegexSearch(""), IsEmpty());
}

// Keys serve as tag names in the stored files. Game code -5 would give -5_4 and system ID -1 would
// give -1_-100, and both are dropped because they begin with a minus. The table notice 2_-5 is
// kept, since its minus is not at the start.
TEST_F(MessageStore, KeysThatBeginWithAMinusAreNeverStoredAndSpoilNothing) {
    store().updateGameMsg(makeRef<GameMsgData>(kTable, kFriend, "{}"), true);
    auto* system = make<SystemMsgData>();
    system->setID(7);
    store().updateSystemMsg(system);
    Posts posts;

    store().updateGameMsg(makeRef<GameMsgData>(-5, kFriend, "{}"), true);
    auto* started = make<NoticeGameChatData>(message("go", -5), table(-5, GameConfig::Started));
    store().updateNoticeMsg(started, true);
    auto* unnamed = make<SystemMsgData>();
    unnamed->setID(-1);
    unnamed->setTitle("from a peer");
    store().updateSystemMsg(unnamed);

    // The one post belongs to the table notice 2_-5. The refused game and the refused system
    // message announce nothing.
    EXPECT_THAT(posts.seen, ElementsAre("Notice_Data_Update"));
    // Reading after a restart proves that the files can still be parsed with their earlier
    // entries.
    restart();
    EXPECT_THAT(gameKeys(), ElementsAre("880123_4"));
    EXPECT_EQ(store().getSystemMsgListFromLocal("", 20).size(), 1U);
    EXPECT_THAT(noticeKeys(), ElementsAre("2_-5", "0_-1000"));
    // Message 7 had no title, so the content is still empty; the refused message's title must not
    // show up here.
    EXPECT_EQ(store().getNoticeMsgFromLocal("0_-1000")->getContent(), "");
}

TEST_F(MessageStore, EverythingStoredReadsBackAfterARestart) {
    store().updateChatMsg(ChatMsgData::FromClub, message("club news"));
    auto* sound = message<ChatMsgSound>("");
    sound->setSoundLength(4);
    store().updateChatMsg(ChatMsgData::FromClub, sound);
    // The table is already started, so this one call stores a chat message, a table notice and a
    // game notice.
    store().updateGameChatMsg(message("welcome", kTable), table(kTable, GameConfig::Started));
    auto* system = make<SystemMsgData>();
    system->setID(9);
    system->setTitle("New tables");
    store().updateSystemMsg(system);

    // Texts are kept instead of objects, because they can be compared with what is rebuilt after
    // the restart.
    std::vector<std::string> before;
    for (const auto& msg : store().getChatMsgListFromLocal("57_2.xml", "", 20))
        before.push_back(msg->getStringData());
    for (const auto& notice : store().getNoticeMsgListFromLocal("", 50))
        before.push_back(notice->getStringData());
    for (const auto& msg : store().getSystemMsgListFromLocal("", 20))
        before.push_back(msg->getStringData());
    for (const auto& game : store().getGameMsgListFromLocal("", 50))
        before.push_back(game->getStringData());

    restart();

    std::vector<std::string> after;
    for (const auto& msg : store().getChatMsgListFromLocal("57_2.xml", "", 20))
        after.push_back(msg->getStringData());
    for (const auto& notice : store().getNoticeMsgListFromLocal("", 50))
        after.push_back(notice->getStringData());
    for (const auto& msg : store().getSystemMsgListFromLocal("", 20))
        after.push_back(msg->getStringData());
    for (const auto& game : store().getGameMsgListFromLocal("", 50))
        after.push_back(game->getStringData());
    EXPECT_EQ(after, before);
    // Two club messages, three notices (1_57, 2_880123 and 0_-1000), one system message and one
    // game. Without this count, two empty lists would compare as equal and pass.
    EXPECT_EQ(before.size(), 2U + 3U + 1U + 1U);
    EXPECT_EQ(
        dynamic_cast<ChatMsgSound*>(store().getChatMsgListFromLocal("57_2.xml", "", 1)[0].get())->getSoundLength(), 4);
}

TEST_F(MessageStore, OneUserNeverSeesAnothersMessages) {
    store().updateChatMsg(ChatMsgData::FromFriend, message("for Alice's eyes"));
    store().updateGameMsg(makeRef<GameMsgData>(kTable, kFriend, "{}"), true);

    // The user changes without a restart, so nothing the store still holds for Alice may show up
    // for Bob.
    user().setUserID(kBob);
    EXPECT_THAT(conversation(), IsEmpty());
    EXPECT_THAT(noticeKeys(), IsEmpty());
    EXPECT_THAT(gameKeys(), IsEmpty());
    // Bob's message goes into a conversation with the same file name, 57_0.xml, so only the user's
    // folder keeps the two apart. The clearing calls that follow must stay within Bob's folders.
    store().updateChatMsg(ChatMsgData::FromFriend, message("Bob's own", kFriend, kBob));
    store().clearLocalGameMsgData();
    store().clearLocalChatMsgData();

    user().setUserID(kAlice);
    EXPECT_THAT(conversation(), ElementsAre("for Alice's eyes"));
    EXPECT_THAT(gameKeys(), ElementsAre("880123_4"));
    EXPECT_THAT(noticeKeys(), ElementsAre("1_57"));
}

TEST_F(MessageStore, DamagedEntriesAreLeftOutAndTheOthersRead) {
    // Builds one entry in the stored format, with the key as the tag name and the JSON text as its
    // content.
    const auto entry = [](const std::string& key, const std::string& value) {
        return fmt::format("    <{0}>{1}</{0}>\n", key, value);
    };
    const std::string good = make<ChatMsgText>(R"({"m_content":"kept"})")->getStringData();
    const std::string broken = R"({"m_content":"cut)";
    // A hundred thousand nested arrays could exhaust the stack of a parser that recurses without a
    // limit, so the entry has to be rejected as unreadable.
    const std::string tooDeep(100'000, '[');
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n";
    const struct {
        std::string file;
        std::string text;
        std::function<std::size_t()> count;
    } cases[] = {
        {chatFolder() + "57_0.xml",
         head + entry("20240315120000_1", good) + entry("20240315120000_2", broken) +
             entry("20240315120000_5", tooDeep) + "    <20240315120000_3>a<b" + "</20240315120000_3>\n" +
             entry("20240315120000_4", good) + "</root>\n",
         [&] { return store().getChatMsgListFromLocal("57_0.xml", "", 20).size(); }},
        {user().getLocalNoticeMsgDataFolder() + "NoticeMsg.xml",
         head + entry("1_57", R"({"_noticeMsgType":1})") + entry("1_58", broken) + entry("0_-1000", "{}") +
             "    <1_59>{\"",
         [&] { return store().getNoticeMsgListFromLocal("", 50).size(); }},
        {user().getLocalSystemMsgDataFolder() + "SystemMsg.xml",
         head + entry("7_-100", "{}") + entry("8_-100", broken) + entry("9_-100", "{}") + "</root>\n",
         [&] { return store().getSystemMsgListFromLocal("", 20).size(); }},
        {user().getLocalGameMsgDataFolder() + "GameMsg.xml",
         head + entry("7_4", "{}") + entry("8_4", "[1, 2]") + "<9_4>{}</9_5>\n" + entry("10_4", "{}") + "</root>\n",
         [&] { return store().getGameMsgListFromLocal("", 50).size(); }},
    };
    // Each file holds exactly two readable entries among damaged ones: cut-off JSON, nesting that
    // is too deep, a stray "<", an array where an object belongs, a wrong closing tag, or a file
    // that ends in the middle of an entry. Reading must carry on past the damage where more
    // entries follow.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        files().write(c.file, c.text);
        EXPECT_EQ(c.count(), 2U);
    }
    EXPECT_EQ(store().getNoticeMsgFromLocal("1_58"), nullptr);
    // Adding to a damaged conversation must keep its two readable entries, not start the file
    // afresh.
    store().updateChatMsg(ChatMsgData::FromFriend, message("new"));
    EXPECT_THAT(conversation(), ElementsAre("new", "kept", "kept"));
}

TEST_F(MessageStore, AReadOnlyFolderLosesNothingAlreadyStored) {
    store().updateChatMsg(ChatMsgData::FromFriend, message("first"));
    store().updateGameMsg(makeRef<GameMsgData>(kTable, kFriend, "{}"), true);
    {
        // The three guards last until the end of this block, so the restart below reads the
        // folders after they are gone.
        const ReadOnlyFolder chats(chatFolder());
        const ReadOnlyFolder notices(user().getLocalNoticeMsgDataFolder());
        const ReadOnlyFolder games(user().getLocalGameMsgDataFolder());
        store().updateChatMsg(ChatMsgData::FromFriend, message("second"));
        // The second message could not be written, so the newest entry is still "first", and its
        // removal has to fail as well.
        store().removeChatMsgData("57_0.xml", store().getChatMsgListFromLocal("57_0.xml", "", 1)[0]->getDataKey());
        store().clearLocalGameMsgData();
        store().removeNoticeMsgData("1_57");
        // Checked while the folders are still read-only: what the store shows must match the disk
        // and not the changes that failed.
        EXPECT_THAT(conversation(), ElementsAre("first"));
    }
    restart();
    EXPECT_THAT(conversation(), ElementsAre("first"));
    EXPECT_THAT(gameKeys(), ElementsAre("880123_4"));
    EXPECT_EQ(store().getNoticeMsgFromLocal("1_57")->getContent(), "first");
}

TEST_F(MessageStore, NamesFromStoredNoticesNeverReachOutsideTheChatFolder) {
    store().updateChatMsg(ChatMsgData::FromFriend, message("kept"));
    const std::string outside = user().getLocalDataFolder() + "keep.txt";
    files().write(outside, "kept");
    // Removing a notice also removes the conversation file it names. Here those names come
    // straight from stored text: "../keep.txt" leads out of the chat folder and "." means the chat
    // folder itself.
    files().write(user().getLocalNoticeMsgDataFolder() + "NoticeMsg.xml",
                  "<root><1_1>{\"_noticeMsgType\":1,\"m_localFileKey\":\"../keep.txt\"}</1_1>"
                  "<1_2>{\"_noticeMsgType\":1,\"m_localFileKey\":\".\"}</1_2></root>");

    store().removeNoticeMsgData("1_1");
    store().removeNoticeMsgData("1_2");
    // Taken as a folder of clips, ".." would be the parent of the chat folder.
    store().removeChatSoundData("..");

    EXPECT_TRUE(files().exists(outside));
    EXPECT_THAT(conversation(), ElementsAre("kept"));
    // Both notices are removed although the paths they name are left alone. Notice 1_57 is gone
    // because the file was overwritten above.
    EXPECT_THAT(noticeKeys(), IsEmpty());
}

}  // namespace
}  // namespace zavolo
