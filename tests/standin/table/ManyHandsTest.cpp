/*
 * Plays a seeded run of poker hands against an in-process table service and keeps its own books
 * beside it. Each round opens one table, seats its players and loops over the outbox: new frames
 * are read, finished hands are checked, and then the named player acts or the clock moves. The
 * outbox serves as both log and event queue, with the marks `since` and `seen` cutting it into
 * windows that meet without overlap. Fees and insurance results pile up over all rounds, because
 * the hall accounts last for the whole test.
 */
#include <gmock/gmock.h>

#include <random>

#include "tests/standin/table/TableFixture.h"

namespace standin::testing {
namespace {

using std::chrono_literals::operator""s;
using std::chrono_literals::operator""ms;

constexpr std::uint16_t kUser = cmd::kMainGameUser;
constexpr std::uint16_t kGame = cmd::kMainGame;
// One entry unit. A tenth of it, 1 chip, is the fee for each unit bought, so `amount / kUnit` also
// gives the fee of a purchase: 50 chips are 5 units and cost 5 more.
constexpr std::int32_t kUnit = 10;

// Tables of 2 to 9 players, each played through the commands that clients send, with random but legal actions,
// time-outs, all-ins, rebuys and insurance. After every hand the chips in the hall and on the tables, with the fees
// and the insurance results, add up to what there was.
class ManyHands : public TableFixture {
protected:
    // The service's seed is fixed here and the players' choices come from `m_random`, so a failing
    // run can be repeated exactly.
    ManyHands() : TableFixture({.seed = 2024, .stackedDeck = {}, .computerPlayers = false}) {}

    // Amounts have to be multiples of `kUnit`, or the division would misstate the fee. The
    // assertion returns from this helper only; after a failure the fee is not booked and the
    // caller goes on.
    void buyFor(UserId user, std::int32_t code, std::int32_t amount) {
        const std::size_t since = mark();
        buy(user, code, amount);
        ASSERT_EQ(framesTo(user, kUser, cmd::game_user::kBuyScoreSuccess, since).size(), 1u);
        m_fees += amount / kUnit;
    }

    // Answers the turn named by the newest action record, as a player might.
    void play(const wire::Action& turn, UserId user, std::int32_t code) {
        const std::int32_t call = turn.nextActionCallToBlance;
        const std::int32_t stack = turn.nextActionScore;
        const std::int32_t least = call + turn.nextActionMinRaise;
        const int roll = static_cast<int>(m_random() % 100);
        if (roll < 2) {
            // If the turn still has time left after this, the next pass finds no new record and
            // the caller moves on by single seconds until it lapses.
            advance(17500ms);  // the clock runs out
        } else if (roll < 15 && call > 0) {
            act(user, code, 1);
        } else if (roll < 65) {
            act(user, code, call > 0 ? 3 : 2);
        } else if (roll < 90 && stack > least) {
            // The amount includes the call and lies between `least` and the whole stack. With 2 to
            // call, a minimum raise of 2 and a stack of 100 it is 4 plus 0 to 96. The condition
            // above keeps the divisor positive.
            act(user, code, 4, least + static_cast<std::int32_t>(m_random() % (stack - least + 1)));
        } else {
            act(user, code, 5);
        }
    }

    // Offers are read from the first user's frames alone, so each is answered once. The offer's
    // chair works as an index because users sit in list order. Both scores are 0 when the player
    // declines; an amount of 101 puts 101 on the first pot and 50 on the second.
    void answerInsurance(const std::vector<UserId>& users, std::int32_t code, std::size_t since) {
        for (const Sent& sent : framesTo(users.front(), kGame, cmd::game::kInsurePlayer, since)) {
            const auto offer = sent.as<wire::InsurePlayer>();
            const UserId user = users.at(offer.chair);
            const bool buying = m_random() % 2;
            const auto amount = static_cast<std::int32_t>(m_random() % 200);
            command(user, kGame, cmd::game::kBuyInsureScore,
                    wire::BuyInsureReq{.gameCode = code,
                                       .userID = user,
                                       .score = {buying ? amount : 0, buying ? amount / 2 : 0},
                                       .portIndex = {offer.sidePortIndex[0], offer.sidePortIndex[1]}});
        }
    }

