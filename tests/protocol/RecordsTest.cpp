/*
 * Checks the protocol records and the table configuration by themselves, with no controller or
 * view between. The record tests look at default values, lifetime, text forms and checked casts.
 * The configuration tests build a TexasHoldemConfig from its own text and from a wire record, then
 * compare the fields. Objects made with plain new are not deleted here, because the pool behind
 * EngineTest owns the first reference and gives it up when a frame ends.
 */
#include <stdexcept>

#include "core/Languages.h"
#include "protocol/TexasHoldemConfig.h"
#include "protocol/records/GameEnd.h"
#include "protocol/records/GameOperate.h"
#include "protocol/records/GameScene.h"
#include "protocol/records/GameSetAutoBuyScore.h"
#include "protocol/records/GameSidePort.h"
#include "protocol/records/GameSitDown.h"
#include "protocol/records/GameStart.h"
#include "protocol/records/InsureClearing.h"
#include "protocol/records/InsureMode.h"
#include "protocol/records/InsurePlayer.h"
#include "protocol/records/StatePause.h"
#include "protocol/wire/TableRecord.h"
#include "tests/protocol/WireBytes.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using Records = EngineTest;

// The value for "not set" differs from record to record: 999 for the chairs in GameOperate and
// GameScene, -1 for the blinds and button in GameStart and the chair in InsurePlayer, 100 for side
// pot indexes. Code that tests for an unset value must compare with the one its record uses, since
// 0 is a real chair.
TEST_F(Records, NewRecordsHoldTheirTypeAndDefaults) {
    auto* operate = new GameOperate();
    EXPECT_EQ(operate->getType(), 13);
    EXPECT_EQ(operate->getAction(), 999);
    EXPECT_EQ(operate->getNextAction(), 999);
    EXPECT_EQ(operate->getActionScore() + operate->getBlanceScore() + operate->getPotScore(), 0);

    auto* start = new GameStart();
    EXPECT_EQ(start->getType(), 11);
    EXPECT_EQ(start->getSmallBlindPlayer(), -1);
    EXPECT_EQ(start->getBigBlindPlayer(), -1);
    EXPECT_EQ(start->getButtonPlayer(), -1);

    auto* offer = new InsurePlayer();
    EXPECT_EQ(offer->getChairID(), -1);
    EXPECT_EQ(offer->m_sidePortIndex[0], 100);
    EXPECT_EQ(offer->m_sidePortIndex[1], 100);
    EXPECT_EQ((new InsureMode())->getWaitTime(), 15);

    auto* approval = new GameSetAutoBuyScore();
    EXPECT_FALSE(approval->getIsControlBuyScore());
    EXPECT_EQ(approval->getMinBuyScoreRate(), 1);
    EXPECT_EQ(approval->getMaxBuyScoreRate(), 1);

    auto* scene = new GameScene();
    EXPECT_EQ(scene->getButton(), 999);
    EXPECT_EQ(scene->getActionPlayer(), 999);
    EXPECT_EQ((new GameSidePort())->getType(), 14);
    EXPECT_EQ((new StatePause())->getType(), 19);
}

TEST_F(Records, ARecordLivesToTheEndOfTheFrameUnlessKept) {
    // A new record starts with one reference, held by the pool, and the RefPtr adds a second. At
    // step() the pool drops its share, so kept goes from 2 to 1 while loose goes from 1 to 0. That
    // is why loose is looked at only before the step.
    RefPtr<GameEnd> kept = new GameEnd();
    GameEnd* loose = new GameEnd();
    EXPECT_EQ(loose->referenceCount(), 1);
    step();
    EXPECT_EQ(kept->referenceCount(), 1) << "the pool let go, the holder keeps it";
}

