/*
 * Checks how a finished game is turned into JSON text, kept in an XML file per user, and read back
 * after a restart. Each game is stored under a key made of its start time and creator, so storing
 * the same game again replaces its entry. The file's path depends on the signed-in user, so a user
 * ID must be set before any storing or reading, and again after an engine restart. The later tests
 * damage the file or block writing to it and check that the other games survive.
 */
#include "core/util/XmlAnalyser.h"
#include "engine/io/Files.h"
#include "hall/data/UserData.h"
#include "hall/data/standings/GameStandingsData.h"
#include "hall/data/standings/GameStandingsList.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ReadOnlyFolder.h"

namespace zavolo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kAlice = 20031;
constexpr int kBob = 20032;

// Signs in one user and offers a complete sample game together with ways to write to and read from
// that user's file.
class Standings : public EngineTest {
protected:
    // The standings folder is derived from the user ID, so this has to happen before the first
    // path is built.
    Standings() { UserData::getInstance()->setUserID(kAlice); }

    // A game that started at 21:30:05 local time on the given day.
    static GameStandingsData* game(int day = 4, int creator = 1001) {
        // The object belongs to the frame's pool: it is gone after the next step() unless
        // something else holds it.
        auto* game = make<GameStandingsData>();
        game->setPlayerID(kAlice);
        game->setWinScore(-250);
        game->setGameCode(880123);
        game->setGameName("Friday game");
        game->setGameTime(90);
        // Start and end lie 90 minutes apart, in agreement with the game time above. Only the day
        // and the creator vary between calls, and these are what the data key distinguishes.
        game->setCreateTime(DateTime(2016, 5, day, 21, 30, 5));
        game->setEndTime(DateTime(2016, 5, day, 23, 0, 5));
        game->setCreaterID(creator);
        game->setCreaterFaceID(3);
        game->setCreaterName("Bob");
        game->setTargetName("Night Owls");
        game->setFrom(2);
        game->setSmallBlind(5);
        game->setTotalHandCount(88);
        game->setGameMaxPot(4200);
        game->setTotalBuyScore(6000);
        game->setBigBuyScorePlayerID(kBob);
        game->setBigBuyScorePlayerFaceID(4);
        game->setBigBuyScorePlayerName("Bob");
        game->setMvpPlayerID(kAlice);
        game->setMvpPlayerFaceID(5);
        game->setMvpPlayerName("Alice");
        game->setBigFishPlayerID(20033);
        game->setBigFishPlayerFaceID(6);
        game->setBigFishPlayerName("Carol");
        game->setInsureWinScore(-40);
        // The four lists run in parallel, one index per player: Alice bought 2000 and lost 250,
        // Bob bought 4000 and won 250. The purchases add up to the total of 6000 set above.
        game->m_playerIDList = {kAlice, kBob};
        game->m_nameList = {"Alice", "Bob"};
        game->m_buyScoreList = {2000, 4000};
        game->m_winScoreList = {-250, 250};
        return game;
    }

    // The path is built anew on each call, so it follows a change of user within a test.
    static std::string standingsFile() {
        return UserData::getInstance()->getLocalGameStandingsDataFolder() + "GameStandingsData.xml";
    }

    // What the standings screen shows again at the next start: the stored records, newest first.
    static std::vector<std::string> storedKeys() {
        std::vector<std::string> keys;
        for (const std::string& text : XmlAnalyser(standingsFile()).getStringListReverse("", 20)) {
            // The check has to come first: a damaged text would still build an object, with
            // default values and the current time as its start, and so give a key that was never
            // stored.
            if (GameStandingsData::isStoredForm(text))
                keys.push_back(make<GameStandingsData>(text)->getDataKey());
        }
        return keys;
    }

    // Adds the games to what the file already holds. An entry with the same key is overwritten,
    // within one call as well as between calls.
    static void store(std::initializer_list<GameStandingsData*> games) {
        XmlAnalyser::StringMap entries;
        for (GameStandingsData* game : games)
            entries[game->getDataKey()] = game->getStringData();
        XmlAnalyser(standingsFile()).setStringMapData(entries);
    }
};

