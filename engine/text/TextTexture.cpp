#include "engine/text/TextTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Canvas.h"
#include "engine/text/TextLayout.h"

namespace engine {
namespace {

// The canvas's own scale, so that each pixel of the text lands on one of the window's; a text is rendered again when
// the window's size changes.
float renderScale(const Canvas& canvas) {
    return std::clamp(canvas.pixelScale(), 0.25F, 4.0F);
}

// A text that is neither turned nor scaled has its corner moved onto a whole pixel, where it is sharpest.
Transform snapped(Transform toWorld, Vec2 corner, float scale) {
    if (toWorld.a == 1 && toWorld.d == 1 && toWorld.b == 0 && toWorld.c == 0) {
        const Vec2 world = toWorld.apply(corner);
        toWorld.tx += std::round(world.x * scale) / scale - world.x;
        toWorld.ty += std::round(world.y * scale) / scale - world.y;
    }
    return toWorld;
}

}  // namespace

void TextTexture::draw(Canvas& canvas, const TextLayout& layout, const Transform& toWorld, Vec2 origin, Color paint) {
    const float scale = renderScale(canvas);
    if (scale != m_scale || !m_texture) {
        const TextBitmap bitmap = layout.render(scale);
        if (m_texture)
            m_texture->update(bitmap.width, bitmap.height, bitmap.rgba);
        else
            m_texture = makeRef<Texture>(bitmap.width, bitmap.height, bitmap.rgba, "text");
        m_scale = scale;
    }
    const float margin = layout.margin();
    const Size drawn{static_cast<float>(m_texture->width()) / scale, static_cast<float>(m_texture->height()) / scale};
    const Vec2 corner{origin.x - margin, origin.y + layout.size().height + margin - drawn.height};
    const Rect local{corner, drawn};
    canvas.drawQuad(m_texture.get(), snapped(toWorld, corner, scale), local, {{0, 0}, {1, 1}}, paint);
}

}  // namespace engine
