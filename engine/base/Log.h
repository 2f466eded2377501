#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

namespace engine {

// Writes one line to the log, which is standard error unless a sink is set. Any thread.
void logLine(std::string_view line);

template <class... Args>
void logInfo(fmt::format_string<Args...> format, Args&&... args) {
    logLine("[info] " + fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void logWarning(fmt::format_string<Args...> format, Args&&... args) {
    logLine("[warn] " + fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void logError(fmt::format_string<Args...> format, Args&&... args) {
    logLine("[error] " + fmt::format(format, std::forward<Args>(args)...));
}

// Logs that something the package should hold (a "picture", "sound", "layout", "widget" or "text") is not there.
void reportMissing(std::string_view kind, std::string_view name);

// How the lines of reportMissing() begin.
inline constexpr std::string_view kMissingPrefix = "[error] missing ";

// Sends the lines to `sink`, one at a time, instead of standard error; an empty function undoes that.
void setLogSink(std::function<void(std::string_view line)> sink);

}  // namespace engine
