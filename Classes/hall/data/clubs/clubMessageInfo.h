#pragma once

#include "hall/data/clubs/clubBaseInfo.h"

namespace zavolo {

// Opens a club's membership requests: whether the club has room, so that a request can be accepted.
class clubMessageInfo : public clubBaseInfo {
public:
    static clubMessageInfo* create() { return make<clubMessageInfo>(); }

    bool m_hasRoom = false;
};

}  // namespace zavolo
