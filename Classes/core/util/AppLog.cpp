/*
 * Filters by level in write(), then sends the message to one place: the save file while saving is
 * on, otherwise the engine's log. The settings are shared by all calls through one service object.
 * Calling printLog() or saveLog() directly skips the level mask.
 */
#include "core/util/AppLog.h"

#include <fmt/printf.h>

#include <array>

#include "core/util/DateTime.h"
#include "engine/base/Services.h"
#include "engine/io/Files.h"

namespace zavolo {
namespace {

constexpr std::size_t kLongestMessage = 102400 - 1;
// Indexed by Level, so the order must follow the enum: kWarn is 2 and picks "[warn]". The at() in
// prefixOf() throws for a level outside 0 to 3.
constexpr std::array<std::string_view, 4> kPrefixes{"[info]\t", "[debug]\t", "[warn]\t", "[error]\t"};

// The logger's settings, which last as long as the engine runs.
struct AppLogState {
    // 15 is 1 + 2 + 4 + 8, so all four levels are shown at first.
    int m_levelView = 15;
    bool m_isOpenSaveLog = true;
    std::string m_saveLogFileName = "AppLog.txt";
    std::string m_saveLogFolder = "Log";
    std::string m_saveLogFullPath;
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
    // A mask of 12 shows kWarn, since 12 & (1 << 2) is 4, and hides kDebug, since 12 & (1 << 1) is
    // 0.
    return (state().m_levelView & (1 << level)) != 0;
}

void AppLog::setLevelView(int mask) {
    state().m_levelView = mask;
}

void AppLog::openSaveLog(const std::string& folder, const std::string& file) {
    AppLogState& log = state();
    log.m_isOpenSaveLog = true;
    if (!file.empty())
        log.m_saveLogFileName = file;
    if (!folder.empty())
        log.m_saveLogFolder = folder;
}

void AppLog::closeSaveLog() {
    state().m_isOpenSaveLog = false;
}

void AppLog::clearSaveLog() {
    // The path stays empty until saveLog() has run, so a file from an earlier run is left as it is
    // before then.
    const std::string& path = state().m_saveLogFullPath;
    if (!path.empty() && files().exists(path))
        files().write(path, "\r");
}

void AppLog::printLog(int level, std::string message) {
    if (state().m_isOpenSaveLog) {
        saveLog(level, std::move(message));
        return;
    }
    cutToFit(message);
    if (level == kDebug)
        logLine(fmt::sprintf("[debug %s] :%s", clockTime(), message));
    else
        logLine(fmt::sprintf("%s :%s", prefixOf(level), message));
}

void AppLog::saveLog(int level, std::string message) {
    cutToFit(message);
    AppLogState& log = state();
    const std::string folder = files().writablePath() + log.m_saveLogFolder + "/";
    files().createFolder(folder);
    // The first saved line fixes the path: names given to openSaveLog() later change the folder
    // created above, but not the file written.
    if (log.m_saveLogFullPath.empty())
        log.m_saveLogFullPath = folder + log.m_saveLogFileName;
    // The whole file is read and written again for each line, so a line costs more as the file
    // grows. Having nothing to read counts as empty text, which is how the first line starts the
    // file.
    const std::string previous = files().read(log.m_saveLogFullPath).value_or("");
    files().write(log.m_saveLogFullPath,
                  fmt::sprintf("%s%s[%s] :%s \r\n", previous, prefixOf(level), clockTime(), message));
}

}  // namespace zavolo
