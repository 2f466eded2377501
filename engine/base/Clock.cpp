#include "engine/base/Clock.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<bool> isManual = false;
std::atomic<Clock::Time> manualTime;

}  // namespace

Clock::Time Clock::now() {
    return isManual ? manualTime.load() : std::chrono::system_clock::now();
}

void Clock::setManual(Time time) {
    manualTime = time;
    isManual = true;
}

void Clock::advance(double seconds) {
    manualTime = manualTime.load() + std::chrono::round<Time::duration>(std::chrono::duration<double>(seconds));
}

void Clock::useSystem() {
    isManual = false;
}

}  // namespace engine