TEST_F(Records, TextFormsAndTheKindsWithoutOne) {
    auto* sitDown = new GameSitDown();
    sitDown->setGameCode(385120);
    sitDown->setPlayerID(7);
    sitDown->setPlayerName("a");
    sitDown->setChairNum(3);
    sitDown->setTogalScore(200);
    sitDown->setIsPlaying(true);
    // The whole string is compared, so key names and their order are part of the contract. The
    // keys do not follow the setters: setChairNum is written as m_chairNumber and setTogalScore as
    // m_totalScore. Gender has no key, so it does not travel in this form.
    EXPECT_EQ(sitDown->getStringData(),
              R"({"m_gameCode":385120,"m_playerID":7,"m_playerName":"a","m_chairNumber":3,"m_totalScore":200,)"
              R"("m_isPlaying":true})");
    EXPECT_EQ((new GameEnd())->getStringData(), "GameEnd");
    EXPECT_EQ((new StatePause())->getStringData(), "Game Pause");
    // These two kinds throw when asked for text, so code that prints records of mixed kinds has to
    // reckon with an exception.
    EXPECT_THROW((new InsureClearing())->getStringData(), std::logic_error);
    EXPECT_THROW((new GameSidePort())->getStringData(), std::logic_error);
}

TEST_F(Records, ACheckedCastGoesByTheRecordsOwnType) {
    GameDataBase* record = new GameOperate();
    // The cast gives null both for a record of another type and for a null pointer, so one null
    // check on the result covers both cases.
    EXPECT_NE(recordAs<GameOperate>(record), nullptr);
    EXPECT_EQ(recordAs<GameStart>(record), nullptr);
    EXPECT_EQ(recordAs<GameStart>(nullptr), nullptr);
}

using TableConfig = EngineTest;

TEST_F(TableConfig, TheTextFormKeepsEveryFieldButInsurance) {
    auto* config = new TexasHoldemConfig();
    config->setGameID(12);
    config->setGameCode(345678);
    // The quotes inside the name make the writer escape them and the reader undo it.
    config->setGameName("Friday \"night\"");
    config->setCreateType(GameConfig::CreateInClub);
    config->setCreaterID(1001);
    config->setCreaterName("Ann");
    config->setGameFromID(55);
    config->setGameFromName("Club");
    config->setGameState(GameConfig::Started);
    config->setGameTime(90);
    // The text form keeps whole seconds only, so the 750 milliseconds come back as 0.
    config->setCreateTime(DateTime(1500000000L, 750));
    config->setEnterScore(200);
    config->setFeeScore(20);
    config->setIsControlBuyScore(true);
    config->setIsInsurance(true);
    config->setSmallBlind(5);
    config->setBigBlind(10);
    config->setIsAdvancedSetup(true);
    config->setMinEnterRate(1);
    config->setMaxEnterRate(3);

    auto* back = new TexasHoldemConfig(config->getStringData());
    // Comparing the two texts covers each written field at once, but it cannot show a field that
    // the text leaves out. Insurance is such a field: it was set to true above and reads false in
    // the copy, so it needs its own check.
    EXPECT_EQ(back->getStringData(), config->getStringData());
    EXPECT_EQ(back->getGameName(), "Friday \"night\"");
    EXPECT_EQ(back->getCreateTime().TimeSeconds(), 1500000000);
    EXPECT_EQ(back->getCreateTime().Millisecond(), 0);
    EXPECT_FALSE(back->getIsInsurance());
    EXPECT_EQ(back->getGameType(), GameConfig::TexasHoldem);
}

TEST_F(TableConfig, TextsThatSayLittleOrNothing) {
    // Text that parses but has no creation time gives 0, not the current time.
    auto* epoch = new TexasHoldemConfig(R"({"m_gameCode":5})");
    EXPECT_EQ(epoch->getGameCode(), 5);
    EXPECT_EQ(epoch->getCreateTime().TimeSeconds(), 0);
    // The number still fits a signed 64-bit integer, so it is the range of the time and not the
    // parsing that rules it out.
    auto* beyond = new TexasHoldemConfig(R"({"m_gameCode":6,"_createTime":9000000000000000000})");
    EXPECT_EQ(beyond->getCreateTime().TimeSeconds(), 0) << "a time the text form never writes counts as missing";

    // Text that does not parse leaves a default configuration stamped with the current time,
    // unlike the parsed text above, whose missing time is 0.
    auto* broken = new TexasHoldemConfig("{not json");
    EXPECT_EQ(broken->getGameType(), GameConfig::TexasHoldem);
    EXPECT_EQ(broken->getGameCode(), 0);
    EXPECT_GT(broken->getCreateTime().TimeSeconds(), 0) << "created now";

    // checkType tells three cases apart: 7 for text that does not parse, 0 for an object without
    // _gameType, and otherwise the number found there.
    EXPECT_EQ(GameConfig::checkType("{not json"), 7);
    EXPECT_EQ(GameConfig::checkType("{}"), 0);
    EXPECT_EQ(GameConfig::checkType(R"({"_gameType":3})"), 3);
    // The class fixes its own type, so a different _gameType in the text does not change it.
    EXPECT_EQ((new TexasHoldemConfig(R"({"_gameType":3})"))->getGameType(), GameConfig::TexasHoldem);
}

