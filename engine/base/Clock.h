#pragma once

#include <chrono>

namespace engine {

// The wall clock. It is the system's, unless it has been set by hand; then it moves only when told to. Any thread.
class Clock {
public:
    using Time = std::chrono::system_clock::time_point;

    static Time now();

    static void setManual(Time time);
    static void advance(double seconds);
    static void useSystem();
};

}  // namespace engine
