// The program of the library that the crash test loads in place of the client: it installs the program's crash
// handling as the client does, and its launch writes through a null pointer.

#include "core/CrashReport.h"
#include "engine/Application.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// The sanitizers would catch the write before the processor does.
[[gnu::noinline, clang::no_sanitize("address", "undefined")]] void crashOnPurpose() {
    int* volatile target = nullptr;
    *target = 7;
}

class CrashProbe : public Application {
public:
    bool didLaunch() override {
        zavolo::CrashReport::applySettings();
        logInfo("probe: crashing");
        crashOnPurpose();
        return true;
    }
};

}  // namespace

void libraryLoaded() {
    zavolo::CrashReport::install();
    logInfo("probe: loaded");
}

std::unique_ptr<Application> createApplication() {
    return std::make_unique<CrashProbe>();
}

}  // namespace engine
