#pragma once

#include "hall/data/ReceivedRecords.h"

namespace zavolo {

// A friends reply lent to the friend screens for the length of one notification.
class contactsDataBase : public ReceivedRecords {
public:
    using ReceivedRecords::ReceivedRecords;

    // An empty wrapper that lives to the end of the frame.
    static contactsDataBase* create() { return make<contactsDataBase>(); }
};

}  // namespace zavolo
