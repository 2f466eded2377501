#pragma once

#include <string>

#include "core/Zavolo.h"

namespace zavolo {

// What a club screen hands to the club screen it opens: which club, and two texts that the opener sets, the club's
// name and then the kind of opening ("MyClub", "FriendClub" or "SearchClub") or the name again. The club screens'
// own payloads derive from it. Counted.
class clubBaseInfo : public Ref {
public:
    // One that lives to the end of the frame unless the opened screen keeps it.
    static clubBaseInfo* create() { return make<clubBaseInfo>(); }

    int m_clubID = 0;
    std::string m_clubName;
    std::string m_clubType;
};

}  // namespace zavolo