TEST_F(Standings, AGameIsStoredAsOneFlatObjectInItsOrderAndReadsBackTheSame) {
    const GameStandingsData* filled = game();
    const std::string text = filled->getStringData();
    // Computed through DateTime, not written as a number, because the seconds since the epoch
    // depend on the local time zone.
    const int start = DateTime(2016, 5, 4, 21, 30, 5).TimeSeconds();
    // The doubled braces are fmt's way of writing single ones. The text is compared whole, so a
    // change in field order fails as well; the end time is the start plus 90 * 60 = 5400 seconds.
    EXPECT_EQ(text, fmt::format(R"({{"m_playerID":20031,"m_winScore":-250,"m_gameCode":880123,)"
                                R"("m_gameName":"Friday game","m_gameTime":90,"startTime":{},"endTime":{},)"
                                R"("m_createrID":1001,"m_createrFaceID":3,"m_createrName":"Bob",)"
                                R"("m_targetName":"Night Owls","m_from":2,"m_smallBlind":5,"m_totalHandCount":88,)"
                                R"("m_gameMaxPot":4200,"m_totalBuyScore":6000,"m_bigBuyScorePlayerID":20032,)"
                                R"("m_bigBuyScorePlayerFaceID":4,"m_bigBuyScorePlayerName":"Bob",)"
                                R"("m_mvpPlayerID":20031,"m_mvpPlayerFaceID":5,"m_mvpPlayerName":"Alice",)"
                                R"("m_bigFishPlayerID":20033,"m_bigFishPlayerFaceID":6,"m_bigFishPlayerName":"Carol",)"
                                R"("m_insureWinScore":-40,"m_playerIDList":[20031,20032],"m_nameList":["Alice","Bob"],)"
                                R"("m_buyScoreList":[2000,4000],"m_winScoreList":[-250,250]}})",
                                start, start + 90 * 60));

    const auto* read = make<GameStandingsData>(text);
    EXPECT_EQ(read->getStringData(), text);
    EXPECT_EQ(read->getCreateTime(), DateTime(2016, 5, 4, 21, 30, 5));
    // The key is year, month, day, hour, minute and second without separators, then the creator's
    // ID. With this fixed width, sorting the keys as text also sorts games by time.
    EXPECT_EQ(read->getDataKey(), "20160504213005_1001");
    EXPECT_EQ(game()->getDataKey(), read->getDataKey()) << "same creator, same second";
    EXPECT_EQ(game(4, 1002)->getDataKey(), "20160504213005_1002");
}

TEST_F(Standings, StoredTextsReadWithTheDefaultsOfWhatTheyLack) {
    GameStandingsData* bare = game();
    bare->m_playerIDList.clear();
    bare->m_nameList.clear();
    bare->m_buyScoreList.clear();
    bare->m_winScoreList.clear();
    const std::string text = bare->getStringData();
    // This search works because "List" occurs only in the names of the four list fields and in
    // none of the sample's names.
    EXPECT_EQ(text.find("List"), std::string::npos) << "empty lists are left out";
    const auto* read = make<GameStandingsData>(text);
    EXPECT_THAT(read->m_playerIDList, IsEmpty());
    EXPECT_THAT(read->m_nameList, IsEmpty());

    // Three fallbacks in one text: the missing m_insureWinScore reads as 0, the number in place of
    // a name as an empty text, and the start of -60 seconds is raised to 0.
    const auto* old = make<GameStandingsData>(R"({"m_winScore":12,"m_gameName":7,"startTime":-60})");
    EXPECT_EQ(old->getWinScore(), 12);
    EXPECT_EQ(old->getInsureWinScore(), 0);
    EXPECT_EQ(old->getGameName(), "");
    EXPECT_EQ(old->getCreateTime().TimeSeconds(), 0) << "before the epoch";

    const DateTime now;
    // The first two texts are not complete JSON; the other three are valid JSON but not objects.
    // All five must read like a game built from nothing, with no field half filled.
    for (const char* damaged : {"", "{\"m_winScore\":", "[1,2]", "17", "\"text\""}) {
        EXPECT_FALSE(GameStandingsData::isStoredForm(damaged)) << damaged;
        const auto* empty = make<GameStandingsData>(damaged);
        EXPECT_EQ(empty->getStringData(), make<GameStandingsData>()->getStringData()) << damaged;
        EXPECT_EQ(empty->getCreateTime().TimeSeconds(), now.TimeSeconds()) << damaged;
    }
}

