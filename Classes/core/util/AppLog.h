#pragma once

#include <string>

#include "core/util/Format.h"

namespace zavolo {

// A small logger with four levels for the developer screens. A line goes to the engine's log, or, while saving is on
// (from the start), is appended to a file under the writable path, "Log/AppLog.txt" unless openSaveLog() chose
// another before the first saved line. Formats are printf-style; one that does not fit its arguments is logged and
// written as it stands. GL thread only.
class AppLog {
public:
    enum Level { kInfo, kDebug, kWarn, kError };

    template <class... Args>
    static void info(std::string_view format, const Args&... args) {
        write(kInfo, format, args...);
    }
    template <class... Args>
    static void debug(std::string_view format, const Args&... args) {
        write(kDebug, format, args...);
    }
    template <class... Args>
    static void warn(std::string_view format, const Args&... args) {
        write(kWarn, format, args...);
    }
    template <class... Args>
    static void error(std::string_view format, const Args&... args) {
        write(kError, format, args...);
    }

    // Bit 1 info, 2 debug, 4 warn, 8 error: a level writes only when its bit is set.
    static void setLevelView(int mask);
    // Switches saving on; a non-empty folder or file replaces the one in use until the first line has been saved.
    static void openSaveLog(const std::string& folder, const std::string& file);
    static void closeSaveLog();
    // Empties the file (down to a carriage return) once a line has been saved to it.
    static void clearSaveLog();

    static void printLog(int level, std::string message);
    static void saveLog(int level, std::string message);

private:
    template <class... Args>
    static void write(Level level, std::string_view format, const Args&... args) {
        if (isShown(level))
            printLog(level, formatText(format, args...));
    }
    static bool isShown(Level level);
};

}  // namespace zavolo
