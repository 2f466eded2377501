#pragma once

#include <istream>
#include <map>
#include <string>
#include <vector>

namespace zavolo {

// INI text: sections of key=value lines, with typed access to the values. Lines that begin with "#" or "%" are
// comments, which are not kept; sections and keys are held and written in ascending order, and a section exists
// once it holds a key or was inserted. Loading adds to what is held. A plain object of its owner; one thread.
class IniAnalyser {
public:
    bool loadFromFile(const std::string& path);
    bool loadFromStream(std::istream& stream);
    // Replaces the file: for each section a blank line, its header, and its key=value lines.
    void flush(const std::string& path) const;

    bool isSectionExist(const std::string& section) const;
    bool deleteSection(const std::string& section);
    bool insertSection(const std::string& section);
    void getSectionNames(std::vector<std::string>& names) const;

    void setString(const std::string& section, const std::string& key, const std::string& value);
    // The stored value, even when empty; `fallback` when the section or key is empty or absent.
    std::string getString(const std::string& section, const std::string& key, const std::string& fallback) const;
    void setInteger(const std::string& section, const std::string& key, int value);
    // `fallback` for an absent or empty value, 0 for one that does not begin with a number, the largest or smallest
    // int for a number out of range.
    int getInteger(const std::string& section, const std::string& key, int fallback) const;
    // With `precision` significant digits, or 6 when it is 0 or less.
    void setDouble(const std::string& section, const std::string& key, double value, int precision);
    double getDouble(const std::string& section, const std::string& key, double fallback) const;
    void setBoolean(const std::string& section, const std::string& key, bool value);
    bool getBoolean(const std::string& section, const std::string& key, bool fallback) const;
    // True for "true" and for a number of 1 or more at the start; `fallback` for an empty text.
    static bool stringToBoolean(const std::string& text, bool fallback);

    void _setValue(const std::string& section, const std::string& key, const std::string& value);
    void _setValue(const std::string& section, const std::string& key, int value);
    void _setValue(const std::string& section, const std::string& key, double value);
    void _setValue(const std::string& section, const std::string& key, bool value);
    void _getValue(std::string& out, const std::string& section, const std::string& key) const;
    void _getValue(int& out, const std::string& section, const std::string& key) const;
    void _getValue(double& out, const std::string& section, const std::string& key) const;
    void _getValue(bool& out, const std::string& section, const std::string& key) const;

    // Removes `what` from the start and then from the end of `text`: every repetition when `all`, else one.
    static void trimString(std::string& text, const std::string& what, bool all);
    void parseLine(const std::string& line);
    // The text after the first `open` (from the start when it is empty) and before the next `close` (to the end when
    // it is empty); "" when either is missing.
    static std::string parseSection(const std::string& text, const std::string& open, const std::string& close);

private:
    using Keys = std::map<std::string, std::string>;

    std::string m_filePath;
    std::string m_currentSection;
    std::map<std::string, Keys> m_sections;
};

}  // namespace zavolo
