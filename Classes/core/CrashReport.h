#pragma once

#include <string_view>

namespace zavolo {

// How the program deals with its own crashes. The crash handler goes in as the library loads, before anything else,
// and writes its dumps into the folder of the setting "crash-dump-folder": by default the device's external card,
// and a relative folder lies in the writable folder. After a dump it asks the Java side to send its logs.
class CrashReport {
public:
    static constexpr std::string_view kDumpFolderSetting = "crash-dump-folder";
    static constexpr std::string_view kDefaultDumpFolder = "/mnt/sdcard/external-sd";

    // Installs the handler with the default folder. Under a JVM that does not share its signals (libjsig is not
    // preloaded) it installs nothing and says so: taking the signals from the JVM would end it at its first own fault.
    static void install();

    // Points the handler at the folder of the setting. Once the engine has started, on the GL thread.
    static void applySettings();

    // The crash callback, on the crashed thread: calls the Java side's static com/Tool.autoSendLog() when there is
    // one, and answers `succeeded`.
    static bool onMinidumpWritten(const char* dumpPath, void* context, bool succeeded);
};

}  // namespace zavolo