TEST_F(Standings, AListHoldsItsGamesForAsLongAsItLives) {
    auto list = makeRef<GameStandingsList>();
    EXPECT_EQ(list->getNewerFlag(), 0);
    list->setNewerFlag(1);
    list->addGameStandingsData(game(4));
    // A null game is ignored and leaves no gap, so the size below is 2 and the game of the 5th has
    // index 1.
    list->addGameStandingsData(nullptr);
    list->addGameStandingsData(game(5));
    step();  // The frame's pool lets the games go.

    ASSERT_EQ(list->getGameStandingsDataList().size(), 2U);
    EXPECT_EQ(list->getGameStandingsDataList()[1]->getDataKey(), "20160505213005_1001");
}

TEST_F(Standings, StoredGamesReadBackAfterARestartForTheirUserAlone) {
    store({game(4), game(5)});
    // The game of the 5th is stored a second time, in another batch, yet must come back once.
    store({game(5), game(6)});
    restartEngine();
    UserData::getInstance()->setUserID(kAlice);
    EXPECT_THAT(storedKeys(), ElementsAre("20160506213005_1001", "20160505213005_1001", "20160504213005_1001"));

    UserData::getInstance()->setUserID(kBob);
    EXPECT_THAT(storedKeys(), IsEmpty());
    // Bob's game goes to Bob's own file, so Alice still has three.
    store({game(7)});
    UserData::getInstance()->setUserID(kAlice);
    EXPECT_EQ(storedKeys().size(), 3U);
}

TEST_F(Standings, ADamagedGameIsLeftOutAndTheOthersSurvive) {
    store({game(4), game(5)});
    // Only the value is broken here: the entry keeps its key and the XML around it stays intact,
    // while the JSON inside ends after the colon.
    XmlAnalyser(standingsFile()).setStringKeyValue(game(5)->getDataKey(), "{\"m_winScore\":");
    std::string file = *files().read(standingsFile());
    // Adds two more kinds of damage by hand, which the normal writer would not produce: an element
    // whose closing tag does not match its opening one, and a value of 100,000 opening brackets,
    // which a parser recursing at each bracket would follow just as deep.
    file.insert(file.find("</root>"),
                "<20160503213005_1001>{\"m_winScore\":1}</20160503213005_100>" +
                    fmt::format("<20160502213005_1001>{}</20160502213005_1001>", std::string(100'000, '[')));
    ASSERT_TRUE(files().write(standingsFile(), file));
    // Storing into the damaged file must keep what is still readable, so the game of the 4th has
    // to survive this write as well as the reading below.
    store({game(6)});

    restartEngine();
    UserData::getInstance()->setUserID(kAlice);
    EXPECT_THAT(storedKeys(), ElementsAre("20160506213005_1001", "20160504213005_1001"));
}

TEST_F(Standings, AReadOnlyDiskLosesNoStoredGame) {
    store({game(4)});
    {
        // The block limits the read-only state to this one store. The game of the 5th cannot be
        // written, but the attempt must not empty or cut short the file that is there.
        const ReadOnlyFolder folder(UserData::getInstance()->getLocalGameStandingsDataFolder());
        store({game(5)});
    }
    clearLog();
    restartEngine();
    UserData::getInstance()->setUserID(kAlice);
    EXPECT_THAT(storedKeys(), ElementsAre("20160504213005_1001"));
}

}  // namespace
}  // namespace zavolo
