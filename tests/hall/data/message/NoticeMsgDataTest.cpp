/*
 * Checks the notice, system message and game records on their own, without the store that keeps
 * them. A record is built either from its JSON text or from a source such as a chat message or a
 * table, and getStringData must give the text from which it can be built again. The notice classes
 * share a base with the title, content, time and unread count, and each sets its own kind and sort
 * level. The later tests cover what is copied from the sources and how unread counts are added and
 * cleared.
 */
#include "hall/data/message/ChatMsgText.h"
#include "hall/data/message/GameMsgData.h"
#include "hall/data/message/NoticeChatData.h"
#include "hall/data/message/NoticeGameChatData.h"
#include "hall/data/message/NoticeMsgData.h"
#include "hall/data/message/NoticeSystemData.h"
#include "hall/data/message/SystemMsgData.h"
#include "protocol/TexasHoldemConfig.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

// This picture has to exist among the packaged resources, because an icon path is kept only when
// its file is there.
constexpr const char* kPackagedPicture = "res/ui/common/dialog_bg.png";

// The receiver is the same table, 880123, that tableConfig describes, so the two can be combined
// into one notice. Tests about a conversation set another ID.
ChatMsgText* message(const std::string& sender, const std::string& content, bool isRead = false) {
    auto* msg = make<ChatMsgText>();
    msg->setSenderName(sender);
    msg->setContent(content);
    msg->setReceiverID(880123);
    msg->setReceiveName("Friday game");
    msg->setIsRead(isRead);
    return msg;
}

// State 1 is the waiting room, and a "from" ID of -1 means that none is set. The doubled braces
// are fmt escapes. The icon goes into the JSON unescaped, so it must not contain quotes or
// backslashes.
TexasHoldemConfig* tableConfig(const std::string& creatorIcon = "") {
    return new TexasHoldemConfig(fmt::format(
        R"({{"_gameType":7,"m_gameID":3,"m_gameCode":880123,"m_gameName":"Friday game","m_createrID":20031,)"
        R"("m_createrIcon":"{}","m_gameFromID":-1,"_gameState":1,"m_gameTime":90,"_createTime":1700000000}})",
        creatorIcon));
}

using NoticeRecords = EngineTest;

// The whole text is compared, so field names, their order and the number format are part of what
// is checked. A new or moved field has to be changed here too.
TEST_F(NoticeRecords, EveryRecordWritesBackTheTextItWasReadFrom) {
    // Writes the fields common to the notices and leaves the object open, so that each kind can
    // append its own fields and the closing brace.
    const auto notice = [](int kind, int sortLevel, const char* title) {
        return fmt::format(R"({{"_noticeMsgType":{},"m_sortLevel":{},"m_dataID":57,"m_icon":"","m_title":"{}",)"
                           R"("m_content":"hi","_time":1700000000,"m_newCount":2)",
                           kind, sortLevel, title);
    };
    // The title has to be this one: the class sets it itself, so another text would not be written
    // back.
    const std::string system = notice(0, 0, "System Messages") + R"(,"m_systemID":9})";
    const std::string chat = notice(1, 100, "Bob") +
                             R"(,"_fromType":2,"m_localFileKey":"57_2.xml","m_isReceive":true,"m_senderName":"Bob"})";
    const std::string gameChat =
        notice(2, 1, "Friday") +
        R"(,"_gameState":2,"m_gameIcon":"","m_gameName":"Friday","m_gameID":3,"m_gameCode":57,"m_gameTime":90,)"
        R"("_startTime":1700000000,"m_createrID":20031,"m_localFileKey":"57_3.xml","m_isReceive":false,)"
        R"("m_senderName":"Ann","_gameType":7,"m_gameConfig":"{}"})";
    const std::string systemMsg =
        R"({"m_id":57,"m_icon":"i.png","m_title":"Update","m_subTitle":"New tables","_time":1700000000,)"
        R"("m_content":"Body","m_isRead":true,"m_type":2,"m_channel":"all","m_picUrl":"p","m_url":"u",)"
        R"("_notice":1700000500})";
    const std::string game = R"({"m_gameCode":880123,"m_gameFromID":57,"m_gameConfig":"{}","m_toDelete":false})";

    EXPECT_EQ(make<NoticeSystemData>(system)->getStringData(), system);
    EXPECT_EQ(make<NoticeChatData>(chat)->getStringData(), chat);
    EXPECT_EQ(make<NoticeGameChatData>(gameChat)->getStringData(), gameChat);
    EXPECT_EQ(make<SystemMsgData>(systemMsg)->getStringData(), systemMsg);
    EXPECT_EQ(makeRef<GameMsgData>(game)->getStringData(), game);

    // A notice key is the kind and the data ID, so kind 1 with ID 57 gives 1_57. A system message
    // adds _-100 to its ID, and a game adds _4 to its code.
    EXPECT_EQ(make<NoticeSystemData>(system)->getDataKey(), "0_57");
    EXPECT_EQ(make<NoticeChatData>(chat)->getDataKey(), "1_57");
    EXPECT_EQ(make<SystemMsgData>(systemMsg)->getDataKey(), "57_-100");
    EXPECT_EQ(makeRef<GameMsgData>(game)->getDataKey(), "880123_4");
    EXPECT_EQ(NoticeGameChatData::getDataKeyWithGameCode(880), "2_880");
}

