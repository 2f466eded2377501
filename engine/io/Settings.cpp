/*
 * Keeps settings as text in two maps: packaged defaults, which are read once and never written,
 * and stored values, which are the program's own changes. The typed getters look a key up through
 * find(), stored before packaged, and convert the text on each call. The typed setters turn their
 * value into text and go through setString(), which saves the stored map whenever something
 * changed.
 */
#include "engine/io/Settings.h"

#include <tinyxml2.h>

#include <charconv>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/base/Services.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

// Each value is one element, <setting key="..." value="..."/>, so that any text can be a key.
constexpr const char* kSettingElement = "setting";
constexpr std::string_view kDefaultsName = "configs/Settings.xml";
constexpr std::string_view kStoredName = "Settings.xml";

std::string storedPath() {
    return files().writablePath() + std::string(kStoredName);
}

// Adds the settings of the file at `path` to `values`, replacing those of the same key. A missing file adds nothing.
void readInto(std::map<std::string, std::string, std::less<>>& values, const std::string& path) {
    tinyxml2::XMLDocument document;
    const tinyxml2::XMLError result = document.LoadFile(path.c_str());
    if (result == tinyxml2::XML_ERROR_FILE_NOT_FOUND)
        return;
    if (result != tinyxml2::XML_SUCCESS || !document.RootElement()) {
        logError("settings: {} is not readable ({}, line {})", path, document.ErrorName(), document.ErrorLineNum());
        return;
    }
    for (auto* element = document.RootElement()->FirstChildElement(kSettingElement); element;
         element = element->NextSiblingElement(kSettingElement)) {
        const char* key = element->Attribute("key");
        const char* value = element->Attribute("value");
        // An element that lacks either attribute is skipped, and the rest of the file still
        // counts.
        if (key && value)
            values.insert_or_assign(key, value);
    }
}

template <class Number>
std::optional<Number> parse(const std::string& text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be the number: "12" gives 12, but "12px" leaves the end at "p" and gives
    // nothing, as do " 12", "+12" and a value out of range.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

}  // namespace

Settings::Settings() {
    const LaunchOptions& options = launchOptions();
    // The package is read first so that the overlay replaces its values key by key. Files lists
    // these folders the other way round, because there the first match wins.
    for (const std::string& root : {options.packageFolder, options.overlayFolder}) {
        if (!root.empty())
            readInto(m_defaults, root + "/" + std::string(kDefaultsName));
    }
    readInto(m_stored, storedPath());
}

// The pointer leads into one of the maps, so it must not be kept across a change to the settings.
const std::string* Settings::find(std::string_view key) const {
    if (const auto stored = m_stored.find(key); stored != m_stored.end())
        return &stored->second;
    if (const auto packaged = m_defaults.find(key); packaged != m_defaults.end())
        return &packaged->second;
    return nullptr;
}

std::string Settings::string(std::string_view key, std::string_view fallback) const {
    const std::string* value = find(key);
    return value ? *value : std::string(fallback);
}

int Settings::integer(std::string_view key, int fallback) const {
    const std::string* value = find(key);
    // Text that does not parse gives the caller's fallback, not the packaged default: with "abc"
    // stored, "5" packaged and a fallback of 1, the answer is 1.
    return value ? parse<int>(*value).value_or(fallback) : fallback;
}

float Settings::number(std::string_view key, float fallback) const {
    const std::string* value = find(key);
    return value ? parse<float>(*value).value_or(fallback) : fallback;
}

bool Settings::flag(std::string_view key, bool fallback) const {
    const std::string* value = find(key);
    if (!value)
        return fallback;
    if (*value == "true" || *value == "1")
        return true;
    if (*value == "false" || *value == "0")
        return false;
    return fallback;
}

void Settings::setString(std::string_view key, std::string_view value) {
    // try_emplace() leaves an existing value alone, so the old text can be compared and an
    // unchanged one costs no disk write. A new key is saved even when its value equals the
    // packaged default, and from then on it hides that default.
    const auto [entry, added] = m_stored.try_emplace(std::string(key), value);
    if (!added && entry->second == value)
        return;
    entry->second = value;
    save();
}

void Settings::setInteger(std::string_view key, int value) {
    setString(key, fmt::format("{}", value));
}

void Settings::setNumber(std::string_view key, float value) {
    // fmt writes the shortest text that reads back as the same float, so 0.1f is stored as "0.1"
    // and number() returns exactly 0.1f.
    setString(key, fmt::format("{}", value));
}

void Settings::setFlag(std::string_view key, bool value) {
    setString(key, value ? "true" : "false");
}

// Writes out the whole stored map each time, without the defaults. When the write fails the new
// value still holds in memory for this run.
void Settings::save() const {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    auto* root = document.NewElement("settings");
    document.InsertEndChild(root);
    for (const auto& [key, value] : m_stored) {
        auto* element = root->InsertNewChildElement(kSettingElement);
        element->SetAttribute("key", key.c_str());
        element->SetAttribute("value", value.c_str());
    }
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    // CStrSize() counts the closing zero byte, which must not end up in the file.
    if (!files().write(storedPath(), std::string_view(printer.CStr(), printer.CStrSize() - 1)))
        logError("settings: could not save {}", storedPath());
}

Settings& settings() {
    return Services::get<Settings>();
}

}  // namespace engine
