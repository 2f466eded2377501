/*
 * Brings the lobby's screens into a presentable state and saves a frame of each, once per language
 * through the test parameter. The games are stored before signing in, so the main view has them
 * when it opens, and the server's answers are awaited before a frame is taken.
 */
#include "core/Languages.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "hall/data/message/GameMsgData.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/ui/lobby/waiting/PrepareGameView.h"
#include "protocol/TexasHoldemConfig.h"
#include "protocol/wire/HallMessages.h"
#include "tests/hall/ui/lobby/LobbyFixture.h"

namespace zavolo {
namespace {

// Frames of every lobby screen, for people to look at, in each language.
class LobbyLooksTest : public LobbyRoad, public testing::WithParamInterface<int> {
protected:
    // Adds the language to the file name, so the two runs do not write over each other's frames.
    std::string frame(const std::string& name) const {
        return name + (GetParam() == Languages::kChinese ? "_zh" : "_en");
    }
    // Without a club name the create type is left as the configuration sets it.
    static void storeGame(const std::string& name, const std::string& from, int code, int minutesAgo) {
        auto* config = new TexasHoldemConfig();
        config->setGameName(name);
        config->setGameCode(code);
        config->setCreaterID(9001);
        config->setCreaterName("Ace Hunter");
        if (!from.empty()) {
            config->setCreateType(GameConfig::CreateInClub);
            config->setGameFromName(from);
        }
        config->setSmallBlind(25);
        config->setBigBlind(50);
        config->setGameTime(120);
        // Must stay under the play time of 120 minutes or the game counts as ended: 110 leaves 10
        // minutes and 20 leaves 100.
        config->setCreateTime(DateTime::Now().AddMinutes(-minutesAgo));
        MsgDataManager::getInstance()->saveGameMsgData(makeRef<GameMsgData>(config).get());
    }
};

TEST_P(LobbyLooksTest, EveryScreenOfTheLobby) {
    // Set before signing in, so the screens are built in the language under test.
    Languages::getInstance()->setLocalLanguage(GetParam());
    UserData::getInstance()->setUserID(kMember);
    storeGame("Sunday Club Night", "Riverside Club", 200001, 110);
    storeGame("Friday Night", "", 200002, 20);
    signIn();
    tap("chb_game");
    step();
    saveScreen(frame("MainGamePage"));

    tap("btn_create");
    settle();
    saveScreen(frame("CreateGameView"));

    tap("txf_gamename");
    type("Friday Night");
    tap("btn_start");
    ASSERT_TRUE(waitForFrames(0, 199, 1, 1));
    sendTable(50, tableRecord(kMember, 1));
    ASSERT_TRUE(waitUntil([] { return views().IsCurrentView("PrepareGameView"); }));
    settle();
    sendWaitUser(61, kTableCode, 78, "Ace Hunter");
    auto* room = dynamic_cast<PrepareGameView*>(views().GetCurrentView());
    ASSERT_TRUE(waitUntil([room] { return room->playerCount() == 2; }));
    // The player count changes as soon as the frame is handled; this lets the room finish showing
    // the newcomer.
    advance(0.6F);
    saveScreen(frame("PrepareGameView"));
}

TEST_P(LobbyLooksTest, TheStandingsTab) {
    Languages::getInstance()->setLocalLanguage(GetParam());
    signIn();
    tap("chb_gamescore");
    wire::PlayerStandings totals{};
    totals.gameCount = 12;
    totals.totalHandCount = 240;
    totals.enterPool = 61;
    totals.enterPoolWin = 23;
    totals.winScore = 1840;
    hall.sendFrame(0, 107, 1, bytesOf(totals));
    // The hand total serves as the sign that the answer has reached the labels.
    ASSERT_TRUE(waitUntil([this] { return dynamic_cast<Text*>(find("txt_data_4"))->string() == "240"; }));
    saveScreen(frame("GameStandings"));
}

INSTANTIATE_TEST_SUITE_P(Languages, LobbyLooksTest, testing::Values(Languages::kEnglish, Languages::kChinese));

}  // namespace
}  // namespace zavolo
