#pragma once

#include <map>
#include <string>

#include "core/Singleton.h"

namespace zavolo {

// Picture paths by image key in the current theme. A theme is a packaged table of image keys and paths; the setting
// "app-themes" names the current one, and "configs/xml/themes/default.xml" stands in for one that is not there.
// GL thread only.
class Themes : public Singleton<Themes> {
public:
    static constexpr const char* kDefaultTheme = "configs/xml/themes/default.xml";

    // Loads the current theme.
    Themes();

    // The path of `key`, or "".
    std::string getImagePathFromKey(const std::string& key) const;
    // Chooses the theme table at `path`; choosing the current one again loads nothing.
    void setCurrentThemes(const std::string& path);

    void init();

private:
    std::map<std::string, std::string> m_images;
};

}  // namespace zavolo
