/*
 * Maps relative names to real files and does the disk work for the program's own folder. The
 * constructor fixes the roots and the writable path for good, so only the search paths change
 * later, and the mutex covers just those. Reads go through resolve(), while writes take a full
 * path, build a temporary file beside the target and rename it into place.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/base/Services.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path defaultDataFolder() {
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome)
        return fs::path(dataHome) / "zavolo";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share/zavolo";
}

bool isFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool writeAll(int descriptor, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(descriptor, content.data(), content.size());
        if (written < 0 && errno != EINTR)
            return false;
        // write() may take only part of the content, so the loop goes on with the rest. An
        // interrupted call returns -1, which the clamp turns into 0, and the same bytes are tried
        // again.
        content.remove_prefix(std::max<ssize_t>(written, 0));
    }
    return true;
}

}  // namespace

Files::Files() : m_searchPaths{""} {
    const LaunchOptions& options = launchOptions();
    // The overlay comes first because resolve() takes the first match.
    for (const std::string& root : {options.overlayFolder, options.packageFolder}) {
        if (!root.empty())
            m_roots.push_back(fs::absolute(root));
    }
    const fs::path dataFolder = options.dataFolder.empty() ? defaultDataFolder() : fs::path(options.dataFolder);
    // The join adds the closing slash that callers rely on when they append a file name directly.
    m_writablePath = (fs::absolute(dataFolder) / "").lexically_normal();
    createFolder(m_writablePath);
    ::chmod(m_writablePath.c_str(), S_IRWXU);
}

void Files::addSearchPath(std::string folder) {
    const std::lock_guard lock(m_mutex);
    if (std::ranges::find(m_searchPaths, folder) == m_searchPaths.end())
        m_searchPaths.push_back(std::move(folder));
}

std::string Files::resolve(std::string_view name) const {
    if (name.starts_with('/'))
        return isFile(name) ? std::string(name) : "";
    const std::lock_guard lock(m_mutex);
    // Roots are the outer loop, so a match in the overlay beats every match in the package: with
    // "hd" as a search path, overlay/hd/a.png is found before package/a.png.
    for (const std::string& root : m_roots) {
        for (const std::string& folder : m_searchPaths) {
            if (const fs::path candidate = fs::path(root) / folder / name; isFile(candidate))
                return candidate;
        }
    }
    return "";
}

std::optional<std::string> Files::read(std::string_view name) const {
    const int descriptor = ::open(resolve(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    std::string content;
    char block[64 * 1024];
    ssize_t count = 0;
    while ((count = ::read(descriptor, block, sizeof block)) > 0)
        content.append(block, count);
    ::close(descriptor);
    // The last count is 0 at the end of the file and negative on an error, so a partly read file
    // is dropped, while an empty file still gives an empty string.
    return count == 0 ? std::optional(std::move(content)) : std::nullopt;
}

bool Files::write(const std::string& path, std::string_view content) const {
    createFolder(fs::path(path).parent_path());
    // The temporary file shares the target's folder, hence its file system, where a rename
    // replaces the target in one step.
    const std::string temporary = path + ".writing";
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0)
        return false;
    const bool written = writeAll(descriptor, content);
    // close() stands first so that the descriptor is released even after a failed write; it can
    // also report a write error of its own.
    if (::close(descriptor) == 0 && written && rename(temporary, path))
        return true;
    remove(temporary);
    return false;
}

bool Files::createFolder(const std::string& path) const {
    std::error_code error;
    fs::create_directories(path, error);
    // create_directories() answers false for a folder that was already there, so the folder itself
    // is checked instead.
    return isFolder(path);
}

bool Files::isFolder(const std::string& path) const {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool Files::rename(const std::string& from, const std::string& to) const {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool Files::remove(const std::string& path) const {
    return ::unlink(path.c_str()) == 0;
}

bool Files::removeFolder(const std::string& path) const {
    std::error_code error;
    // On an error remove_all() returns the largest count, which would pass as success without the
    // second test. A folder that does not exist counts 0 and answers false.
    return fs::remove_all(path, error) > 0 && !error;
}

Files& files() {
    return Services::get<Files>();
}

}  // namespace engine