TEST_F(NoticeRecords, TheKindSortLevelAndSystemTitleAreTheClassesOwn) {
    // The text claims kind 2, sort level 55 and a false title. Each class must put its own values
    // over these, whatever the stored text says.
    const std::string claims = R"({"_noticeMsgType":2,"m_sortLevel":55,"m_title":"Fake","m_dataID":4})";
    EXPECT_EQ(make<NoticeChatData>(claims)->getNoticeMsgType(), NoticeMsgData::TypeChat);
    EXPECT_EQ(make<NoticeChatData>(claims)->getSortLevel(), 100);
    EXPECT_EQ(make<NoticeGameChatData>(claims)->getSortLevel(), 1);
    EXPECT_EQ(make<NoticeSystemData>(claims)->getNoticeMsgType(), NoticeMsgData::TypeSystem);
    EXPECT_EQ(make<NoticeSystemData>(claims)->getTitle(), "System Messages");
    EXPECT_EQ(make<NoticeSystemData>(claims)->getSortLevel(), 0);
    EXPECT_FALSE(make<NoticeChatData>(R"({"m_dataID":4})")->getIsReceive());

    // Text that cannot be parsed leaves the defaults in place: ID -1, a placeholder content and
    // one unread message. The kind of such text is taken to be a system notice.
    const auto* unreadable = make<NoticeSystemData>("not json");
    EXPECT_EQ(unreadable->getTitle(), "System Messages");
    EXPECT_EQ(unreadable->getContent(), "[subtitle]");
    EXPECT_EQ(unreadable->getDataID(), -1);
    EXPECT_EQ(unreadable->getNewCount(), 1);
    EXPECT_EQ(NoticeMsgData::checkType("not json"), NoticeMsgData::TypeSystem);
}

TEST_F(NoticeRecords, AChatNoticeTakesItsConversationFromTheLatestMessage) {
    auto* msg = message("Alice", "see you", true);
    // With receiver 57 and a club as the source, the key becomes 1_57 and the file 57_2.xml. The
    // message is already read, so the count starts at 0; the unread one at the end starts at 1.
    msg->setReceiverID(57);
    msg->setReceiveIcon(kPackagedPicture);
    const auto* notice = make<NoticeChatData>(ChatMsgData::FromClub, msg);

    EXPECT_EQ(notice->getDataKey(), "1_57");
    EXPECT_EQ(notice->getTitle(), "Friday game");
    EXPECT_EQ(notice->getIcon(), kPackagedPicture);
    EXPECT_EQ(notice->getContent(), "see you");
    EXPECT_EQ(notice->getTime(), msg->getTime());
    EXPECT_EQ(notice->getLocalFileKey(), "57_2.xml");
    EXPECT_EQ(notice->getNewCount(), 0);
    EXPECT_EQ(notice->getSenderName(), "Alice");
    EXPECT_EQ(make<NoticeChatData>(ChatMsgData::FromClub, message("Alice", "x"))->getNewCount(), 1);
}

