#include "engine/render/Canvas.h"

namespace engine {

void Canvas::drawQuad(const Texture* texture, const Transform& toWorld, const Rect& local, const Rect& uv, Color color,
                      Blend blend) {
    // Texture rows run from the top, so the top of the rectangle takes the top of the picture.
    const Vertex vertices[] = {
        {toWorld.apply(local.origin), color, {uv.minX(), uv.maxY()}},
        {toWorld.apply(Vec2{local.maxX(), local.minY()}), color, {uv.maxX(), uv.maxY()}},
        {toWorld.apply(Vec2{local.maxX(), local.maxY()}), color, {uv.maxX(), uv.minY()}},
        {toWorld.apply(Vec2{local.minX(), local.maxY()}), color, {uv.minX(), uv.minY()}},
    };
    static constexpr int kIndices[] = {0, 1, 2, 0, 2, 3};
    drawTriangles(texture, vertices, kIndices, blend);
}

}  // namespace engine
