/*
 * Reads INI text into a map of sections, each a map from key to value text, and writes that map
 * back out. Loading hands each line to parseLine, which remembers the last section header so that
 * the key lines after it know where they belong. Values are held only as text: the typed setters
 * format into setString, and the typed getters parse what getString finds at each read.
 */
#include "core/util/IniAnalyser.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace zavolo {
namespace {

constexpr int kDefaultPrecision = 6;

// The number at the start of the text as a stream extraction reads it: 0 when there is none, the largest or the
// smallest number of its type when it is out of that range.
template <class Number>
Number leadingNumber(const std::string& text) {
    std::istringstream stream(text);
    // For a text of nothing but blanks the extraction stops before it writes, so this zero is the
    // answer.
    Number number{};
    stream >> number;
    return number;
}

}  // namespace

bool IniAnalyser::loadFromFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    loadFromStream(file);
    m_filePath = path;
    return true;
}

bool IniAnalyser::loadFromStream(std::istream& stream) {
    std::string line;
    while (std::getline(stream, line)) {
        // parseLine judges a line by its first character, so indentation has to go first for a
        // header or comment to be recognised.
        trimString(line, " ", true);
        parseLine(line);
    }
    return true;
}

void IniAnalyser::flush(const std::string& path) const {
    // Opening empties the file before anything is written. When it cannot be opened the call ends
    // without a sign to the caller.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return;
    for (const auto& [section, keys] : m_sections) {
        file << "\n[" << section << "]\n";
        for (const auto& [key, value] : keys)
            file << key << '=' << value << '\n';
    }
}

bool IniAnalyser::isSectionExist(const std::string& section) const {
    return m_sections.contains(section);
}

bool IniAnalyser::deleteSection(const std::string& section) {
    return !section.empty() && m_sections.erase(section) > 0;
}

bool IniAnalyser::insertSection(const std::string& section) {
    // A section already held keeps its keys, and the answer is then false.
    return !section.empty() && m_sections.try_emplace(section).second;
}

void IniAnalyser::getSectionNames(std::vector<std::string>& names) const {
    names.clear();
    for (const auto& entry : m_sections)
        names.push_back(entry.first);
}

// Creates the section on its first key and overwrites an earlier value of the same key; an empty
// section or key name is ignored.
void IniAnalyser::setString(const std::string& section, const std::string& key, const std::string& value) {
    if (!section.empty() && !key.empty())
        m_sections[section][key] = value;
}

std::string IniAnalyser::getString(const std::string& section, const std::string& key,
                                   const std::string& fallback) const {
    const auto keys = m_sections.find(section);
    if (keys == m_sections.end())
        return fallback;
    const auto value = keys->second.find(key);
    return value == keys->second.end() ? fallback : value->second;
}

void IniAnalyser::setInteger(const std::string& section, const std::string& key, int value) {
    setString(section, key, std::to_string(value));
}

int IniAnalyser::getInteger(const std::string& section, const std::string& key, int fallback) const {
    // The empty fallback lets one check cover both an absent key and a stored empty value.
    const std::string value = getString(section, key, "");
    return value.empty() ? fallback : leadingNumber<int>(value);
}

void IniAnalyser::setDouble(const std::string& section, const std::string& key, double value, int precision) {
    // Digits are counted over the whole number, not after the point: 1234567.0 with 6 is stored as
    // 1.23457e+06 and reads back as 1234570.
    setString(section, key, fmt::format("{:.{}g}", value, precision <= 0 ? kDefaultPrecision : precision));
}

double IniAnalyser::getDouble(const std::string& section, const std::string& key, double fallback) const {
    const std::string value = getString(section, key, "");
    return value.empty() ? fallback : leadingNumber<double>(value);
}

void IniAnalyser::setBoolean(const std::string& section, const std::string& key, bool value) {
    setInteger(section, key, value ? 1 : 0);
}

bool IniAnalyser::getBoolean(const std::string& section, const std::string& key, bool fallback) const {
    const std::string value = getString(section, key, "");
    return value.empty() ? fallback : stringToBoolean(value, fallback);
}

bool IniAnalyser::stringToBoolean(const std::string& text, bool fallback) {
    if (text.empty())
        return fallback;
    // "2" is true and "0" false. A word other than the exact "true", such as "yes", reads as the
    // number 0 and so gives false, not the fallback.
    return text == "true" || leadingNumber<int>(text) >= 1;
}

void IniAnalyser::_setValue(const std::string& section, const std::string& key, const std::string& value) {
    setString(section, key, value);
}

void IniAnalyser::_setValue(const std::string& section, const std::string& key, int value) {
    setInteger(section, key, value);
}

void IniAnalyser::_setValue(const std::string& section, const std::string& key, double value) {
    // Precision 0 selects the default number of digits.
    setDouble(section, key, value, 0);
}

void IniAnalyser::_setValue(const std::string& section, const std::string& key, bool value) {
    setBoolean(section, key, value);
}

// These overloads always assign `out`: an absent key replaces what the caller had there with an
// empty text, 0 or false.
void IniAnalyser::_getValue(std::string& out, const std::string& section, const std::string& key) const {
    out = getString(section, key, "");
}

void IniAnalyser::_getValue(int& out, const std::string& section, const std::string& key) const {
    out = getInteger(section, key, 0);
}

void IniAnalyser::_getValue(double& out, const std::string& section, const std::string& key) const {
    out = getDouble(section, key, 0.0);
}

void IniAnalyser::_getValue(bool& out, const std::string& section, const std::string& key) const {
    out = getBoolean(section, key, false);
}

void IniAnalyser::trimString(std::string& text, const std::string& what, bool all) {
    // An empty `what` matches every text and erases nothing, so with `all` the loops below would
    // never end.
    if (what.empty())
        return;
    do {
        if (!text.starts_with(what))
            break;
        text.erase(0, what.size());
    } while (all);
    do {
        if (!text.ends_with(what))
            break;
        text.erase(text.size() - what.size());
    } while (all);
}

// The current section outlives a load, so key lines ahead of the first header of a later stream
// join the section named last before it.
void IniAnalyser::parseLine(const std::string& line) {
    if (line.empty() || line.front() == '#' || line.front() == '%')
        return;
    if (line.front() == '[') {
        std::string name = parseSection(line, "[", "]");
        trimString(name, " ", true);
        // A header without a closing bracket or with a blank name leaves the section as it was,
        // and the keys below it go there.
        if (!name.empty())
            m_currentSection = name;
        return;
    }
    // Keys ahead of any header have no section to go to and are dropped, as are lines without "=".
    if (m_currentSection.empty() || line.find('=') == std::string::npos)
        return;
    // Both calls split at the first "=", so "a = b=c" gives the key "a" and the value "b=c" once
    // trimmed.
    std::string key = parseSection(line, "", "=");
    std::string value = parseSection(line, "=", "");
    trimString(key, " ", true);
    trimString(value, " ", true);
    if (!key.empty())
        setString(m_currentSection, key, value);
}

std::string IniAnalyser::parseSection(const std::string& text, const std::string& open, const std::string& close) {
    if (text.empty())
        return "";
    std::size_t start = 0;
    if (!open.empty()) {
        const std::size_t found = text.find(open);
        if (found == std::string::npos)
            return "";
        start = found + open.size();
    }
    if (close.empty())
        return text.substr(start);
    // The search begins after `open`, so an earlier `close` does not count: "]x[y]" between
    // brackets gives "y".
    const std::size_t end = text.find(close, start);
    return end == std::string::npos ? "" : text.substr(start, end - start);
}

}  // namespace zavolo
