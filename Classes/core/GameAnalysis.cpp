/*
 * Gives the facade's virtual destructor its single definition, out of line.
 */
#include "core/GameAnalysis.h"

namespace zavolo {

GameAnalysis::~GameAnalysis() = default;

}  // namespace zavolo
