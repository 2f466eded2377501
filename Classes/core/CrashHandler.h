#pragma once

#include <string>
#include <string_view>

namespace zavolo {

// Catches the process's crashes: SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT, on any thread. On a crash it writes a
// minidump of the crashed thread into the dump folder, as a new file that only the owner may read, then runs the
// callback on that thread, and then lets the signal end the process as it would have without a handler.
//
// A JVM lends its signals only through libjsig: with it preloaded, the JVM keeps handling the faults it causes on
// purpose and passes the others on here; without it, a handler installed here would take them from the JVM.
//
// There is one handler per process, kept until the process ends. Everything the crash path needs is reserved at
// install, so that it makes only system calls up to the callback. Any thread.
class CrashHandler {
public:
    // Runs once, after the dump: its path, the context given to install(), and whether the dump is complete. True
    // when the crash is taken care of; otherwise the signal goes on to the handler that was there before this one.
    using Callback = bool (*)(const char* dumpPath, void* context, bool succeeded);

    // Installs the handler, with `folder` as the dump folder. The calling thread gets a signal stack of its own when
    // it has none, so that a crash from a stack overflow can still be dumped. False, changing nothing, when the
    // handler is there already or cannot be set up.
    static bool install(std::string_view folder, Callback callback, void* context);
    static bool isInstalled();

    // Where the next dump goes. The folder is made with its parents, for the owner only, when a dump is written
    // into it. False, changing nothing, for a path that is empty, not absolute or too long.
    static bool setDumpFolder(std::string_view folder);
    static std::string dumpFolder();
};

}  // namespace zavolo
