#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace engine {

// Pixels that can be drawn: a picture from a file, a rendered text, or what a render texture drew. The GPU copy is
// made when it is first drawn, so a texture can be made without a window. Its density is its pixels per point: a
// picture drawn for large windows has 2, and shows at the size in points that its 1x form has. GL thread only.
class Texture : public Ref {
public:
    // Straight (not premultiplied) RGBA, row by row from the top.
    Texture(int width, int height, std::span<const std::uint8_t> rgba, std::string key = {}, float density = 1);
    ~Texture() override;

    // In pixels.
    int width() const { return m_width; }
    int height() const { return m_height; }
    float density() const { return m_density; }
    // In points.
    Size size() const { return {static_cast<float>(m_width) / m_density, static_cast<float>(m_height) / m_density}; }
    // The path it was loaded from, or what its maker named it.
    const std::string& key() const { return m_key; }
    std::span<const std::uint8_t> pixels() const;
    // Replaces the pixels; the GPU copy follows at the next draw.
    void update(int width, int height, std::span<const std::uint8_t> rgba);
    // Counts the updates, so that a GPU copy knows when it is stale.
    unsigned revision() const { return m_revision; }
    // Writes the pixels as a PNG file, or as a JPEG one when the name ends in ".jpg" or ".jpeg", making its folder
    // when needed. False when it could not.
    bool save(const std::string& path) const;

    // What the renderer keeps with a texture.
    struct Native;
    Native& native() const;

private:
    int m_width;
    int m_height;
    float m_density;
    unsigned m_revision = 0;
    std::string m_key;
    struct Data;
    std::unique_ptr<Data> m_data;
};

// Pictures by path, decoded from their bytes whatever their name says: PNG, JPEG, GIF or BMP, no side past
// kLargestSide, which is read from the header before anything is decoded. Where the file found for "name.png" has a
// "name@2x.png" beside it, in the same folder, that one is shown in its place at density 2. A path that names no
// picture, or bytes that are not one, give null and are reported once as a missing "picture"; an empty path gives
// null quietly. A path that gave no picture is not read again until a file found for it is made, changed or removed.
// GL thread only.
class TextureCache {
public:
    // Covers a full-size phone photograph and the texture size that every GPU the client runs on takes.
    static constexpr int kLargestSide = 4096;

    Texture* get(std::string_view path);
    // Decodes a picture held in memory, such as a download; null for bytes that are no picture, or one too large.
    static RefPtr<Texture> decode(std::span<const std::uint8_t> bytes, std::string key = {}, float density = 1);
    // Forgets the entry; a node that shows it keeps its copy, and the next get() reads the file again.
    void drop(std::string_view path);
    void clear();

private:
    struct Entries;
    std::shared_ptr<Entries> m_entries;
};

TextureCache& textures();

}  // namespace engine
