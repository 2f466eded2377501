#include "net/files/WritableFile.h"

#include <filesystem>

#include "engine/io/Files.h"

namespace zavolo::writable {

std::string placeInside(std::string_view path) {
    namespace fs = std::filesystem;
    if (path.empty() || path.back() == '/')
        return "";
    const std::string& folder = engine::files().writablePath();
    const fs::path given(path);
    std::string placed = (given.is_absolute() ? given : fs::path(folder) / given).lexically_normal().string();
    if (!placed.starts_with(folder) || placed.size() == folder.size())
        return "";
    return placed;
}

std::string fileName(std::string_view name) {
    std::string safe;
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        safe += plain ? c : '_';
    }
    if (safe.find_first_not_of('.') == std::string::npos)
        return "";
    return safe;
}

}  // namespace zavolo::writable
