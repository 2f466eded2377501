#include "engine/scene/ProgressRing.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/Canvas.h"

namespace engine {
namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;

// Where a hand from the centre of a `size` box, `angle` radians clockwise from straight up, meets the box's edge.
Vec2 edgePoint(Size size, float angle) {
    const Vec2 centre{size.width / 2, size.height / 2};
    const Vec2 direction{std::sin(angle), std::cos(angle)};
    const float reachX = std::abs(direction.x) > 1e-6F ? centre.x / std::abs(direction.x) : INFINITY;
    const float reachY = std::abs(direction.y) > 1e-6F ? centre.y / std::abs(direction.y) : INFINITY;
    return centre + direction * std::min(reachX, reachY);
}

}  // namespace

ProgressRing::ProgressRing() {
    setAnchor({0.5F, 0.5F});
}

ProgressRing::ProgressRing(std::string_view path) : ProgressRing() {
    setTexture(textures().get(path));
}

ProgressRing::ProgressRing(Texture* texture) : ProgressRing() {
    setTexture(texture);
}

void ProgressRing::setTexture(Texture* texture) {
    m_texture = texture;
    if (texture)
        setContentSize(texture->size());
}

void ProgressRing::setPercentage(float percentage) {
    m_percentage = std::clamp(percentage, 0.0F, 100.0F);
}

void ProgressRing::draw(Canvas& canvas, const Transform& toWorld, Paint paint) {
    const Size size = contentSize();
    if (!m_texture || size.empty() || m_percentage <= 0 || paint.a == 0)
        return;
    const float sweep = kTurn * m_percentage / 100;
    // The hand passes the corners on its way; each is a point of the fan.
    const float toCorner = std::atan2(size.width, size.height);
    std::vector<float> angles = {0};
    for (const float corner : {toCorner, kTurn / 2 - toCorner, kTurn / 2 + toCorner, kTurn - toCorner}) {
        if (corner < sweep)
            angles.push_back(corner);
    }
    angles.push_back(sweep);

    const auto vertexAt = [&](Vec2 local) {
        if (m_reversed)
            local.x = size.width - local.x;
        return Vertex{toWorld.apply(local), paint, {local.x / size.width, 1 - local.y / size.height}};
    };
    std::vector<Vertex> vertices = {vertexAt({size.width / 2, size.height / 2})};
    std::vector<int> indices;
    for (const float angle : angles)
        vertices.push_back(vertexAt(edgePoint(size, angle)));
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    canvas.drawTriangles(m_texture.get(), vertices, indices);
}

}  // namespace engine
