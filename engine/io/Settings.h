#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

// Named values that survive a restart. A key that was never stored has the value given in the packaged
// "configs/Settings.xml" (the overlay folder's copy of that file wins key by key), and failing that the caller's
// fallback. Every change is saved at once, to "Settings.xml" in the writable folder, by replacing the file in one
// step. GL thread only.
class Settings {
public:
    Settings();

    std::string string(std::string_view key, std::string_view fallback = "") const;
    int integer(std::string_view key, int fallback = 0) const;
    float number(std::string_view key, float fallback = 0) const;
    bool flag(std::string_view key, bool fallback = false) const;

    void setString(std::string_view key, std::string_view value);
    void setInteger(std::string_view key, int value);
    void setNumber(std::string_view key, float value);
    void setFlag(std::string_view key, bool value);

private:
    using Values = std::map<std::string, std::string, std::less<>>;

    // The stored value, else the packaged one, else null.
    const std::string* find(std::string_view key) const;
    void save() const;

    Values m_defaults;
    Values m_stored;
};

Settings& settings();

}  // namespace engine
