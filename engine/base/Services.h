#pragma once

#include <atomic>
#include <functional>
#include <mutex>

namespace engine {

// The process-wide objects of the engine and of the program. Each is made on first use, from any thread, and lives
// until destroyAll(), so that one process can stop the whole client and start it afresh.
class Services {
public:
    // The one T; `create` makes it with new when there is none yet.
    template <class T, class Create>
    static T& get(Create create) {
        if (T* existing = find<T>())
            return *existing;
        const std::lock_guard lock(mutex());
        if (!find<T>()) {
            s_instance<T>.store(create(), std::memory_order_release);
            remember([] {
                delete find<T>();
                s_instance<T>.store(nullptr, std::memory_order_release);
            });
        }
        return *find<T>();
    }

    template <class T>
    static T& get() {
        return get<T>([] { return new T; });
    }

    // The one T, or null when nobody has asked for it yet.
    template <class T>
    static T* find() {
        return s_instance<T>.load(std::memory_order_acquire);
    }

    // Destroys every service, the newest first. A service that owns threads ends them in its destructor. GL thread.
    static void destroyAll();

private:
    static std::recursive_mutex& mutex();
    static void remember(std::function<void()> destroy);

    template <class T>
    static inline std::atomic<T*> s_instance = nullptr;
};

}  // namespace engine
