/*
 * Checks how chat records turn into JSON text and back, for the seven kinds that ChatMsgFactory
 * can build. The table of sample texts drives most tests: a text is read into a record, and the
 * record's own text, type, clone or key is compared with it. Exact string comparison makes the
 * order of members part of the contract. Other cases cover records built from nothing, from
 * incomplete text and from text that is not JSON.
 */
#include "hall/data/UserData.h"
#include "hall/data/message/ChatMsgData.h"
#include "hall/data/message/ChatMsgFactory.h"
#include "hall/data/message/ChatMsgGameCard.h"
#include "hall/data/message/ChatMsgGameExpression.h"
#include "hall/data/message/ChatMsgGameRecode.h"
#include "hall/data/message/ChatMsgGameStart.h"
#include "hall/data/message/ChatMsgSound.h"
#include "hall/data/message/ChatMsgText.h"
#include "hall/data/message/ChatMsgTitle.h"
#include "protocol/TexasHoldemConfig.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using Type = ChatMsgData::ChatMsgType;

// The members that every kind writes first, with the kind left to fill in.
std::string base(int type) {
    // Doubled braces are fmt's escape for a single one. The object is left open on purpose, so
    // that each kind can append its own members and the closing brace.
    return fmt::format(
        R"({{"m_id":12,"_chatMsgType":{},"m_senderID":7,"m_senderName":"Alice","m_senderIcon":"a.png",)"
        R"("m_receiverID":57,"m_receiveName":"Bob","m_receiveIcon":"b.png","m_content":"hi","_time":1700000000,)"
        R"("m_isSendSuccess":true,"m_isRead":false)",
        type);
}

// One stored or received text of each kind, members in the order in which records write them.
const struct Kind {
    // Entries stand in the order of the kind's number, 0 to 6, which is also what base() is given.
    // Tests pick kinds[0] and kinds[6] by position, so a new kind belongs at the end.
    Type type;
    std::string text;
} kinds[] = {
    {ChatMsgData::TypeText, base(0) + "}"},
    {ChatMsgData::TypeTitle, base(1) + "}"},
    {ChatMsgData::TypeGameStart,
     base(2) + R"(,"m_gameID":3,"m_gameCode":880123,"_gameType":7,"m_gameConfig":"{\"m_gameCode\":880123}"})"},
    {ChatMsgData::TypeGameRecode,
     base(3) + R"(,"m_gameName":"Friday","m_gameTypeName":"Hold'em","_startTime":1700000100,"_closeTime":1700003700})"},
    {ChatMsgData::TypeGameCard, base(4) + R"(,"m_gameCode":880123,"m_gameCardID":5,"m_gameTypeName":"Hold'em",)"
                                          R"("m_winScore":-40,"m_smallBlindScore":10,"m_gameName":"Friday"})"},
    {ChatMsgData::TypeGameExpression, base(5) + R"(,"m_gameCode":880123,"m_senderChair":3,"m_expressionID":9})"},
    {ChatMsgData::TypeSound, base(6) + R"(,"m_soundID":2,"m_soundLength":4,"m_isPlay":true,"_chatMsgFrom":4})"},
};

// A null message also yields false, since dynamic_cast of null is null; asserting this therefore
// guards the dereferences that follow it.
bool isOfClass(const ChatMsgData* msg, Type type) {
    switch (type) {
        case ChatMsgData::TypeText:
            return dynamic_cast<const ChatMsgText*>(msg);
        case ChatMsgData::TypeTitle:
            return dynamic_cast<const ChatMsgTitle*>(msg);
        case ChatMsgData::TypeGameStart:
            return dynamic_cast<const ChatMsgGameStart*>(msg);
        case ChatMsgData::TypeGameRecode:
            return dynamic_cast<const ChatMsgGameRecode*>(msg);
        case ChatMsgData::TypeGameCard:
            return dynamic_cast<const ChatMsgGameCard*>(msg);
        case ChatMsgData::TypeGameExpression:
            return dynamic_cast<const ChatMsgGameExpression*>(msg);
        case ChatMsgData::TypeSound:
            return dynamic_cast<const ChatMsgSound*>(msg);
        case ChatMsgData::TypeUnknown:
            break;
    }
    return false;
}

using ChatRecords = EngineTest;

TEST_F(ChatRecords, EveryKindWritesBackTheTextItWasReadFrom) {
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.type);
        ChatMsgData* msg = ChatMsgFactory::createChatMsgData(kind.type, kind.text);
        ASSERT_TRUE(isOfClass(msg, kind.type));
        EXPECT_EQ(ChatMsgData::checkType(kind.text), kind.type);
        // The game start sample carries JSON inside a JSON string, so its escaped quotes have to
        // survive the round trip as well.
        EXPECT_EQ(msg->getStringData(), kind.text);
    }
}

