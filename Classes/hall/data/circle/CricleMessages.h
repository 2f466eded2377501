#pragma once

#include <cstddef>

#include "protocol/wire/Wire.h"

namespace zavolo::wire {

// One circle of a circle list; the list is a whole number of them. The members are written as the server writes them.
struct CMD_CS_GetCricleList_Back {
    WireInt groupID;
    FixedText<64> groupName;
    FixedText<512> members;
};
static_assert(sizeof(CMD_CS_GetCricleList_Back) == 580);
static_assert(offsetof(CMD_CS_GetCricleList_Back, groupName) == 4 &&
              offsetof(CMD_CS_GetCricleList_Back, members) == 68);

}  // namespace zavolo::wire
