#include "engine/Engine.h"

#include <array>
#include <cstdlib>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Services.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

LaunchOptions currentOptions;
std::optional<int> quitStatus;

// The languages by device-language code, as their two-letter names.
constexpr std::array<std::string_view, 19> kLanguages = {"en", "zh", "fr", "it", "de", "es", "nl", "ru", "ko", "ja",
                                                         "hu", "pt", "ar", "nb", "pl", "tr", "uk", "ro", "bg"};

std::string_view environmentLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name); value && *value)
            return value;
    }
    return "";
}

}  // namespace

void start(LaunchOptions options) {
    currentOptions = std::move(options);
    scheduler();  // Made first so that it goes last: other threads post to it until their services have ended.
}

void step(float elapsed) {
    director().step(elapsed);
}

void endFrame() {
    drainAutoreleasePool();
}

void stop() {
    // The scenes exit while the services they use are still there.
    if (auto* scenes = Services::find<Director>())
        scenes->end();
    Services::destroyAll();
    quitStatus.reset();
}

const LaunchOptions& launchOptions() {
    return currentOptions;
}

void requestQuit(int status) {
    if (!quitStatus)
        quitStatus = status;
}

std::optional<int> quitRequest() {
    return quitStatus;
}

int deviceLanguage() {
    const std::string_view locale = currentOptions.locale.empty() ? environmentLocale() : currentOptions.locale;
    std::string_view language = locale.substr(0, locale.find_first_of("_.@-"));
    if (language == "no" || language == "nn")
        language = "nb";
    for (std::size_t code = 0; code < kLanguages.size(); ++code) {
        if (kLanguages[code] == language)
            return static_cast<int>(code);
    }
    return 0;
}

}  // namespace engine
