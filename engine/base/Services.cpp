#include "engine/base/Services.h"

#include <vector>

#include "engine/base/Ref.h"

namespace engine {
namespace {

std::vector<std::function<void()>>& destroyers() {
    static std::vector<std::function<void()>> list;
    return list;
}

}  // namespace

std::recursive_mutex& Services::mutex() {
    static std::recursive_mutex instance;
    return instance;
}

void Services::remember(std::function<void()> destroy) {
    destroyers().push_back(std::move(destroy));
}

void Services::destroyAll() {
    for (;;) {
        drainAutoreleasePool();
        std::unique_lock lock(mutex());
        if (destroyers().empty())
            return;
        const auto destroy = std::move(destroyers().back());
        destroyers().pop_back();
        lock.unlock();  // The destructor may wait for a thread that is asking for a service.
        destroy();
    }
}

}  // namespace engine
