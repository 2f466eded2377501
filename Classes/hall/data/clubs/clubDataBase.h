#pragma once

#include "hall/data/ReceivedRecords.h"

namespace zavolo {

// A clubs reply lent to the club screens for the length of one notification.
class clubDataBase : public ReceivedRecords {
public:
    using ReceivedRecords::ReceivedRecords;

    // An empty wrapper that lives to the end of the frame.
    static clubDataBase* create() { return make<clubDataBase>(); }
};

}  // namespace zavolo
