/*
 * Drives the standings tab against the loopback server. The fixture signs in and opens the tab; a
 * test then pushes game lists (107/2) or totals (107/1) and reads back what the rows and labels
 * show. Frames arrive while the program runs, so after sending one a test waits until the page
 * shows its effect before checking details. The last test goes one view further and opens the
 * result of a listed game.
 */
#include "core/Languages.h"
#include "core/view/ViewFactory.h"
#include "core/view/ViewManager.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/ui/lobby/standings/GameResultView.h"
#include "hall/ui/lobby/standings/UIGameStandings.h"
#include "protocol/wire/HallCommands.h"
#include "protocol/wire/HallMessages.h"
#include "tests/hall/ui/lobby/LobbyFixture.h"

namespace zavolo {
namespace {

// The standings tab of a signed-in user, its replies sent by the loopback game server.
class UIGameStandingsTest : public LobbyRoad {
protected:
    struct Game {
        DateTime created;
        std::string name;
        int winScore;
        std::string from;
    };

    UIGameStandingsTest() {
        signIn();
        // The page heeds no refresh in its first two seconds.
        advance(2.5F);
        tap("chb_gamescore");
    }

    // The payload is one flag byte followed by the game records back to back, with no count
    // between them. An empty `games` would send the flag alone.
    void sendGames(bool newer, const std::vector<Game>& games) {
        Bytes reply{static_cast<std::uint8_t>(newer ? 1 : 0)};
        for (const Game& game : games) {
            // Value-initialised, so the fields that are not set below go out as zero.
            wire::GameStandings head{};
            head.playerID = kMember;
            head.winScore = game.winScore;
            head.gameName = game.name;
            head.targetName = game.from;
            head.gameTime = 60;
            head.createTime = game.created.TimeSeconds();
            // The game ends an hour after it was created.
            head.endTime = game.created.TimeSeconds() + 3600;
            head.createrID = 9001;
            head.createrName = "Ace Hunter";
            head.smallBlind = 5;
            append(reply, bytesOf(head));
        }
        hall.sendFrame(0, 107, 2, reply);
    }
    UIGameStandings* page() const { return dynamic_cast<UIGameStandings*>(find("UIGAMESTANDINGS")); }
    // What the list shows, one text a row: the date of a header, the name of a game.
    std::vector<std::string> rows() const {
        // A row with a game name counts as a game, otherwise one with a date label as a header,
        // put in brackets to tell the two apart. A row with neither becomes "?", so it spoils a
        // comparison instead of dropping out. The tab must be open, as `page()` is used unchecked.
        std::vector<std::string> shown;
        ListView* list = page()->listView();
        for (int index = 0; index < list->itemCount(); ++index) {
            Node* row = list->item(index);
            auto* name = dynamic_cast<Text*>(row->childByName("txt_data_gamename"));
            auto* date = dynamic_cast<Text*>(row->childByName("txt_time"));
            shown.push_back(name ? name->string() : date ? "[" + date->string() + "]" : "?");
        }
        return shown;
    }
};

TEST_F(UIGameStandingsTest, AskForEverythingSinceTheStartAndForTheTotals) {
    // Opening the tab sends both requests, one for the games and one for the totals.
    ASSERT_TRUE(waitForFrames(0, 107, 2, 1));
    ASSERT_TRUE(waitForFrames(0, 107, 1, 1));
    const auto request = readRecord<wire::GameStandingsReq>(lastFrame(0, 107, 2).payload);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->newer, 1);
    EXPECT_EQ(request->time, DateTime(2016, 1, 1).TimeSeconds());