    // Has to run once for each hand end, since it also adds to `m_insurance`. Insurance is kept
    // apart from `chairBackScore`: a player with 0 back and 40 from insurance still owns 40 chips,
    // and one with 100 back and -30 owns 70.
    void checkHand(const wire::GameEnd& end, const wire::GameStart& start) {
        std::int64_t before = 0;
        std::int64_t after = 0;
        std::int64_t net = 0;
        for (int chair = 0; chair < 9; ++chair) {
            before += start.chairTotalScore[chair];
            after += end.chairBackScore[chair];
            net += end.chairWinScore[chair];
            m_insurance += end.chairInsureScore[chair];
            EXPECT_GE(end.chairBackScore[chair] + end.chairInsureScore[chair], 0);
        }
        EXPECT_EQ(before, after) << "a hand moves chips between its players only";
        EXPECT_EQ(net, 0);
    }

    std::mt19937_64 m_random{99};
    std::int64_t m_fees = 0;
    // Net insurance paid to players. It turns negative when premiums outweigh payouts, which is
    // why the balance subtracts it.
    std::int64_t m_insurance = 0;
};

TEST_F(ManyHands, AThousandSeededHandsOfTwoToNinePlayersKeepTheTotalOfChips) {
    int hands = 0;
    // Indexed by the player count itself, so entries 0 and 1 stay unused.
    std::array<int, 10> bySize{};
    for (int round = 0; hands < 1000; ++round) {
        // Sizes go round from 2 to 9: round 7 seats nine and round 8 seats two again. Sessions are
        // at most 49 hands long, so the run lasts long enough to reach each size.
        const int size = 2 + round % 8;
        std::vector<UserId> users;
        for (int i = 0; i < size; ++i)
            users.push_back(static_cast<UserId>(1 + i));
        const bool insurance = m_random() % 2;
        // Purchases of 5 to 64 units fit the range of 1 to 100, and a day of table time keeps the
        // closing far away from a session.
        const std::int32_t code = create(users.front(), {.enterScore = kUnit,
                                                         .smallBlind = 1,
                                                         .bigBlind = 2,
                                                         .minRate = 1,
                                                         .maxRate = 100,
                                                         .insurance = insurance,
                                                         .minutes = 24 * 60});
        ASSERT_NE(code, 0);
        startTable(users.front(), code);
        for (int chair = 0; chair < size; ++chair) {
            enterView(users[chair], code);
            sit(users[chair], code, chair);
            buyFor(users[chair], code, kUnit * static_cast<std::int32_t>(5 + m_random() % 60));
        }
        // Taken before the game starts, so the first window holds the first hand's start record,
        // which `checkHand` needs.
        std::size_t seen = mark();
        startGame(users.front(), code);

        const int session = std::min(1000 - hands, 10 + static_cast<int>(m_random() % 40));
        // Kept outside the loop because a hand often starts in one pass and ends in a later one.
        wire::GameStart start{};
        for (int played = 0, guard = 0; played < session; ++guard) {
            ASSERT_LT(guard, 100000) << "the table stopped dealing";
            const std::size_t since = seen;
            seen = mark();
            answerInsurance(users, code, since);
            // The newest hand record decides: a turn to play, the end of a hand, or time to let pass.
            std::optional<Sent> newest;
            // Runs from the current end, so it also sees frames that the insurance answers have
            // just caused. The index is tested before it is lowered, which reaches `since` itself
            // without wrapping below zero.
            for (std::size_t i = m_outbox.sent.size(); i-- > since;) {
                const Sent& sent = m_outbox.sent[i];
                if (sent.to == users.front() && sent.mainId == kGame &&
                    (sent.subId == cmd::game::kAction || sent.subId == cmd::game::kGameEnd ||
                     sent.subId == cmd::game::kGameStart)) {
                    // A copy, because later commands append to the outbox and may move its
                    // elements.
                    newest = sent;
                    break;
                }
            }
            // Collected now and served after the loop: buying appends to the outbox and would
            // invalidate the reference being read.
            std::vector<UserId> broke;
            // Stops at `seen`, leaving newer frames to the next pass, so no hand end is counted
            // twice. Oldest first, each end meets the start of its own hand.
            for (std::size_t i = since; i < seen; ++i) {
                const Sent& sent = m_outbox.sent[i];
                if (sent.to != users.front() || sent.mainId != kGame)
                    continue;
                if (sent.subId == cmd::game::kGameStart)
                    start = sent.as<wire::GameStart>();
                if (sent.subId != cmd::game::kGameEnd)
                    continue;
                const auto end = sent.as<wire::GameEnd>();
                checkHand(end, start);
                ++played;
                ++hands;
                ++bySize[size];
                for (int chair = 0; chair < size; ++chair)
                    if (end.chairBackScore[chair] + end.chairInsureScore[chair] == 0)
                        broke.push_back(users[chair]);
            }
            // Buying 50 chips takes 55 from the hall, puts 50 on the table and books 5 as fee, so
            // the sum stays. It is also checked in mid-hand, when chips lie in bets and pots.
            EXPECT_EQ(m_accounts.total() + m_service->chipsOnTables() + m_fees - m_insurance, 20 * Accounts::kBalance);
            // A player who lost everything buys in again.
            for (const UserId user : broke)
                buyFor(user, code, kUnit * static_cast<std::int32_t>(5 + m_random() % 60));
            if (newest && newest->subId == cmd::game::kAction) {
                const auto turn = newest->as<wire::Action>();
                // A record may name no next player; its chair then lies outside the list and only
                // time moves the hand on.
                if (turn.nextChair < size) {
                    play(turn, users[turn.nextChair], code);
                    continue;
                }
            }
            advance(1s);
        }
        // Everybody leaves between hands and takes the chips home.
        for (const UserId user : users)
            command(user, kUser, cmd::game_user::kExitTable,
                    wire::TableReq{.gameID = 1, .gameCode = code, .userID = user});
        EXPECT_EQ(m_service->chipsOnTables(), 0);
        EXPECT_EQ(m_accounts.total() + m_fees - m_insurance, 20 * Accounts::kBalance);
    }
    for (int size = 2; size <= 9; ++size)
        EXPECT_GT(bySize[size], 0) << size << " players";
    // The hands were not all quiet: there were side pots, run-outs and insurance bought and paid.
    int sidePots = 0;
    int runOuts = 0;
    int insured = 0;
    int paid = 0;
    // User 1 sits at each table, so counting that user's frames alone takes a broadcast once.
    for (const Sent& sent : m_outbox.sent) {
        if (sent.to != 1 || sent.mainId != kGame)
            continue;
        sidePots += sent.subId == cmd::game::kSidePorts && sent.entries<wire::SidePort>(8).size() >= 2;
        runOuts += sent.subId == cmd::game::kSendCard && sent.as<wire::SendCard>().isFlipHandPoker;
        insured += sent.subId == cmd::game::kInsurePlayerState && sent.as<wire::InsureScore>().score > 0;
        paid += sent.subId == cmd::game::kInsureClearing && sent.as<wire::InsureScore>().score > 0;
    }
    // Floors rather than exact counts: they show that the seeds still lead to these situations.
    EXPECT_GT(sidePots, 20);
    EXPECT_GT(runOuts, 50);
    EXPECT_GT(insured, 5);
    EXPECT_GT(paid, 0);
}

}  // namespace
}  // namespace standin::testing