TEST_F(ChatRecords, TheKindIsAlwaysTheClassesOwnWhateverThePeerWrote) {
    for (const Kind& kind : kinds) {
        for (const Kind& other : kinds) {
            SCOPED_TRACE(testing::Message() << "class " << kind.type << ", text of kind " << other.type);
            // The text may announce another kind and lack this class's members. The class asked
            // for decides, both in memory and in the text written back.
            ChatMsgData* msg = ChatMsgFactory::createChatMsgData(kind.type, other.text);
            ASSERT_TRUE(isOfClass(msg, kind.type));
            EXPECT_EQ(msg->getChatMsgType(), kind.type);
            EXPECT_EQ(ChatMsgData::checkType(msg->getStringData()), kind.type);
        }
    }
}

TEST_F(ChatRecords, EmptyRecordsCarryTheirKindsLabel) {
    const struct {
        Type type;
        const char* content;
    } cases[] = {
        {ChatMsgData::TypeText, ""},
        {ChatMsgData::TypeTitle, "[Title]"},
        {ChatMsgData::TypeGameStart, "[Game started]"},
        {ChatMsgData::TypeGameRecode, "[Game result]"},
        {ChatMsgData::TypeGameCard, "[Game card]"},
        {ChatMsgData::TypeGameExpression, ""},
        {ChatMsgData::TypeSound, "[Voice message]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ChatMsgData* empty = ChatMsgFactory::createChatMsgData(c.type);
        EXPECT_TRUE(isOfClass(empty, c.type));
        EXPECT_EQ(empty->getContent(), c.content);
        EXPECT_EQ(empty->getTime(), DateTime::Now());
        // A new record takes the millisecond part of the current time as its id, so this holds as
        // long as the clock stands still between creation and check.
        EXPECT_THAT(empty->getStringData(),
                    testing::HasSubstr(fmt::format("{{\"m_id\":{},", DateTime::Now().Millisecond())));
    }
    EXPECT_EQ(make<ChatMsgGameCard>()->getGameName(), "[Game card]");
    EXPECT_EQ(make<ChatMsgGameCard>()->getSmallBlindScore(), 1);
    // A kind without a class gives nullptr, with or without a text, so callers must check the
    // result before using it.
    EXPECT_EQ(ChatMsgFactory::createChatMsgData(ChatMsgData::TypeUnknown), nullptr);
    EXPECT_EQ(ChatMsgFactory::createChatMsgData(static_cast<Type>(-1), kinds[0].text), nullptr);
}

TEST_F(ChatRecords, TextsReadAbsentMembersAsZeroAndBrokenTextsLeaveTheDefaults) {
    // Text that parses replaces the defaults even where members are missing: the small blind falls
    // from 1 to 0 and the name from its label to empty. A negative time is raised to 0, and the
    // key ends in the absent id, 0.
    const auto* card = make<ChatMsgGameCard>(R"({"_time":-5})");
    EXPECT_EQ(card->getSmallBlindScore(), 0);
    EXPECT_EQ(card->getGameName(), "");
    EXPECT_EQ(card->getTime().TimeSeconds(), 0);
    EXPECT_EQ(card->getDataKey(), DateTime(0L).ToString("%Y%m%d%H%M%S") + "_0");

    // Text that does not parse changes nothing, so the card keeps its small blind of 1 and its
    // label.
    const auto* broken = make<ChatMsgGameCard>("{\"m_gameName\":");
    EXPECT_EQ(broken->getSmallBlindScore(), 1);
    EXPECT_EQ(broken->getContent(), "[Game card]");
    // A title built from text starts without the "[Title]" label that an empty title gets, so
    // broken text leaves it blank.
    EXPECT_EQ(make<ChatMsgTitle>("not json")->getContent(), "");

    // Unreadable text is TypeUnknown, but a readable object without a numeric kind counts as 0,
    // plain text. The string "6" is not converted to a number.
    const struct {
        const char* text;
        Type type;
    } checks[] = {{"", ChatMsgData::TypeUnknown},
                  {"not json", ChatMsgData::TypeUnknown},
                  {"{}", ChatMsgData::TypeText},
                  {R"({"_chatMsgType":"6"})", ChatMsgData::TypeText},
                  {R"({"_chatMsgType":6})", ChatMsgData::TypeSound}};
    for (const auto& check : checks)
        EXPECT_EQ(ChatMsgData::checkType(check.text), check.type) << check.text;
}

TEST_F(ChatRecords, ACloneHasItsOwnIdAndEverythingElseOfItsSource) {
    // A clone's id is the clock's millisecond part; it must differ from the samples' 12, or source
    // and clone would share a key.
    advance(0.5F);
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.type);
        ChatMsgData* source = ChatMsgFactory::createChatMsgData(kind.type, kind.text);
        ChatMsgData* copy = source->clone();
        EXPECT_TRUE(isOfClass(copy, kind.type));
        std::string expected = kind.text;
        // Just the opening {"m_id":12 is swapped for the new id, so the comparison demands that
        // all the other members are unchanged.
        expected.replace(0, std::string_view(R"({"m_id":12)").size(),
                         fmt::format(R"({{"m_id":{})", DateTime::Now().Millisecond()));
        EXPECT_EQ(copy->getStringData(), expected);
        EXPECT_NE(copy->getDataKey(), source->getDataKey());
    }
    auto* sound = make<ChatMsgSound>();
    // The clone copies the pointer and not the three bytes, so source and clone share this buffer
    // and it has to outlive their use of it.
    const std::uint8_t clip[] = {1, 2, 3};
    sound->m_soundData = clip;
    sound->m_soundDataSize = 3;
    const auto* copy = static_cast<ChatMsgSound*>(sound->clone());
    EXPECT_EQ(copy->m_soundData, clip);
    EXPECT_EQ(copy->m_soundDataSize, 3);
}

