#pragma once

namespace zavolo {

// Whose wall pictures: a member's or a club's. Other values give no address and no file.
enum ImageType : int {
    ImageTypeMember = 0,
    ImageTypeClub = 1,
};

}  // namespace zavolo