TEST_F(TableConfig, TheTypeNameFollowsTheLanguage) {
    // The base class gives this placeholder even when it is built with the TexasHoldem type; the
    // real name comes from the derived class.
    EXPECT_EQ((new GameConfig(GameConfig::TexasHoldem))->getGameTypeName(), "[Game]");
    EXPECT_EQ((new TexasHoldemConfig())->getGameTypeName(), "Texas Hold'em");
    Languages::getInstance()->setLocalLanguage(Languages::kChinese);
    EXPECT_EQ((new TexasHoldemConfig())->getGameTypeName(), "德州扑克");
}

TEST_F(TableConfig, ReadFromTheServersTableRecord) {
    WireBytes bytes(238);
    // The 238 bytes are packed without padding, so 4-byte values begin at offsets such as 2 and
    // 225. The game name takes all 64 bytes from 152 to 215, leaving no room for a closing zero,
    // and the reader has to stop at the field's width or it would run into the score at 216.
    bytes.u16(0, 2).i32(2, 55).text(6, "Club").u16(70, 7).u16(72, 12).u16(74, 1).i32(76, 345678).i32(80, 1001);
    bytes.i32(84, 1500000000).text(88, "Ann").text(152, std::string(64, 'n')).i32(216, 200).i32(220, 20).u8(224, 1);
    bytes.i32(225, 90).u8(229, 1).u16(230, 5).u16(232, 10).u16(234, 1).u16(236, 3);
    const auto record = readRecord<wire::TableRecord>(bytes.bytes());
    ASSERT_TRUE(record);

    // Both rounds read the same record, so the difference in getIsInsurance comes from the
    // argument alone.
    for (const bool withInsurance : {false, true}) {
        TexasHoldemConfig* config = TexasHoldemConfig::createFromRecord(*record, withInsurance);
        EXPECT_EQ(config->getCreateType(), GameConfig::CreateInClub);
        EXPECT_EQ(config->getGameFromID(), 55);
        EXPECT_EQ(config->getGameFromName(), "Club");
        EXPECT_EQ(config->getGameID(), 12);
        EXPECT_EQ(config->getGameState(), GameConfig::WaitingRoom);
        EXPECT_EQ(config->getGameCode(), 345678);
        EXPECT_EQ(config->getCreaterID(), 1001);
        EXPECT_EQ(config->getCreateTime().TimeSeconds(), 1500000000);
        EXPECT_EQ(config->getCreaterName(), "Ann");
        EXPECT_EQ(config->getGameName(), std::string(64, 'n')) << "a name that fills its field";
        EXPECT_EQ(config->getEnterScore(), 200);
        EXPECT_EQ(config->getFeeScore(), 20);
        EXPECT_TRUE(config->getIsControlBuyScore());
        EXPECT_EQ(config->getGameTime(), 90);
        EXPECT_EQ(config->getIsInsurance(), withInsurance);
        EXPECT_EQ(config->getSmallBlind(), 5);
        EXPECT_EQ(config->getBigBlind(), 10);
        EXPECT_EQ(config->getMinEnterRate(), 1);
        EXPECT_EQ(config->getMaxEnterRate(), 3);
    }
}

}  // namespace
}  // namespace zavolo