TEST_F(ChatRecords, KeysAndFileNamesComeFromTheTimeTheIdAndTheConversation) {
    auto* sound = make<ChatMsgSound>(kinds[6].text);
    // The stamp is formatted by the same call instead of being written out, so the expectation
    // follows whatever time zone DateTime applies.
    const std::string stamp = DateTime(1700000000L).ToString("%Y%m%d%H%M%S");
    EXPECT_EQ(sound->getDataKey(), stamp + "_12");
    // The number before the underscore is the receiver's id, 57, and the one after it the origin
    // passed in: 0 for a friend, 2 for a club.
    EXPECT_EQ(sound->getLocalFileKey(ChatMsgData::FromFriend), "57_0.xml");
    EXPECT_EQ(ChatMsgData::makeLocalFileKey(57, ChatMsgData::FromClub), "57_2.xml");
    EXPECT_EQ(sound->getLocalSoundFileKey(), "57_4/" + stamp + "_12.spx");
    // The sound path uses the origin stored in the record, 4 in the sample. Changing it moves the
    // clip's folder from 57_4 to 57_0, while the file name stays.
    sound->setChatMsgFrom(ChatMsgData::FromFriend);
    EXPECT_EQ(sound->getLocalSoundFileKey(), "57_0/" + stamp + "_12.spx");

    EXPECT_FALSE(sound->isMyChatMsg());
    // Ownership is worked out against the signed-in user when asked: the sender is 7, so the
    // answer turns true once the user is 7.
    UserData::getInstance()->setUserID(7);
    EXPECT_TRUE(sound->isMyChatMsg());
}

TEST_F(ChatRecords, AGameStartTakesTheTablesIdCodeTypeNameAndText) {
    auto* config = new TexasHoldemConfig();
    config->setGameID(3);
    config->setGameCode(880123);
    config->setSmallBlind(10);
    auto* start = make<ChatMsgGameStart>();
    start->setGameConfig(config);
    // A null table must leave the values just taken in place; the checks below would otherwise see
    // an empty record. The content is now the table type's name instead of "[Game started]".
    start->setGameConfig(static_cast<GameConfig*>(nullptr));

    EXPECT_EQ(start->getGameID(), 3);
    EXPECT_EQ(start->getGameCode(), 880123);
    EXPECT_EQ(start->getGameType(), GameConfig::TexasHoldem);
    EXPECT_EQ(start->getContent(), "Texas Hold'em");
    EXPECT_EQ(start->getGameConfig(), config->getStringData());
}

}  // namespace
}  // namespace zavolo
