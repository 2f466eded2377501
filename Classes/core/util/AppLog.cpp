#include "core/util/AppLog.h"

#include <array>

#include "core/util/DateTime.h"
#include "engine/base/Services.h"
#include "engine/io/Files.h"

namespace zavolo {
namespace {

constexpr std::size_t kLongestMessage = 102400 - 1;
constexpr std::array<std::string_view, 4> kPrefixes{"[info]\t", "[debug]\t", "[warn]\t", "[error]\t"};

// The logger's settings, which last as long as the engine runs.
struct AppLogState {
    int levelView = 15;
    bool isOpenSaveLog = true;
    std::string saveLogFileName = "AppLog.txt";
    std::string saveLogFolder = "Log";
    std::string saveLogFullPath;
};

AppLogState& state() {
    return Services::get<AppLogState>();
}

std::string_view prefixOf(int level) {
    return kPrefixes.at(static_cast<std::size_t>(level));
}

std::string clockTime() {
    return DateTime::Now().ToString("%H:%M:%S");
}

void cutToFit(std::string& message) {
    if (message.size() > kLongestMessage)
        message.resize(kLongestMessage);
}

}  // namespace

bool AppLog::isShown(Level level) {
    return (state().levelView & (1 << level)) != 0;
}

void AppLog::setLevelView(int mask) {
    state().levelView = mask;
}

void AppLog::openSaveLog(const std::string& folder, const std::string& file) {
    AppLogState& log = state();
    log.isOpenSaveLog = true;
    if (!file.empty())
        log.saveLogFileName = file;
    if (!folder.empty())
        log.saveLogFolder = folder;
}

void AppLog::closeSaveLog() {
    state().isOpenSaveLog = false;
}

void AppLog::clearSaveLog() {
    const std::string& path = state().saveLogFullPath;
    if (!path.empty() && files().exists(path))
        files().write(path, "\r");
}

void AppLog::printLog(int level, std::string message) {
    if (state().isOpenSaveLog) {
        saveLog(level, std::move(message));
        return;
    }
    cutToFit(message);
    if (level == kDebug)
        logLine(fmt::format("[debug {}] :{}", clockTime(), message));
    else
        logLine(fmt::format("{} :{}", prefixOf(level), message));
}

void AppLog::saveLog(int level, std::string message) {
    cutToFit(message);
    AppLogState& log = state();
    const std::string folder = files().writablePath() + log.saveLogFolder + "/";
    files().createFolder(folder);
    if (log.saveLogFullPath.empty())
        log.saveLogFullPath = folder + log.saveLogFileName;
    const std::string previous = files().read(log.saveLogFullPath).value_or("");
    files().write(log.saveLogFullPath,
                  fmt::format("{}{}[{}] :{} \r\n", previous, prefixOf(level), clockTime(), message));
}

}  // namespace zavolo
