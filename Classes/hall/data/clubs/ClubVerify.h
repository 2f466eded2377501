#pragma once

#include <string>

#include "core/Zavolo.h"

namespace zavolo {

// A request to be let into a club as the founder reads it: the club, the applicant and the words that go with it.
// Plain texts, all empty at first. Counted; nothing makes one yet.
class ClubVerify : public Ref {
public:
    static ClubVerify* create() { return make<ClubVerify>(); }

    std::string m_clubName;
    std::string m_userName;
    std::string m_message;
};

}  // namespace zavolo
