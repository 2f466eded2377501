#include "net/pictures/PictureFolder.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include "core/util/DateTime.h"
#include "core/util/Format.h"
#include "core/util/XmlAnalyser.h"
#include "engine/io/Files.h"
#include "engine/render/Texture.h"

namespace zavolo {
namespace {

constexpr const char* kDateFormat = "%Y-%m-%d %H:%M:%S";
constexpr int kDateFields = 6;

struct IndexKey {
    int type = 0;
    int id = 0;
};

std::optional<int> decimal(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// "<seconds>_<type>_<id>", each part a decimal number.
std::optional<IndexKey> readKey(std::string_view key) {
    const std::size_t first = key.find('_');
    const std::size_t second = first == std::string_view::npos ? first : key.find('_', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    std::string_view seconds = key.substr(0, first);
    const auto type = decimal(key.substr(first + 1, second - first - 1));
    const auto id = decimal(key.substr(second + 1));
    if (seconds.empty() || seconds.find_first_not_of("0123456789") != std::string_view::npos || !type || !id)
        return std::nullopt;
    return IndexKey{*type, *id};
}

std::optional<DateTime> readDate(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second) != kDateFields)
        return std::nullopt;
    return DateTime(year, month, day, hour, minute, second);
}

}  // namespace

PictureFolder::PictureFolder(std::string folder) : m_folder(std::move(folder)) {}

std::string PictureFolder::picturePath(int id, int type) const {
    if (type < 0 || type >= kTypeCount)
        return "";
    return engine::files().writablePath() + m_folder + formatText("/img_%d_%d.png", type, id);
}

std::string PictureFolder::indexPath() const {
    return engine::files().writablePath() + m_folder + "/config.xml";
}

std::string PictureFolder::save(int id, int type, std::string_view bytes) const {
    std::string path = picturePath(id, type);
    if (path.empty() || bytes.empty())
        return "";
    remove(id, type);
    if (!engine::files().write(path, bytes))
        return "";
    const DateTime now;
    XmlAnalyser(indexPath())
        .setStringKeyValue(formatText("%d_%d_%d", now.TimeSeconds(), type, id), now.ToString(kDateFormat));
    return path;
}

void PictureFolder::remove(int id, int type) const {
    const std::string path = picturePath(id, type);
    if (path.empty() || !engine::files().exists(path))
        return;
    engine::textures().drop(path);
    engine::files().remove(path);
}

void PictureFolder::removeExpired(int days, int maxCount) const {
    if (!engine::files().exists(indexPath()))
        return;
    XmlAnalyser index(indexPath());
    const DateTime cutoff = DateTime().AddDays(-days);
    int remaining = maxCount;
    for (const auto& [key, value] : index.getStringMapData()) {
        if (remaining == 0)
            break;
        const auto saved = readKey(key);
        const auto date = readDate(value);
        if (!saved || !date || *date >= cutoff)
            continue;
        remove(saved->id, saved->type);
        index.removeForKey(key);
        --remaining;
    }
}

}  // namespace zavolo
