#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Zavolo.h"

namespace zavolo {

// A flat list of string keys with string values kept in one XML file: the per-user stores write through it and the
// packaged tables are read through it. Each entry is an element named after its key, which may begin with a digit.
// The object holds only the path. Every change writes the whole file, replacing it in one step, so a kill in mid-save
// or a full or read-only disk leaves the old entries. What a file holds stays parsed in memory for the few files
// used last, and is parsed again as soon as the file on disk is another, so objects on one path, in this process or
// another, see each other's writes. An entry damaged in its file is left out and the others are read; before the
// first write replaces such a file, it is kept aside. A relative path is a packaged file, found through the search
// paths; stores that write use absolute paths. Any thread: a call has the parsed files to itself while it runs.
class XmlAnalyser : public Ref {
public:
    using StringMap = std::map<std::string, std::string>;
    using StringList = std::vector<std::pair<std::string, std::string>>;

    // Creates an empty store when there is no file at an absolute path, or only an empty one.
    explicit XmlAnalyser(std::string path);

    // Writes an empty store at `path`, making its folders; answers whether it could.
    static bool createXMLFile(const std::string& path);

    // Whether `key` may name an entry: ASCII letters and digits, "_", ":" and bytes from 0x80 up, and after the first
    // character also "-" and ".". Other keys could not be read back, and are refused.
    static bool isValidKey(std::string_view key);

    // "" when the key is empty, absent or without a value.
    std::string getStringByKey(const std::string& key) const;
    // Changes the first entry of that key in its place, or appends one. Ignored for an empty key or value.
    void setStringKeyValue(const std::string& key, const std::string& value);
    // The entries that have a value; for a key held twice, the first.
    StringMap getStringMapData() const;
    // Changes the entries that exist and appends the others in key order, in one write. An empty value leaves its
    // entry without one.
    void setStringMapData(const StringMap& entries);
    // The same for entries in the order given, which is the order in which the new keys are appended; a key given
    // twice keeps the later value.
    void setStringListData(const StringList& entries);
    bool isContainKey(const std::string& key) const;
    void removeForKey(const std::string& key);
    void clear();
    // Removes every entry before the first one of `key`.
    void clearForKey(const std::string& key);
    // Keeps the newest `count` entries.
    void clearForCount(int count);
    // At most `count` entries from the one before `startKey` (from the last when it is empty) backwards, newest first,
    // and the values of those that have one. The start key's own entry is never part of it, so it pages.
    std::vector<std::string> getStringListReverse(const std::string& startKey, int count) const;
    // The same forwards, from the entry after the last one of `startKey` (from the first when it is empty).
    std::vector<std::string> getStringListOrder(const std::string& startKey, int count) const;
    // The values of the entries whose key holds `text`.
    std::vector<std::string> getStringListByRegexSearch(const std::string& text) const;
    void deleteXml();

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace zavolo
