#pragma once

#include "engine/base/Log.h"
#include "engine/base/Owner.h"
#include "engine/base/Ref.h"

// The program is written in the engine's vocabulary, so it uses the engine's names unqualified.
namespace zavolo {
using namespace engine;
}
