#include "tests/support/Sandbox.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/base/Clock.h"
#include "engine/io/Files.h"

namespace zavolo {
namespace {

using namespace std::chrono_literals;

constexpr auto kStartOfTime = std::chrono::sys_days(2024y / 3 / 15) + 12h;
constexpr auto kRealTimeLimit = 30s;

std::string makeTemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "zavolo-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), pattern);
    return pattern;
}

}  // namespace

Sandbox::Sandbox() : m_folder(makeTemporaryFolder()) {
    std::filesystem::create_directory(scratchPath(""));
    setLogSink([this](std::string_view line) {
        const std::lock_guard lock(m_logMutex);
        m_log.emplace_back(line);
    });
    Clock::setManual(kStartOfTime);
    startEngine("en_US");
}

Sandbox::~Sandbox() {
    engine::stop();
    Clock::useSystem();
    setLogSink({});
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

void Sandbox::startEngine(const std::string& locale) {
    engine::start({.packageFolder = ZAVOLO_PACKAGE_DIR,
                   .overlayFolder = m_folder + "/overlay",
                   .dataFolder = m_folder + "/data",
                   .locale = locale,
                   .headless = true});
    files().addSearchPath("res");
    files().addSearchPath("configs");
}

void Sandbox::restartEngine(const std::string& locale) {
    engine::stop();
    startEngine(locale);
}

void Sandbox::stepBy(float elapsed) {
    Clock::advance(elapsed);
    beforeFrame(elapsed);
    engine::step(elapsed);
}

void Sandbox::step(int frames) {
    for (int i = 0; i < frames; ++i)
        stepBy(kFrame);
}

void Sandbox::advance(float seconds) {
    step(static_cast<int>(std::lround(seconds / kFrame)));
}

bool Sandbox::waitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kRealTimeLimit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
        stepBy(0);
    }
    return true;
}

bool Sandbox::advanceUntil(const std::function<bool()>& condition, float limit) {
    for (float passed = 0; !condition(); passed += kFrame) {
        if (passed > limit)
            return false;
        step();
    }
    return true;
}

void Sandbox::overlay(const std::string& name, std::string_view content) {
    files().write(m_folder + "/overlay/" + name, content);
}

std::vector<std::string> Sandbox::logLines() const {
    const std::lock_guard lock(m_logMutex);
    return m_log;
}

bool Sandbox::logged(std::string_view text) const {
    const std::lock_guard lock(m_logMutex);
    return std::ranges::any_of(m_log, [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

void Sandbox::clearLog() {
    const std::lock_guard lock(m_logMutex);
    m_log.clear();
}

}  // namespace zavolo
