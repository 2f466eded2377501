#pragma once

#include "core/Zavolo.h"

namespace zavolo {

// What a friend screen hands to the profile screen it opens: whose profile it is. The screens' own payload derives
// from it and adds the rest. Counted.
class friendBaseInfo : public Ref {
public:
    friendBaseInfo() = default;
    explicit friendBaseInfo(int userID) : m_userID(userID) {}

    // One that lives to the end of the frame unless the opened screen keeps it.
    static friendBaseInfo* create() { return make<friendBaseInfo>(); }

    int m_userID = 0;
};

}  // namespace zavolo
