/*
 * Holds RGBA pictures in memory, saves them to image files, and decodes them from files through a
 * cache keyed by path. A lookup returns a picture it already has; otherwise it resolves the path,
 * prefers a double-density neighbour, and takes the bytes through a header check, an SDL_image
 * decode and a conversion to tightly packed RGBA. Failures are kept with the state of the files
 * they came from, so a broken picture costs a few file checks rather than a decode on each call.
 * Uploaded copies hang on the texture, and each goes back to the uploader that made it when the
 * texture dies.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <unordered_map>

#include "engine/base/Bytes.h"
#include "engine/base/Log.h"
#include "engine/base/Services.h"
#include "engine/io/Files.h"
#include "engine/render/NativeTexture.h"
#include "engine/render/PictureHeader.h"

namespace engine {
namespace {

constexpr int kChannels = 4;

// The result always has exactly width × height × 4 bytes, whatever the input holds: missing bytes
// become zero, which is transparent, and surplus ones are ignored. For 2 × 2 pixels and 12 bytes
// given, the fourth pixel is transparent. The first factor is widened to size_t so that the
// product is not computed in int.
std::vector<std::uint8_t> copyPixels(int width, int height, std::span<const std::uint8_t> rgba) {
    const auto expected = static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0) * kChannels;
    std::vector<std::uint8_t> pixels(expected, 0);
    std::copy_n(rgba.begin(), std::min(expected, rgba.size()), pixels.begin());
    return pixels;
}

constexpr int kJpegQuality = 92;

bool isJpegName(std::string_view path) {
    const auto dot = path.rfind('.');
    std::string ending(dot == std::string_view::npos ? std::string_view{} : path.substr(dot));
    std::ranges::transform(ending, ending.begin(), [](unsigned char c) { return std::tolower(c); });
    return ending == ".jpg" || ending == ".jpeg";
}

constexpr float kDoubleDensity = 2;
constexpr std::string_view kDoubleDensityMark = "@2x";

// The existing file beside `path` that holds its picture at twice the pixels: "a/b@2x.png" for "a/b.png"; "" if none.
std::string doubleDensitySibling(const std::string& path) {
    if (path.empty())
        return "";
    const std::filesystem::path file(path);
    const std::filesystem::path sibling =
        file.parent_path() / (file.stem().string() + std::string(kDoubleDensityMark) + file.extension().string());
    // The overload with an error code keeps a missing or unreadable folder from throwing; it
    // simply counts as no sibling.
    std::error_code error;
    return std::filesystem::is_regular_file(sibling, error) ? sibling.string() : "";
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A side of exactly kLargestSide passes: 4096 is accepted, 4097 is not.
bool withinBound(int width, int height) {
    return width <= TextureCache::kLargestSide && height <= TextureCache::kLargestSide;
}

// Decodes `bytes` as the format that their header gave, and as no other.
Surface decodeAs(PictureHeader::Format format, std::span<const std::uint8_t> bytes) {
    // The stream reads `bytes` in place, so they must stay alive until it is closed below. The
    // typed loaders leave the stream open, hence the close here on success and failure alike.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream)
        return nullptr;
    Surface decoded;
    switch (format) {
        case PictureHeader::Format::Png:
            decoded.reset(IMG_LoadPNG_RW(stream));
            break;
        case PictureHeader::Format::Jpeg:
            decoded.reset(IMG_LoadJPG_RW(stream));
            break;
        case PictureHeader::Format::Gif:
            decoded.reset(IMG_LoadGIF_RW(stream));
            break;
        case PictureHeader::Format::Bmp:
            decoded.reset(IMG_LoadBMP_RW(stream));
            break;
    }
    SDL_RWclose(stream);
    return decoded;
}

// What a file is now, as far as telling a rewritten one goes: "" for none.
std::string fileState(const std::string& path) {
    struct stat status {};
    if (path.empty() || ::stat(path.c_str(), &status) != 0)
        return "";
    // Device and inode reveal a file swapped in by a rename even when its size and time match the
    // old one's; the nanoseconds tell apart two writes within one second.
    return fmt::format("{}:{}:{}:{}.{}", status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec,
                       status.st_mtim.tv_nsec);
}

}  // namespace

// The uploaders are called through plain pointers, so one that goes first must have taken its
// copies out of the list. The list must not change while this loop runs.
Texture::Native::~Native() {
    for (const Copy& copy : copies)
        copy.uploader->destroyCopy(*this, copy.handle);
}

// Finds the one copy that belongs to `uploader`, as a texture may be drawn by several. The pointer
// leads into the list itself, so changes made through it are kept.
Texture::Native::Copy* Texture::Native::copyFor(const TextureUploader* uploader) {
    const auto found = std::ranges::find(copies, uploader, &Copy::uploader);
    return found == copies.end() ? nullptr : &*found;
}

struct Texture::Data {
    std::vector<std::uint8_t> pixels;
    Native native;
};

Texture::Texture(int width, int height, std::span<const std::uint8_t> rgba, std::string key, float density)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_density(density > 0 ? density : 1),
      m_key(std::move(key)),
      m_data(std::make_unique<Data>()) {
    m_data->pixels = copyPixels(m_width, m_height, rgba);
}

// Defined here because Data is incomplete in the header, and unique_ptr needs the whole type to
// delete it.
Texture::~Texture() = default;

std::span<const std::uint8_t> Texture::pixels() const {
    return m_data->pixels;
}

// The new pixels are complete before the old ones are released, so `rgba` may even be a view of
// this texture's own. Spans taken from pixels() earlier dangle afterwards. Key and density stay as
// they were.
void Texture::update(int width, int height, std::span<const std::uint8_t> rgba) {
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_data->pixels = copyPixels(m_width, m_height, rgba);
    ++m_revision;
}

bool Texture::save(const std::string& path) const {
    if (m_width == 0 || m_height == 0)
        return false;
    // The surface borrows the pixels without copying or owning them. The const_cast is only there
    // for SDL's signature, as saving just reads them.
    const Surface surface{SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(m_data->pixels.data()), m_width,
                                                             m_height, 32, m_width * kChannels,
                                                             SDL_PIXELFORMAT_RGBA32)};
    if (!surface)
        return false;
    std::error_code ignored;
    // A failure here is ignored because writing the file then fails too and gives the false
    // result.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    return (isJpegName(path) ? IMG_SaveJPG(surface.get(), path.c_str(), kJpegQuality)
                             : IMG_SavePNG(surface.get(), path.c_str())) == 0;
}

Texture::Native& Texture::native() const {
    return m_data->native;
}

struct TextureCache::Entries {
    std::unordered_map<std::string, RefPtr<Texture>> byPath;
    std::set<std::string, std::less<>> reported;
    // The paths that gave no picture, with the state of the files found for them then: they are read again only once
    // that has changed.
    std::unordered_map<std::string, std::string> failed;
};

// Every failure returns null, and the surfaces made so far free themselves on the way out.
RefPtr<Texture> TextureCache::decode(std::span<const std::uint8_t> bytes, std::string key, float density) {
    // The header tells the format, and the size to make room for, before anything is decoded; the name plays no part.
    const std::optional<PictureHeader> header = readPictureHeader(bytes);
    if (!header)
        return nullptr;
    if (!withinBound(header->width, header->height)) {
        // The key may be an address, which is never logged.
        logWarning("a picture of {} x {} pixels is refused: its sides may not pass {}", header->width, header->height,
                   kLargestSide);
        return nullptr;
    }
    const Surface decoded = decodeAs(header->format, bytes);
    // The size is checked again because the header was read separately from the decoder, which may
    // arrive at another size.
    if (!decoded || !withinBound(decoded->w, decoded->h))
        return nullptr;
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, which is the layout that
    // Texture stores.
    const Surface rgba{SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0)};
    if (!rgba || SDL_LockSurface(rgba.get()) != 0)
        return nullptr;
    // Surface rows may be padded, so the source advances by its pitch and the target by the bare
    // row. At a width of 3, 12 bytes are kept of each row.
    const int rowBytes = rgba->w * kChannels;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rowBytes) * rgba->h);
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row)
        std::copy_n(source + static_cast<std::ptrdiff_t>(row) * rgba->pitch, rowBytes,
                    pixels.begin() + static_cast<std::ptrdiff_t>(row) * rowBytes);
    SDL_UnlockSurface(rgba.get());
    return makeRef<Texture>(rgba->w, rgba->h, pixels, std::move(key), density);
}

// The cache owns the result: a caller that needs it beyond a drop() or clear() must hold a
// reference. A hit is returned without looking at the disk, so a changed file shows only after a
// drop().
Texture* TextureCache::get(std::string_view path) {
    if (!m_entries)
        m_entries = std::make_shared<Entries>();
    const std::string key(path);
    if (const auto found = m_entries->byPath.find(key); found != m_entries->byPath.end())
        return found->second.get();
    if (path.empty())
        return nullptr;  // No picture was asked for.
    const std::string found = files().resolve(path);
    const std::string sharp = doubleDensitySibling(found);
    // Both paths and both states go in, so a retry follows when the path resolves elsewhere, when
    // either file changes, or when a double-density one appears.
    std::string state = found + "|" + fileState(found) + "|" + sharp + "|" + fileState(sharp);
    if (const auto failed = m_entries->failed.find(key); failed != m_entries->failed.end() && failed->second == state)
        return nullptr;
    RefPtr<Texture> texture;
    if (!sharp.empty()) {
        if (const auto content = files().read(sharp))
            texture = decode(bytesOfText(*content), key, kDoubleDensity);
    }
    // A double-density file that cannot be read or decoded falls back to the plain one, at density
    // 1. Either is stored under the path asked for.
    if (!texture) {
        if (const auto content = files().read(found))
            texture = decode(bytesOfText(*content), key);
    }
    if (!texture) {
        // Kept apart from `failed`, so that a file that changes but stays broken is tried again
        // without a second report.
        if (m_entries->reported.insert(key).second)
            reportMissing("picture", path);
        // The state was taken before the reading, so a file rewritten meanwhile no longer matches
        // it and is tried again.
        m_entries->failed.insert_or_assign(key, std::move(state));
        return nullptr;
    }
    m_entries->failed.erase(key);
    return m_entries->byPath.emplace(key, std::move(texture)).first->second.get();
}

// Clears the report and the failure as well, so the next get() starts afresh and may report the
// path again.
void TextureCache::drop(std::string_view path) {
    if (!m_entries)
        return;
    m_entries->byPath.erase(std::string(path));
    m_entries->reported.erase(std::string(path));
    m_entries->failed.erase(std::string(path));
}

void TextureCache::clear() {
    m_entries.reset();
}

TextureCache& textures() {
    return Services::get<TextureCache>();
}

}  // namespace engine
