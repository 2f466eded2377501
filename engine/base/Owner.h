#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/base/Payload.h"

namespace engine {

class Owner;

// Knows an Owner without keeping it alive. Whoever will call back later (a request, a download, a cache) keeps one,
// so that no callback reaches an owner that has gone. Copied on any thread, used on the GL thread.
class OwnerHandle {
public:
    OwnerHandle() = default;
    OwnerHandle(Owner* owner);

    // The owner, or null once it has gone.
    Owner* get() const { return m_slot ? *m_slot : nullptr; }

    // Runs `function` unless the owner has gone, and keeps a counted owner alive meanwhile. Answers whether it ran.
    bool call(const std::function<void()>& function) const;

private:
    std::shared_ptr<Owner*> m_slot;
};

// When a timer calls back.
struct Timing {
    static constexpr int kForever = -1;

    float interval = 0;     // 0 is every frame.
    float delay = 0;        // When above 0, the time of the first call.
    int repeat = kForever;  // Calls after the first.
};

// Something that observes notifications, runs timers or waits for replies. All of it ends when the owner goes, so a
// destructor has nothing to undo. Every node is an Owner; other classes derive from it or hold one. GL thread only.
class Owner {
public:
    Owner();
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    virtual ~Owner();

    // Calls `handler` for every post of `name`. A second registration for the same name is ignored.
    void observe(std::string_view name, std::function<void(const Payload&)> handler);
    void observe(std::string_view name, std::function<void()> handler);
    void stopObserving(std::string_view name);
    void stopObservingAll();

    // Starts the timer `key`; the callback gets the seconds since its last call. Scheduling a live key again replaces
    // its timing and callback and keeps its phase. Timers run in the order in which they were first scheduled.
    void schedule(std::string_view key, Timing timing, std::function<void(float elapsed)> callback);
    void scheduleEveryFrame(std::string_view key, std::function<void(float elapsed)> callback);
    // Calls back once, `delay` seconds from now; 0 is the next frame.
    void scheduleOnce(std::string_view key, float delay, std::function<void()> callback);
    void unschedule(std::string_view key);
    void unscheduleAll();
    bool isScheduled(std::string_view key) const;

    // Wraps `function` so that calling it after this owner has gone does nothing.
    template <class Function>
    auto guarded(Function function) {
        return [handle = OwnerHandle(this), function = std::move(function)](auto&&... args) {
            handle.call([&] { function(std::forward<decltype(args)>(args)...); });
        };
    }

    // Timers wait while this is false.
    virtual bool isTicking() const { return true; }

private:
    friend class OwnerHandle;

    struct Registrations;
    Registrations& registrations();

    std::shared_ptr<Owner*> m_slot;
    std::unique_ptr<Registrations> m_registrations;
};

// Calls the observers of `name` now, in the order in which they registered. They may post, come and go meanwhile;
// one that comes during a post hears the next one.
void post(std::string_view name, const Payload& payload = {});

}  // namespace engine
