#pragma once

namespace zavolo {

// What a picture request fetches; it decides which operation of HttpHeadInfoDelegate hears of it. The requester
// chooses which of the two background kinds stands for a user's and which for a club's.
enum HttpImageType : int {
    HttpImageTypeHead = 0,
    HttpImageTypeBack = 1,
    HttpImageTypeClubIcon = 2,
    HttpImageTypeOtherBack = 3,
};

}  // namespace zavolo
