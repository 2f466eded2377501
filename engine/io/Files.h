#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Finds packaged files and keeps the program's own. A relative name is looked for in the overlay folder and then in
// the package, in each at its root and then along the search paths; an absolute path stands for itself. Any thread.
class Files {
public:
    Files();

    void addSearchPath(std::string folder);

    // The full path of an existing file, or "" when there is none.
    std::string resolve(std::string_view name) const;
    bool exists(std::string_view name) const { return !resolve(name).empty(); }
    std::optional<std::string> read(std::string_view name) const;

    // The program's own folder, private to the user. It exists and ends in "/".
    const std::string& writablePath() const { return m_writablePath; }

    // The operations below take full paths and answer whether they worked.

    // Replaces the file in one step, making its folder when needed: a kill or a full disk leaves the old content.
    bool write(const std::string& path, std::string_view content) const;
    bool createFolder(const std::string& path) const;
    bool isFolder(const std::string& path) const;
    bool rename(const std::string& from, const std::string& to) const;
    bool remove(const std::string& path) const;
    bool removeFolder(const std::string& path) const;

private:
    std::vector<std::string> m_roots;
    std::string m_writablePath;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_searchPaths;
};

Files& files();

}  // namespace engine