TEST_F(NoticeRecords, OnlyAPackagedPictureIsTakenAsAPeersIcon) {
    // A path is either kept unchanged or replaced by an empty string. One that contains ".." is
    // refused even though it would lead to the same picture, and so are absolute paths, web
    // addresses, missing files and files that are not pictures.
    const struct {
        const char* icon;
        const char* kept;
    } cases[] = {
        {kPackagedPicture, kPackagedPicture},
        {"", ""},
        {"res/ui/common/../common/dialog_bg.png", ""},
        {"../../../etc/passwd", ""},
        {"/etc/hostname", ""},
        {"res/ui/common/missing.png", ""},
        {"configs/xml/languages/en-us.xml", ""},
        {"http://pictures.example/a.png", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        auto* msg = message("Alice", "hi");
        msg->setReceiveIcon(c.icon);
        EXPECT_EQ(make<NoticeChatData>(ChatMsgData::FromFriend, msg)->getIcon(), c.kept);
        // The message and the table both carry the path here, so the result must be the same
        // whichever of them supplies the icon.
        EXPECT_EQ(make<NoticeGameChatData>(msg, tableConfig(c.icon))->getIcon(), c.kept);
    }
}

TEST_F(NoticeRecords, ATableNoticeTakesTheTableAndTheLatestMessageWithItsSender) {
    auto* notice = make<NoticeGameChatData>(message("Alice", "ready?"), tableConfig());
    EXPECT_EQ(notice->getDataKey(), "2_880123");
    EXPECT_EQ(notice->getTitle(), "Friday game");
    EXPECT_EQ(notice->getGameState(), GameConfig::WaitingRoom);
    EXPECT_EQ(notice->getGameTime(), 90);
    EXPECT_EQ(notice->getCreaterID(), 20031);
    EXPECT_EQ(notice->getCreateTime().TimeSeconds(), 1700000000);
    EXPECT_EQ(notice->getLocalFileKey(), "880123_3.xml");
    // The table is kept as its complete text, so it must equal the text of a second table built
    // from the same values.
    EXPECT_EQ(notice->getGameConfig(), tableConfig()->getStringData());
    EXPECT_EQ(notice->getSenderName(), "Alice");

    // On the record itself an update sets the count from the latest message alone: 1 for an unread
    // one, 0 for a read one, then 1 again. It does not add them up.
    const struct {
        const char* sender;
        bool isRead;
        int newCount;
    } updates[] = {{"Bob", false, 1}, {"Carol", true, 0}, {"Dan", false, 1}};
    for (const auto& update : updates) {
        notice->updateChatMsgData(message(update.sender, fmt::format("{} here", update.sender), update.isRead));
        EXPECT_EQ(notice->getSenderName(), update.sender);
        EXPECT_EQ(notice->getContent(), fmt::format("{} here", update.sender));
        EXPECT_EQ(notice->getNewCount(), update.newCount);
    }
    // A null message changes nothing, so the last sender stays.
    notice->updateChatMsgData(nullptr);
    EXPECT_EQ(notice->getSenderName(), "Dan");
}

TEST_F(NoticeRecords, UnreadCountsAddOnlyWhatIsThereAndClearOnlyWhatIsThere) {
    // Adding 2 to 1 gives 3 and returns true. An other count of 0 or -1 returns false and leaves 5
    // as it was, so a negative count never lowers the total.
    const struct {
        int mine;
        int other;
        bool added;
        int after;
    } cases[] = {{1, 2, true, 3}, {5, 0, false, 5}, {5, -1, false, 5}, {0, 1, true, 1}};
    for (const auto& c : cases) {
        auto* mine = make<NoticeChatData>(fmt::format(R"({{"m_newCount":{}}})", c.mine));
        auto* other = make<NoticeChatData>(fmt::format(R"({{"m_newCount":{}}})", c.other));
        EXPECT_EQ(mine->updateNewCount(other), c.added);
        EXPECT_EQ(mine->getNewCount(), c.after);
        // Reset returns whether there was something to clear. The rows end at 3, 5, 5 and 1, so
        // the first reset returns true and the second, now at zero, returns false.
        EXPECT_EQ(mine->resetNewCount(), c.after > 0);
        EXPECT_FALSE(mine->resetNewCount());
    }
}

TEST_F(NoticeRecords, SystemNoticeAndGameNoticeComeFromTheirSources) {
    auto* msg = make<SystemMsgData>();
    msg->setID(57);
    msg->setTitle("New tables");
    msg->setIsRead(true);
    const auto* notice = make<NoticeSystemData>(msg);
    // The key does not use the message's ID of 57: the notice has the fixed ID -1000, so system
    // messages share one notice, and the message's own ID is kept as the system ID.
    EXPECT_EQ(notice->getDataKey(), "0_-1000");
    EXPECT_EQ(notice->getTitle(), "System Messages");
    EXPECT_EQ(notice->getContent(), "New tables");
    EXPECT_EQ(notice->getSystemID(), 57);
    EXPECT_EQ(notice->getNewCount(), 0);

    TexasHoldemConfig* config = tableConfig();
    // With the "from" ID at -1 the game is credited to the table's creator, 20031. Once it is set
    // to 12, that value is used instead.
    EXPECT_EQ(makeRef<GameMsgData>(config)->getGameFromID(), 20031);
    config->setGameFromID(12);
    const auto game = makeRef<GameMsgData>(config);
    EXPECT_EQ(game->getGameFromID(), 12);
    EXPECT_EQ(game->getDataKey(), "880123_4");
    EXPECT_EQ(game->getGameConfig(), config->getStringData());
    // Building from a table adds no reference, so the holder here is the only owner.
    EXPECT_EQ(game->referenceCount(), 1);
}

}  // namespace
}  // namespace zavolo
