#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/render/Texture.h"

namespace engine {

class Canvas;
class TextLayout;

// The rendered pixels of one text, kept between frames. They are made again only after invalidate() or when the
// canvas's pixel scale changes, so that a text is as sharp as the window allows. Owned by the node that shows the
// text; GL thread only.
class TextTexture {
public:
    void invalidate() { m_scale = 0; }
    // Draws `layout` with the lower left corner of its box at `origin`, in the node's local points.
    void draw(Canvas& canvas, const TextLayout& layout, const Transform& toWorld, Vec2 origin, Color paint);
    const Texture* texture() const { return m_texture.get(); }

private:
    RefPtr<Texture> m_texture;
    float m_scale = 0;
};

}  // namespace engine
