/*
 * Shows a region of a texture stretched over the node's content size. The setters all end in
 * setTextureRect(), which records the region and resizes the node to match. draw() works out the
 * texture coordinates afresh on each call, so a new region or flip needs no other update.
 */
#include "engine/scene/Sprite.h"

namespace engine {

Sprite::Sprite() {
    setAnchor({0.5F, 0.5F});
}

Sprite::Sprite(std::string_view path) : Sprite() {
    setTexture(path);
}

Sprite::Sprite(Texture* texture) : Sprite() {
    setTexture(texture);
}

Sprite::Sprite(Texture* texture, const Rect& region) : Sprite() {
    setTexture(texture, region);
}

void Sprite::setTexture(std::string_view path) {
    setTexture(textures().get(path));
    // Comes last because the overload that takes a region clears m_path.
    m_path = path;
}

void Sprite::setTexture(Texture* texture) {
    setTexture(texture, texture ? Rect{{0, 0}, texture->size()} : Rect{});
}

void Sprite::setTexture(Texture* texture, const Rect& region) {
    m_texture = texture;
    m_path.clear();
    setTextureRect(region);
}

void Sprite::setTextureRect(const Rect& region) {
    m_region = region;
    setContentSize(region.size);
}

// 64 pixels from x = 32 in a texture 128 wide give 0.25 to 0.75; flipX turns that into origin
// 0.75, width -0.5.
Rect Sprite::uvOf(const Texture& texture, const Rect& region, bool flipX, bool flipY) {
    const float width = std::max(1.0F, texture.size().width);
    const float height = std::max(1.0F, texture.size().height);
    Rect uv{{region.minX() / width, region.minY() / height}, {region.size.width / width, region.size.height / height}};
    // A rectangle of negative extent runs from its far side, which mirrors the picture.
    if (flipX)
        uv = {{uv.maxX(), uv.minY()}, {-uv.size.width, uv.size.height}};
    if (flipY)
        uv = {{uv.minX(), uv.maxY()}, {uv.size.width, -uv.size.height}};
    return uv;
}

void Sprite::draw(Canvas& canvas, const Transform& toWorld, Paint paint) {
    if (!m_texture || contentSize().empty() || paint.a == 0)
        return;
    canvas.drawQuad(m_texture.get(), toWorld, {{0, 0}, contentSize()}, uvOf(*m_texture, m_region, m_flipX, m_flipY),
                    paint, m_blend);
}

}  // namespace engine
