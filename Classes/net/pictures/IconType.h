#pragma once

namespace zavolo {

// Whose head picture: a user's or a club's. Other values name no picture.
enum IconType : int {
    IconTypeUser = 0,
    IconTypeClub = 1,
};

}  // namespace zavolo
