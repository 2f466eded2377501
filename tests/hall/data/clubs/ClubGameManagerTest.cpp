/*
 * Feeds hand-made server replies to the shared ClubGameManager and checks two outlets: what its
 * callbacks hand to the screen, and which frames it sends. The fixture registers both callbacks
 * for one club, and they append to handed and countsHanded, while RecordingServer keeps the
 * frames. Replies go in through updateGameList and updateGamePlayerCount; updateByTargetID then
 * replays what is held and asks the server for more. Cases that depend on age move the clock with
 * advance().
 */
#include "hall/data/clubs/ClubGameManager.h"
#include "protocol/wire/Wire.h"
#include "tests/protocol/TableTestSupport.h"
#include "tests/protocol/WireBytes.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kClub = 4711;
constexpr int kDay = 86400;

class ClubGames : public EngineTest {
protected:
    ClubGames() {
        // Both callbacks capture the fixture, so the manager must not call them once the test
        // object is gone.
        games().setUpdateGamelList(kClub, [this](int target, const std::vector<std::string>& texts) {
            EXPECT_EQ(target, kClub);
            handed.push_back(texts);
        });
        games().setUpdateGamePlayerCount(kClub, [this](int target, const std::vector<GamePlayerCount>& counts) {
            EXPECT_EQ(target, kClub);
            countsHanded.push_back(counts.size());
        });
    }

    static ClubGameManager& games() { return *ClubGameManager::getInstance(); }
    static int now() { return DateTime::Now().TimeSeconds(); }

    // The requests as "111/1 since:<seconds>" and "111/2", each checked byte for byte against the layout.
    std::vector<std::string> requests() const {
        std::vector<std::string> seen;
        for (const auto& frame : server.frames) {
            EXPECT_EQ(frame.main, 111);
            // A games request is 9 bytes: a 2 at offset 0, the club at 1 and the start time at 5.
            // The time is read back from the frame because it depends on the clock; the comparison
            // below then covers the remaining bytes.
            const int since = frame.bytes.size() == 9 ? readRecord<WireInt>(frame.bytes, 5)->value() : 0;
            const Bytes expected = frame.sub == 1 ? WireBytes(9).u8(0, 2).i32(1, kClub).i32(5, since).bytes()
                                                  : WireBytes(5).u8(0, 2).i32(1, kClub).bytes();
            EXPECT_EQ(frame.bytes, expected) << "sub " << frame.sub;
            seen.push_back(frame.sub == 1 ? "111/1 since:" + std::to_string(since) : "111/2");
        }
        return seen;
    }

    static std::vector<GamePlayerCount> someCounts() {
        return {{.m_targetID = kClub, .m_targetKind = 2, .m_gameCode = 880001, .m_playerCount = 3, .m_seatCount = 9}};
    }

    RecordingServer server;
    std::vector<std::vector<std::string>> handed;
    std::vector<std::size_t> countsHanded;
};

TEST_F(ClubGames, AFirstRefreshAsksForTheLastDaysGamesAndTheirPlayers) {
    const int start = now();
    games().updateByTargetID(kClub, 0);

    EXPECT_THAT(requests(), ElementsAre("111/1 since:" + std::to_string(start - kDay), "111/2"));
    EXPECT_THAT(handed, IsEmpty());
    EXPECT_EQ(games().getTargetGameData(kClub), nullptr);
}

TEST_F(ClubGames, HandsOnTheNewGamesOfEachListOrAllWhenNoneIsNew) {
    games().updateGameList(kClub, {{1000, "g1000"}, {2000, "g2000"}, {3000, "g3000"}}, 3000);
    // 2000 is already held, so g4000 alone is handed on. The next list brings nothing new and
    // therefore hands over all four games.
    games().updateGameList(kClub, {{2000, "again"}, {4000, "g4000"}}, 4000);
    games().updateGameList(kClub, {{1000, "again"}}, 4000);
    // An empty list calls no callback and leaves listTime at 4000 instead of moving it to 9000.
    games().updateGameList(kClub, {}, 9000);

    EXPECT_THAT(handed, ElementsAre(ElementsAre("g1000", "g2000", "g3000"), ElementsAre("g4000"),
                                    ElementsAre("g1000", "g2000", "g3000", "g4000")));
    EXPECT_EQ(games().getTargetGameData(kClub)->listTime.TimeSeconds(), 4000);

    handed.clear();
    // The second argument is the newest time the screen shows: above 3000 there is only g4000. The
    // request starts from listTime, 4000, not from that argument.
    games().updateByTargetID(kClub, 3000);
    EXPECT_THAT(handed, ElementsAre(ElementsAre("g4000")));
    EXPECT_THAT(requests(), ElementsAre("111/1 since:4000", "111/2"));

    handed.clear();
    games().updateByTargetID(kClub, 4000);
    EXPECT_THAT(handed, IsEmpty()) << "nothing newer than what the screen shows";
}

TEST_F(ClubGames, ShowsPlayerCountsAgainForThirtySecondsAndThenAsksAnew) {
    games().updateGamePlayerCount(kClub, someCounts());
    games().updateGamePlayerCount(kClub, {});
    EXPECT_THAT(countsHanded, ElementsAre(1U));
    const int start = now();

    advance(10);
    games().updateByTargetID(kClub, 0);
    EXPECT_THAT(countsHanded, ElementsAre(1U, 1U));
    EXPECT_THAT(requests(), ElementsAre("111/1 since:" + std::to_string(start + 10 - kDay)))
        << "an entry of counts alone has no games, so the last day's are asked for";

    // The counts are now exactly 30 seconds old, which already counts as expired: no replay, and
    // 111/2 is sent again.
    advance(20);
    server.frames.clear();
    games().updateByTargetID(kClub, 0);
    EXPECT_THAT(countsHanded, ElementsAre(1U, 1U));
    EXPECT_THAT(requests(), ElementsAre("111/1 since:" + std::to_string(now() - kDay), "111/2"));
}

TEST_F(ClubGames, KeepsItsCallbacksUntilClearedAndForgetsEveryClubOnReset) {
    // Passing nullptr does not unregister; the callback set by the fixture stays in force.
    games().setUpdateGamelList(kClub, nullptr);
    games().updateGameList(kClub, {{1000, "g1000"}}, 1000);
    EXPECT_THAT(handed, ElementsAre(ElementsAre("g1000")));

    // Clearing the callbacks stops the handing on but not the storing, so the club still ends up
    // with two games.
    games().cleanUpdateCallback();
    games().updateGameList(kClub, {{2000, "g2000"}}, 2000);
    games().updateGamePlayerCount(kClub, someCounts());
    EXPECT_THAT(handed, ElementsAre(ElementsAre("g1000")));
    EXPECT_THAT(countsHanded, IsEmpty());
    EXPECT_EQ(games().getTargetGameData(kClub)->games.size(), 2U);

    games().reset();
    EXPECT_EQ(games().getTargetGameData(kClub), nullptr);
}

}  // namespace
}  // namespace zavolo
