#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/wire/Wire.h"

// The shop's answers that the hall server sends under main 207.
namespace zavolo::wire {

// 2: one item of the exchange list; the list is a whole number of them.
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

// 1: the answer to an exchange; the server may send more after it.
struct CMD_SC_ShopExchangeBack {
    enum Result : std::uint8_t { Exchanged = 1, NotEnoughDiamonds = 2, Failed = 3 };

    WireU16 exchangeID;
    std::uint8_t result;
};
static_assert(sizeof(CMD_SC_ShopExchangeBack) == 3);

}  // namespace zavolo::wire
