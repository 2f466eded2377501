/*
 * Sets type id 22; the text form is a fixed name without cards or scores.
 */
#include "protocol/records/GameReview.h"

namespace zavolo {

GameReview::GameReview() : GameDataBase(kType) {}

std::string GameReview::getStringData() {
    return "GameReview";
}

}  // namespace zavolo
