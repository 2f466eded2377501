/*
 * Loads one key-to-path table at a time, chosen by a stored setting, and answers lookups from that
 * copy in memory.
 */
#include "core/Themes.h"

#include "core/util/XmlAnalyser.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"

namespace zavolo {
namespace {

constexpr const char* kThemeSetting = "app-themes";

}  // namespace

Themes::Themes() {
    init();
}

void Themes::init() {
    std::string path = settings().string(kThemeSetting);
    if (path.empty() || !files().exists(path)) {
        // The fallback is written back too, so the setting names the table that is really loaded,
        // which setCurrentThemes() relies on when it compares.
        path = kDefaultTheme;
        settings().setString(kThemeSetting, path);
    }
    m_images = makeRef<XmlAnalyser>(path)->getStringMapData();
}

std::string Themes::getImagePathFromKey(const std::string& key) const {
    const auto found = m_images.find(key);
    return found == m_images.end() ? "" : found->second;
}

void Themes::setCurrentThemes(const std::string& path) {
    if (path == settings().string(kThemeSetting))
        return;
    // init() takes its path from the setting, so the setting must be stored first; a path that
    // does not exist ends up as the default theme.
    settings().setString(kThemeSetting, path);
    init();
}

}  // namespace zavolo
