#include "engine/base/Owner.h"

#include <map>
#include <string>

#include "engine/base/Scheduler.h"
#include "engine/base/Services.h"

namespace engine {
namespace {

template <class T>
using ByName = std::map<std::string, T, std::less<>>;

struct Observation {
    OwnerHandle owner;
    std::function<void(const Payload&)> handler;
};

// Observations belong to their owners; the centre only knows their order.
struct NotificationCenter {
    ByName<std::vector<std::weak_ptr<Observation>>> observations;
};

template <class T>
void eraseName(ByName<T>& entries, std::string_view name) {
    if (const auto found = entries.find(name); found != entries.end())
        entries.erase(found);
}

}  // namespace

struct Owner::Registrations {
    ByName<std::shared_ptr<Observation>> observations;
    ByName<std::shared_ptr<Timer>> timers;
};

OwnerHandle::OwnerHandle(Owner* owner) {
    if (!owner)
        return;
    if (!owner->m_slot)
        owner->m_slot = std::make_shared<Owner*>(owner);
    m_slot = owner->m_slot;
}

bool OwnerHandle::call(const std::function<void()>& function) const {
    const auto* counted = dynamic_cast<const Ref*>(get());
    const bool isBeingDestroyed = counted && counted->referenceCount() == 0;
    if (!get() || isBeingDestroyed)
        return false;
    const RefPtr<const Ref> keepAlive = counted;
    function();
    return true;
}

Owner::Owner() = default;

Owner::~Owner() {
    if (m_slot)
        *m_slot = nullptr;
}

Owner::Registrations& Owner::registrations() {
    if (!m_registrations)
        m_registrations = std::make_unique<Registrations>();
    return *m_registrations;
}

void Owner::observe(std::string_view name, std::function<void(const Payload&)> handler) {
    auto& observation = registrations().observations[std::string(name)];
    if (observation)
        return;
    observation = std::make_shared<Observation>(Observation{this, std::move(handler)});
    auto& inOrder = Services::get<NotificationCenter>().observations[std::string(name)];
    std::erase_if(inOrder, [](const auto& entry) { return entry.expired(); });
    inOrder.push_back(observation);
}

void Owner::observe(std::string_view name, std::function<void()> handler) {
    observe(name, [handler = std::move(handler)](const Payload&) { handler(); });
}

void Owner::stopObserving(std::string_view name) {
    if (!m_registrations)
        return;
    // A post in progress may still hold the observation.
    if (const auto found = m_registrations->observations.find(name); found != m_registrations->observations.end()) {
        found->second->owner = {};
        m_registrations->observations.erase(found);
    }
}

void Owner::stopObservingAll() {
    while (m_registrations && !m_registrations->observations.empty())
        stopObserving(m_registrations->observations.begin()->first);
}

void Owner::schedule(std::string_view key, Timing timing, std::function<void(float)> callback) {
    auto& timer = registrations().timers[std::string(key)];
    if (!timer || timer->finished) {
        timer = std::make_shared<Timer>(Timer{.owner = this});
        scheduler().add(timer);
    }
    timer->timing = timing;
    timer->callback = std::make_shared<const std::function<void(float)>>(std::move(callback));
}

void Owner::scheduleEveryFrame(std::string_view key, std::function<void(float)> callback) {
    schedule(key, {}, std::move(callback));
}

void Owner::scheduleOnce(std::string_view key, float delay, std::function<void()> callback) {
    unschedule(key);
    schedule(key, {.delay = delay, .repeat = 0}, [callback = std::move(callback)](float) { callback(); });
}

void Owner::unschedule(std::string_view key) {
    if (m_registrations)
        eraseName(m_registrations->timers, key);
}

void Owner::unscheduleAll() {
    if (m_registrations)
        m_registrations->timers.clear();
}

bool Owner::isScheduled(std::string_view key) const {
    if (!m_registrations)
        return false;
    const auto found = m_registrations->timers.find(key);
    return found != m_registrations->timers.end() && !found->second->finished;
}

void post(std::string_view name, const Payload& payload) {
    const auto& all = Services::get<NotificationCenter>().observations;
    const auto found = all.find(name);
    if (found == all.end())
        return;
    const RefPtr<Ref> keepPayload = payload.object<Ref>();
    const auto registeredNow = found->second;
    for (const auto& entry : registeredNow) {
        if (const auto observation = entry.lock())
            observation->owner.call([&] { observation->handler(payload); });
    }
}

}  // namespace engine
