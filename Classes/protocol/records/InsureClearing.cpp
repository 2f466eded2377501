/*
 * Passes type 27 to the base; the fields keep their defaults.
 */
#include "protocol/records/InsureClearing.h"

namespace zavolo {

InsureClearing::InsureClearing() : GameDataBase(kType) {}

}  // namespace zavolo
