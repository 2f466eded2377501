/*
 * Runs the engine headless and frame by frame for a test. The constructor makes the folders,
 * installs the log sink and sets the manual clock before it starts the engine, and the destructor
 * stops the engine before it undoes the rest. All frames go through stepBy, and the touch and key
 * helpers send an event and then step, so its effects have run when they return. The waiting
 * helpers differ in whether the manual clock moves and which clock bounds the wait.
 */
#include "tests/support/Sandbox.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/base/Clock.h"
#include "engine/io/Files.h"
#include "engine/scene/Director.h"

namespace zavolo {
namespace {

using namespace std::chrono_literals;

constexpr auto kStartOfTime = std::chrono::sys_days(2024y / 3 / 15) + 12h;
constexpr auto kRealTimeLimit = 30s;

std::string makeTemporaryFolder() {
    // mkdtemp overwrites the six X's in place, so the string ends up holding the name of the
    // folder it made.
    std::string pattern = std::filesystem::temp_directory_path() / "zavolo-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), pattern);
    return pattern;
}

}  // namespace

Sandbox::Sandbox() : m_folder(makeTemporaryFolder()) {
    std::filesystem::create_directory(scratchPath(""));
    setLogSink([this](std::string_view line) {
        // Other threads may log too, so the list is locked, and the line is copied because a view
        // does not own its text.
        const std::lock_guard lock(m_logMutex);
        m_log.emplace_back(line);
    });
    Clock::setManual(kStartOfTime);
    startEngine("en_US");
}

Sandbox::~Sandbox() {
    // The engine goes first, while the sink, which captures this object, can still take what it
    // logs on stopping.
    engine::stop();
    Clock::useSystem();
    setLogSink({});
    // Failing to delete the folder is ignored, since a destructor must not throw.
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
    // The clock moves first, so that beforeFrame and the engine both run at the new time.
    Clock::advance(elapsed);
    beforeFrame(elapsed);
    engine::step(elapsed);
    engine::endFrame();
}

void Sandbox::step(int frames) {
    for (int i = 0; i < frames; ++i)
        stepBy(kFrame);
}

void Sandbox::advance(float seconds) {
    // Rounding keeps a quotient just under a whole number from losing a frame: 0.25 seconds gives
    // 15 frames, even if the division yields 14.9999.
    step(static_cast<int>(std::lround(seconds / kFrame)));
}

bool Sandbox::waitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kRealTimeLimit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
        // A frame of zero length lets the engine run without using up any time on the manual
        // clock.
        stepBy(0);
    }
    return true;
}

bool Sandbox::advanceUntil(const std::function<bool()>& condition, float limit) {
    // The condition is tested before the limit, so one that already holds costs no frame, and one
    // met by the last frame still counts.
    for (float passed = 0; !condition(); passed += kFrame) {
        if (passed > limit)
            return false;
        step();
    }
    return true;
}

bool Sandbox::keepPaceUntil(const std::function<bool()>& condition, float lead, float limit) {
    const auto start = std::chrono::steady_clock::now();
    const auto real = [&] { return std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count(); };
    for (float ran = 0; !condition(); ran += kFrame) {
        if (real() > limit)
            return false;
        // With a lead of 6, after 1 real second the clock may have run about 7; beyond that only
        // zero-length frames run, which do not add to `ran`, until real time catches up.
        while (ran > real() + lead) {
            if (real() > limit)
                return false;
            std::this_thread::yield();
            stepBy(0);
            if (condition())
                return true;
        }
        step();
    }
    return true;
}

namespace {

// A finger can only land on the part of the canvas that the window shows.
bool isOnScreen(Vec2 point) {
    const Director& stage = director();
    return Rect{stage.visibleOrigin(), stage.visibleSize()}.contains(point);
}

}  // namespace

void Sandbox::tapAt(Vec2 point) {
    if (!isOnScreen(point)) {
        // A miss takes the same two frames as a tap that lands, so the clock ends up the same
        // either way.
        step(2);
        return;
    }
    input::touchBegan(0, point);
    step();
    input::touchEnded(0, point);
    step();
}

void Sandbox::drag(Vec2 from, Vec2 to, int steps) {
    if (!isOnScreen(from)) {
        step(steps + 2);
        return;
    }
    input::touchBegan(0, from);
    step();
    for (int i = 1; i <= steps; ++i) {
        // With 8 steps the first move is already an eighth of the way and the last lands on `to`,
        // so the finger lifts where it last moved.
        input::touchMoved(0, from + (to - from) * (static_cast<float>(i) / steps));
        step();
    }
    input::touchEnded(0, to);
    step();
}

Node* Sandbox::find(std::string_view name) const {
    Scene* scene = director().runningScene();
    return scene ? scene->descendantByName(name) : nullptr;
}

void Sandbox::tap(std::string_view name) {
    const Node* node = find(name);
    if (!node) {
        reportMissing("widget", name);
        return;
    }
    tapAt(node->worldBox().centre());
}

void Sandbox::type(std::string_view text) {
    input::text(text);
    step();
}

void Sandbox::backspace(int times) {
    // All the deletions share one frame, unlike press(), which steps after both down and up.
    for (int i = 0; i < times; ++i)
        input::backspace();
    step();
}

void Sandbox::press(Key key) {
    holdKey(key);
    releaseKey(key);
}

void Sandbox::holdKey(Key key) {
    input::key(key, KeyPhase::Pressed);
    step();
}

void Sandbox::releaseKey(Key key) {
    input::key(key, KeyPhase::Released);
    step();
}

void Sandbox::saveScreen(const std::string& name) {
    // The engine starts headless, so the first picture needs a window; later ones use it while it
    // stays open.
    if (!window::isOpen())
        window::open("Zavolo", 750, 1334);
    std::filesystem::create_directories(ZAVOLO_SCREENS_DIR);
    if (!window::saveFrame(std::string(ZAVOLO_SCREENS_DIR) + "/" + name + ".png"))
        logError("Sandbox::saveScreen could not save \"{}\"", name);
}

void Sandbox::overlay(const std::string& name, std::string_view content) {
    files().write(m_folder + "/overlay/" + name, content);
}

std::vector<std::string> Sandbox::logLines() const {
    // The caller gets a copy made under the lock, and can walk through it while other threads go
    // on logging.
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
