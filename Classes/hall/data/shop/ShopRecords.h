#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/wire/Wire.h"

// The shop's answers from the hall server, under main command 207.
namespace zavolo::cmd::shop {
inline constexpr int kExchangeAnswer = 1;
inline constexpr int kExchangeList = 2;
}  // namespace zavolo::cmd::shop

namespace zavolo::wire {

// One item of the exchange list; the list is a run of them.
struct CMD_SC_ShopIterListBack {
    WireU16 exchangeID;
    WireInt costCount;
    std::uint8_t costType;
    WireInt getCount;
    WireInt giveCount;
    std::uint8_t getType;
};
static_assert(sizeof(CMD_SC_ShopIterListBack) == 16);
static_assert(offsetof(CMD_SC_ShopIterListBack, costType) == 6 && offsetof(CMD_SC_ShopIterListBack, getType) == 15);

// The answer to an exchange; the server may send more after it.
struct CMD_SC_ShopExchangeBack {
    enum Result : std::uint8_t { Exchanged = 1, NotEnoughDiamonds = 2, Failed = 3 };

    WireU16 exchangeID;
    std::uint8_t result;
};
static_assert(sizeof(CMD_SC_ShopExchangeBack) == 3);

}  // namespace zavolo::wire
