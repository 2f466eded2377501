#include "engine/base/Ref.h"

#include <vector>

namespace engine {
namespace {

std::vector<const Ref*> autoreleasePool;

}  // namespace

void Ref::release() const {
    if (m_count.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

void Ref::autorelease() const {
    autoreleasePool.push_back(this);
}

void drainAutoreleasePool() {
    // A destructor may autorelease further objects.
    while (!autoreleasePool.empty()) {
        for (const Ref* object : std::exchange(autoreleasePool, {}))
            object->release();
    }
}

}  // namespace engine
