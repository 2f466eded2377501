/*
 * Draws a picture at any size with its corners unstretched as long as they fit. The node holds the
 * texture and insets and hands its content size to drawNineSlice(), which builds the grid and
 * sends it to the canvas in one call.
 */
#include "engine/scene/NineSlice.h"

#include <array>

#include "engine/render/Canvas.h"

namespace engine {

NineSlice::NineSlice() {
    setAnchor({0.5F, 0.5F});
}

NineSlice::NineSlice(std::string_view path, const Insets& insets) : NineSlice() {
    m_insets = insets;
    setTexture(path);
}

NineSlice::NineSlice(Texture* texture, const Insets& insets) : NineSlice() {
    m_insets = insets;
    setTexture(texture);
}

void NineSlice::setTexture(std::string_view path) {
    setTexture(textures().get(path));
}

// A new texture resets the content size to its own, so a stretched size has to be set afterwards.
// Null keeps the old size and draws nothing.
void NineSlice::setTexture(Texture* texture) {
    m_texture = texture;
    if (texture)
        setContentSize(texture->size());
}

void NineSlice::draw(Canvas& canvas, const Transform& toWorld, Paint paint) {
    if (m_texture && paint.a != 0)
        drawNineSlice(canvas, *m_texture, m_insets, toWorld, {{0, 0}, contentSize()}, paint);
}

// One draw of a four-by-four grid of corners.
void drawNineSlice(Canvas& canvas, const Texture& texture, Insets insets, const Transform& toWorld, const Rect& local,
                   Color color) {
    if (local.size.empty())
        return;
    const Size picture = texture.size();
    if (insets == Insets{})
        insets = {picture.width / 3, picture.height / 3, picture.width / 3, picture.height / 3};
    // Insets of 30 and 30 in a width of 45 give 0.75, so each side takes 22.5 and the middle
    // column has no width. Only the positions shrink, not the texture coordinates, so corners are
    // squeezed and not cropped. The floor of 1 avoids a division by zero.
    const float shrinkX = std::min(1.0F, local.size.width / std::max(1.0F, insets.left + insets.right));
    const float shrinkY = std::min(1.0F, local.size.height / std::max(1.0F, insets.top + insets.bottom));
    // Four lines each way, in local points and in texture coordinates; rows run from the bottom.
    const std::array<float, 4> xs = {local.minX(), local.minX() + insets.left * shrinkX,
                                     local.maxX() - insets.right * shrinkX, local.maxX()};
    const std::array<float, 4> ys = {local.minY(), local.minY() + insets.bottom * shrinkY,
                                     local.maxY() - insets.top * shrinkY, local.maxY()};
    const std::array<float, 4> us = {0, insets.left / picture.width, 1 - insets.right / picture.width, 1};
    // Texture rows count from the top, so v falls from 1 to 0 as the grid rows rise.
    const std::array<float, 4> vs = {1, 1 - insets.bottom / picture.height, insets.top / picture.height, 0};
    std::array<Vertex, 16> vertices;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            vertices[row * 4 + column] = {toWorld.apply(Vec2{xs[column], ys[row]}), color, {us[column], vs[row]}};
    }
    std::array<int, 54> indices;
    std::size_t next = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // The lower left vertex of the cell; the next row starts four further on. Cell 0 gives
            // triangles 0, 1, 5 and 0, 5, 4, and nine cells of six indices fill the 54.
            const int corner = row * 4 + column;
            for (const int index : {corner, corner + 1, corner + 5, corner, corner + 5, corner + 4})
                indices[next++] = index;
        }
    }
    canvas.drawTriangles(&texture, vertices, indices);
}

}  // namespace engine
