#include "core/Analysis.h"

namespace zavolo {

Analysis::~Analysis() = default;

}  // namespace zavolo