    // Shown again at once, the tab asks nothing more.
    tap("chb_me");
    tap("chb_gamescore");
    // The steps give a second request time to reach the server; counted at once, it could still be
    // on its way and the check would pass wrongly.
    step(5);
    EXPECT_EQ(hall.count(0, 107, 2), 1);
}

TEST_F(UIGameStandingsTest, GamesOnTheSameDayOfTwoMonthsHaveTheirOwnHeadersAndNoGameIsListedTwice) {
    // Both games fall on the 5th at the same hour, so headers kept by day of the month alone would
    // merge them. Two headers and two games make the four rows awaited below.
    const DateTime april(2025, 4, 5, 20, 0, 0);
    const DateTime march(2025, 3, 5, 20, 0, 0);
    sendGames(true, {{april, "April Game", 120}, {march, "March Game", -30}});
    ASSERT_TRUE(waitUntil([this] { return page()->listView()->itemCount() == 4; }));
    EXPECT_EQ(rows(), (std::vector<std::string>{"[2025-04-05]", "April Game", "[2025-03-05]", "March Game"}));

    // An overlapping reply repeats the newest game.
    sendGames(true, {{april, "April Game", 120}, {DateTime(2025, 4, 5, 22, 0, 0), "Late Game", 0}});
    // The reply carries two games but adds one row, 4 + 1 = 5: "April Game" is already listed, and
    // "Late Game" of the same day goes under the existing header. Created at 22:00, it stands
    // above the game of 20:00.
    ASSERT_TRUE(waitUntil([this] { return page()->listView()->itemCount() == 5; }));
    EXPECT_EQ(rows(),
              (std::vector<std::string>{"[2025-04-05]", "Late Game", "April Game", "[2025-03-05]", "March Game"}));
    // Row 4 is the last one, "March Game"; its loss keeps the minus sign.
    auto* score = dynamic_cast<Text*>(page()->listView()->item(4)->childByName("txt_data_gamescore"));
    EXPECT_EQ(score->string(), "-30");
    // The rows above are read without this switch; the picture of the games is taken after it,
    // that of the totals without it.
    tap("chb_switch");
    saveScreen("GameStandings_games_en");
}

TEST_F(UIGameStandingsTest, TheTotalsShowRatesInWholePercent) {
    wire::PlayerStandings totals{};
    totals.playerID = kMember;
    totals.gameCount = 12;
    totals.totalHandCount = 20;
    // 7 of 20 hands give 35%. 3 wins out of those 7 are 42.86%, shown as 42%: the rate is cut, not
    // rounded.
    totals.enterPool = 7;
    totals.enterPoolWin = 3;
    totals.winScore = 840;
    hall.sendFrame(0, 107, 1, bytesOf(totals));
    ASSERT_TRUE(waitUntil([this] { return dynamic_cast<Text*>(find("txt_data_2"))->string() == "35%"; }));
    EXPECT_EQ(dynamic_cast<Text*>(find("txt_data_3"))->string(), "42%");
    EXPECT_EQ(dynamic_cast<Text*>(find("txt_data_4"))->string(), "20");
    saveScreen("GameStandings_totals_en");

    // A long career: the counts times 100 pass what an int holds.
    totals.totalHandCount = 40'000'000;
    // 30,000,000 * 100 is 3,000,000,000, above the 2,147,483,647 of a 32-bit int. The rates
    // expected are 30 of 40 million, 75%, and 25 of 30 million, 83.3% cut to 83%.
    totals.enterPool = 30'000'000;
    totals.enterPoolWin = 25'000'000;
    hall.sendFrame(0, 107, 1, bytesOf(totals));
    // The label still holds 35% from the first totals, so its change to 75% shows that the second
    // reply has been taken in.
    ASSERT_TRUE(waitUntil([this] { return dynamic_cast<Text*>(find("txt_data_2"))->string() == "75%"; }));
    EXPECT_EQ(dynamic_cast<Text*>(find("txt_data_3"))->string(), "83%");
}

// A game of a club says where it came from on its result; a game made in the hall came from nowhere and says nothing
// of it, instead of "From:" over an empty place.
TEST_F(UIGameStandingsTest, AResultSaysWhereItsGameCameFromOnlyWhenItCameFromAClub) {
    const DateTime evening(2025, 4, 5, 20, 0, 0);
    sendGames(true,
              {{evening, "Club Game", 120, "River Rats"}, {DateTime(2025, 4, 5, 21, 0, 0), "Hall Game", -30, ""}});
    // One header and two games. The newest comes first, so "Hall Game" of 21:00 is row 1 and "Club
    // Game" of 20:00 row 2, the rows that the cases below tap.
    ASSERT_TRUE(waitUntil([this] { return page()->listView()->itemCount() == 3; }));
    tap("chb_switch");
    // The result opens as the program builds it.
    ViewManager::getInstance()->SetViewFactory(new ViewFactory);
    struct Case {
        int row;
        const char* game;
        bool fromShown;
    };
    for (const Case& c : {Case{1, "Hall Game", false}, Case{2, "Club Game", true}}) {
        SCOPED_TRACE(c.game);
        advance(1);
        tapAt(page()->listView()->item(c.row)->worldBox().centre());
        ASSERT_TRUE(waitUntil([] { return ViewManager::getInstance()->IsCurrentView("GameResultView"); }));
        advance(1);
        auto* result = dynamic_cast<GameResultView*>(ViewManager::getInstance()->GetCurrentView());
        ASSERT_NE(result, nullptr);
        // The first row of the result's list is the card with the game's own data; the players'
        // heading is looked for over all rows further down.
        Node* card = result->listView()->item(0);
        EXPECT_EQ(dynamic_cast<Text*>(card->childByName("txt_data_gamename"))->string(), c.game);
        for (const char* part : {"txt_word_from", "txt_data_from"})
            EXPECT_EQ(card->childByName(part)->isShown(), c.fromShown) << part;
        if (c.fromShown)
            EXPECT_EQ(dynamic_cast<Text*>(card->childByName("txt_data_from"))->string(), "River Rats");
        // The players' last column holds losses as well as wins.
        std::vector<std::string> heads;
        // The heading is found by its first word, "Player", and its third is collected.
        // `ElementsAre` with one value wants exactly one such row, so a missing heading fails as
        // well as a doubled one.
        for (int i = 0; i < result->listView()->itemCount(); ++i) {
            Node* row = result->listView()->item(i);
            auto* first = dynamic_cast<Text*>(row->childByName("txt_word_1"));
            if (first && first->string() == "Player")
                heads.push_back(dynamic_cast<Text*>(row->childByName("txt_word_3"))->string());
        }
        EXPECT_THAT(heads, testing::ElementsAre("Win/Loss"));
        saveScreen(c.fromShown ? "GameResult_club_game_en" : "GameResult_hall_game_en");
        ViewManager::getInstance()->Back(ViewManager::Default, 0);
        // The next case waits for the same view name; were the old result still up, that wait
        // would end at once and read the wrong game.
        ASSERT_TRUE(waitUntil([] { return !ViewManager::getInstance()->IsCurrentView("GameResultView"); }));
    }
}

}  // namespace
}  // namespace zavolo
