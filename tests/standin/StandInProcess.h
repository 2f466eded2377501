#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The stand-in's own people, by the numbers they sign in with, each with the password "zavolo".
inline constexpr const char* kAdaPhone = "008613800000001";
inline constexpr const char* kBrunoPhone = "008613800000002";
inline constexpr const char* kCaraPhone = "008613800000003";
inline constexpr const char* kDanaPhone = "008613800000004";
inline constexpr const char* kEmilPhone = "008613800000005";

// The stand-in program in a process of its own, on free loopback ports, with its test hooks on. It is stopped when
// this goes, and stops itself when the test's process ends without stopping it. What it prints is kept, so that a test
// can read it (an SMS code, a warning). Any thread.
class StandInProcess {
public:
    // The salt that the test's client settings sign with.
    static constexpr const char* kSalt = "Salt-For-Tests-17";

    explicit StandInProcess(std::vector<std::string> arguments = {});
    ~StandInProcess();
    StandInProcess(const StandInProcess&) = delete;
    StandInProcess& operator=(const StandInProcess&) = delete;

    std::uint16_t gamePort() const { return m_gamePort; }
    std::uint16_t webPort() const { return m_webPort; }
    std::string webBase() const { return "http://127.0.0.1:" + std::to_string(m_webPort); }

    // Calls the test hook `path` ("/standin/clock?ms=500"); its JSON answer, or "" when it refused.
    std::string hook(const std::string& path) const;
    // Moves the manual clock to `ms` milliseconds after the program began.
    void setClock(std::int64_t ms) const;

    std::vector<std::string> output() const;

private:
    void stop();

    int m_pid = -1;
    int m_output = -1;
    int m_input = -1;
    std::uint16_t m_gamePort = 0;
    std::uint16_t m_webPort = 0;
    std::thread m_reader;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};
