#include "engine/ui/Picture.h"

#include <array>

#include "engine/render/Canvas.h"
#include "engine/render/Texture.h"

namespace engine {

void Picture::setPath(std::string_view path) {
    if (path == m_path && (m_texture || path.empty()))
        return;
    m_path = path;
    m_texture = path.empty() ? nullptr : textures().get(path);
}

Size Picture::size() const {
    return m_texture ? m_texture->size() : Size{};
}

Rect Picture::fitted(const Rect& box) const {
    const Size own = size();
    if (own.empty())
        return box;
    const Size shown = own * std::min({1.0F, box.size.width / own.width, box.size.height / own.height});
    return {{box.centre().x - shown.width / 2, box.centre().y - shown.height / 2}, shown};
}

void Picture::draw(Canvas& canvas, const Transform& toWorld, const Rect& local, Color color) const {
    if (!m_texture || local.size.empty())
        return;
    if (m_nineSliced)
        drawNineSlice(canvas, toWorld, local, color);
    else
        canvas.drawQuad(m_texture.get(), toWorld, local, {{0, 0}, {1, 1}}, color);
}

// One draw of a four-by-four grid of corners: the outer columns and rows keep the picture's size, shrunk evenly
// when the rectangle is smaller than they are.
void Picture::drawNineSlice(Canvas& canvas, const Transform& toWorld, const Rect& local, Color color) const {
    const Size picture = size();
    CapInsets insets = m_insets;
    if (insets == CapInsets{})
        insets = {picture.width / 3, picture.width / 3, picture.height / 3, picture.height / 3};
    const float shrinkX = std::min(1.0F, local.size.width / std::max(1.0F, insets.left + insets.right));
    const float shrinkY = std::min(1.0F, local.size.height / std::max(1.0F, insets.top + insets.bottom));

    const std::array<float, 4> xs = {local.minX(), local.minX() + insets.left * shrinkX,
                                     local.maxX() - insets.right * shrinkX, local.maxX()};
    const std::array<float, 4> ys = {local.minY(), local.minY() + insets.bottom * shrinkY,
                                     local.maxY() - insets.top * shrinkY, local.maxY()};
    const std::array<float, 4> us = {0, insets.left / picture.width, 1 - insets.right / picture.width, 1};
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
            const int corner = row * 4 + column;
            for (const int index : {corner, corner + 1, corner + 5, corner, corner + 5, corner + 4})
                indices[next++] = index;
        }
    }
    canvas.drawTriangles(m_texture.get(), vertices, indices);
}

}  // namespace engine
