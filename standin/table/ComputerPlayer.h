#pragma once

#include <cstdint>
#include <random>

#include "standin/table/Hand.h"

namespace standin {

// A simple computer player: it weighs its cards against the board and mostly checks, calls or folds, raising with good
// hands and now and then going all-in. It only ever picks a legal action.
class ComputerPlayer {
public:
    struct Choice {
        Move move = Move::Fold;
        std::int64_t add = 0;
    };
    static Choice choose(const Hand& hand, int chair, std::mt19937_64& random);

private:
    // 0 (hopeless) to 100 (the best there is), from the category of the best five and the hole cards.
    static int strength(const Hand& hand, int chair);
};

}  // namespace standin
