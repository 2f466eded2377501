/*
 * Records drawing calls instead of rasterising them, and answers questions about the picture by
 * geometry. Each draw copies its vertices and indices together with the innermost clip, which
 * pushClip has already narrowed by those around it. endLayer tints the draws recorded since the
 * matching beginLayer, so colours read before then lack that layer's paint.
 */
#include "tests/support/RecordingCanvas.h"

#include <algorithm>
#include <cmath>

namespace zavolo {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;

// Rectangles that do not overlap get a size clamped to zero, not a negative one: spans 0..10 and
// 20..30 give left 20, right 10 and width 0.
Rect intersection(const Rect& a, const Rect& b) {
    const float left = std::max(a.minX(), b.minX());
    const float bottom = std::max(a.minY(), b.minY());
    const float right = std::min(a.maxX(), b.maxX());
    const float top = std::min(a.maxY(), b.maxY());
    return {{left, bottom}, {std::max(right - left, 0.0F), std::max(top - bottom, 0.0F)}};
}

float cross(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// A point is inside when the three cross products share a sign, so either winding works and edges
// count. Flat triangles are refused first: one collapsed to a single point gives three zeros and
// would accept every point.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    constexpr float kFlat = 1e-3F;
    if (std::abs(cross(a, b, c)) < kFlat)
        return false;
    const float ab = cross(a, b, p);
    const float bc = cross(b, c, p);
    const float ca = cross(c, a, p);
    return (ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0);
}

}  // namespace

Rect RecordingCanvas::Draw::box() const {
    if (vertices.empty())
        return {};
    Rect box{vertices.front().position, {}};
    for (const engine::Vertex& vertex : vertices)
        box = box.united({vertex.position, {}});
    return box;
}

bool RecordingCanvas::Draw::covers(Vec2 point) const {
    // No clip lets every point through, whereas an empty clip hides the whole draw.
    if (clip && (clip->size.empty() || !clip->contains(point)))
        return false;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const auto at = [&](std::size_t k) { return vertices[static_cast<std::size_t>(indices[i + k])].position; };
        if (inTriangle(point, at(0), at(1), at(2)))
            return true;
    }
    return false;
}

void RecordingCanvas::drawTriangles(const engine::Texture* texture, std::span<const engine::Vertex> vertices,
                                    std::span<const int> indices, engine::Blend /*blend*/) {
    Draw draw{texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}, std::nullopt};
    if (!m_clips.empty())
        draw.clip = m_clips.back();
    m_draws.push_back(std::move(draw));
}

void RecordingCanvas::pushClip(const Rect& world) {
    m_clips.push_back(m_clips.empty() ? world : intersection(m_clips.back(), world));
    ++m_clipsPushed;
}

void RecordingCanvas::popClip() {
    m_clips.pop_back();
}

void RecordingCanvas::beginLayer() {
    m_layerStarts.push_back(m_draws.size());
}

void RecordingCanvas::endLayer(Color paint, engine::Blend /*blend*/) {
    // Draws of a nested layer also lie past the outer layer's start, so they take the inner paint
    // first and the outer paint when that layer ends.
    for (std::size_t i = m_layerStarts.back(); i < m_draws.size(); ++i) {
        for (engine::Vertex& vertex : m_draws[i].vertices)
            vertex.color = vertex.color * paint;
    }
    m_layerStarts.pop_back();
    ++m_layersEnded;
}

Color RecordingCanvas::colorAt(Vec2 point) const {
    float seen[3] = {0, 0, 0};
    for (const Draw& draw : m_draws) {
        if (!draw.covers(point))
            continue;
        const Color color = draw.color();
        const float alpha = static_cast<float>(color.a) / 255;
        const std::uint8_t channels[3] = {color.r, color.g, color.b};
        // A red of 200 at alpha 51 over black gives 200 * 0.2 = 40; an opaque draw replaces what
        // was there.
        for (int i = 0; i < 3; ++i)
            seen[i] = seen[i] * (1 - alpha) + static_cast<float>(channels[i]) * alpha;
    }
    const auto channel = [](float value) { return static_cast<std::uint8_t>(std::lround(value)); };
    return {channel(seen[0]), channel(seen[1]), channel(seen[2]), 255};
}

void RecordingCanvas::clear() {
    m_draws.clear();
    m_clips.clear();
    m_layerStarts.clear();
    m_clipsPushed = 0;
    m_layersEnded = 0;
}

}  // namespace zavolo
