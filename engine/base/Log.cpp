#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex logMutex;
std::function<void(std::string_view)> logSink;

}  // namespace

void logLine(std::string_view line) {
    const std::lock_guard lock(logMutex);
    if (logSink)
        logSink(line);
    else
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void reportMissing(std::string_view kind, std::string_view name) {
    logLine(fmt::format("{}{} \"{}\"", kMissingPrefix, kind, name));
}

void setLogSink(std::function<void(std::string_view)> sink) {
    const std::lock_guard lock(logMutex);
    logSink = std::move(sink);
}

}  // namespace engine
