// Writes the table fuzzer's seed corpus into the folder it is given: what the stand-in's tables send to player 1
// through a few whole hands at a table of three (cards dealt, bets, streets, showdown, the table closing), as runs
// of frames in the fuzzer's form. Each seed is the table's frames from one event on, so that the fuzzer starts
// from each point of a hand.

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/standin/table/TableFixture.h"

namespace standin::testing {
namespace {

constexpr std::uint8_t kCheck = 2;
constexpr std::uint8_t kCall = 3;
constexpr std::uint8_t kRaise = 4;
constexpr std::uint8_t kAllIn = 5;

class Seeds : public TableFixture {
public:
    void TestBody() override {}

    // Plays the hands and answers the frames sent to player 1.
    std::vector<Sent> play() {
        const std::int32_t code = table({1, 2, 3}, {400, 300, 200});
        std::printf("table %d\n", code);
        // Each in turn: the first hand called down, the second raised and called all in.
        const std::uint8_t plans[][3] = {{kCall, kCall, kCheck}, {kRaise, kAllIn, kCall}};
        for (const auto& plan : plans) {
            for (int move = 0; move < 40; ++move) {
                const wire::Action last = lastAction(1);
                if (last.nextChair > 2)
                    break;
                const UserId who = static_cast<UserId>(last.nextChair + 1);
                act(who, code, plan[move % 3], plan[move % 3] == kRaise ? 20 : 0);
            }
            advance(std::chrono::seconds(10));
        }
        command(1, cmd::kMainGameUser, cmd::game_user::kDismissTable,
                wire::TableReq{.gameID = 1, .gameCode = code, .userID = 1});
        advance(std::chrono::seconds(10));
        return framesTo1();
    }

private:
    std::vector<Sent> framesTo1() const {
        std::vector<Sent> mine;
        for (const Sent& sent : m_outbox.sent)
            if (sent.to == 1)
                mine.push_back(sent);
        return mine;
    }
};

void put(std::string& seed, const Sent& sent) {
    const std::uint16_t head[] = {sent.mainId, sent.subId, static_cast<std::uint16_t>(sent.body.size())};
    seed.append(reinterpret_cast<const char*>(head), sizeof head);
    seed.append(sent.body.begin(), sent.body.end());
}

}  // namespace
}  // namespace standin::testing

int main(int argc, char** argv) {
    using namespace standin::testing;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s folder\n", argv[0]);
        return 2;
    }
    Seeds seeds;
    const std::vector<Sent> frames = seeds.play();
    // A seed of at most this many frames from each one on.
    constexpr std::size_t kRun = 12;
    for (std::size_t from = 0; from < frames.size(); ++from) {
        std::string seed;
        for (std::size_t i = from; i < frames.size() && i < from + kRun; ++i)
            put(seed, frames[i]);
        char name[64];
        std::snprintf(name, sizeof name, "/%03zu-%d-%d", from, frames[from].mainId, frames[from].subId);
        std::ofstream(argv[1] + std::string(name), std::ios::binary) << seed;
    }
    std::printf("%zu frames\n", frames.size());
    return 0;
}
