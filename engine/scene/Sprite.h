#pragma once

#include <string>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/render/Canvas.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

// A picture, or a part of one, drawn over its content size, which follows the picture. It anchors at its centre and
// holds its texture by counting, so that a dropped cache entry stays shown. A missing picture draws nothing.
class Sprite : public Node {
public:
    Sprite();
    // The picture at `path`, through the texture cache.
    explicit Sprite(std::string_view path);
    explicit Sprite(Texture* texture);
    // The part `region` of the texture, in its pixels from the top left.
    Sprite(Texture* texture, const Rect& region);
    Node* clone() const override { return cloneOf(*this); }

    // The whole picture; the content size becomes its size. Paths report a missing picture once.
    void setTexture(std::string_view path);
    void setTexture(Texture* texture);
    void setTexture(Texture* texture, const Rect& region);
    Texture* texture() const { return m_texture.get(); }
    // The path that set the picture; empty when it came as a texture.
    const std::string& path() const { return m_path; }
    // The part of the texture shown, in its pixels from the top left; the content size becomes its size.
    Rect textureRect() const { return m_region; }
    void setTextureRect(const Rect& region);

    bool flipsX() const { return m_flipX; }
    void setFlipX(bool flip) { m_flipX = flip; }
    bool flipsY() const { return m_flipY; }
    void setFlipY(bool flip) { m_flipY = flip; }
    Blend blend() const { return m_blend; }
    void setBlend(Blend blend) { m_blend = blend; }

    void draw(Canvas& canvas, const Transform& toWorld, Paint paint) override;

    // The texture coordinates of `region`, flipped as asked, for nodes that show a part of a texture.
    static Rect uvOf(const Texture& texture, const Rect& region, bool flipX = false, bool flipY = false);

private:
    RefPtr<Texture> m_texture;
    std::string m_path;
    Rect m_region;
    bool m_flipX = false;
    bool m_flipY = false;
    Blend m_blend = Blend::Normal;
};

}  // namespace engine
