#pragma once

#include <cstdint>

namespace zavolo {

// One side pot as the server last sent it: who takes part, what each chair put in, its number and its amount.
struct SidePortData {
    static constexpr int kChairCount = 9;

    std::uint8_t participants[kChairCount] = {};
    int contributions[kChairCount] = {};
    // 0 is the main pot.
    int index = 0;
    int value = 0;
};

}  // namespace zavolo
