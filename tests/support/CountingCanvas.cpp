/*
 * Records each triangle batch's texture, first vertex colour and bounding box, and lets drawTree()
 * walk a node tree from a clean list.
 */
#include "tests/support/CountingCanvas.h"

namespace zavolo {

void CountingCanvas::drawTriangles(const engine::Texture* texture, std::span<const engine::Vertex> vertices,
                                   std::span<const int> /*indices*/, engine::Blend /*blend*/) {
    Draw draw{.texture = texture, .color = vertices.empty() ? engine::Color{} : vertices.front().color};
    if (!vertices.empty()) {
        // Grows from a rect of no size at the first vertex; no vertices leave the box default.
        draw.box = {vertices.front().position, {}};
        for (const engine::Vertex& vertex : vertices)
            draw.box = draw.box.united({vertex.position, {}});
    }
    draws.push_back(draw);
}

void CountingCanvas::drawTree(engine::Node& root) {
    draws.clear();
    root.visit(*this, {}, engine::colors::kWhite);
}

}  // namespace zavolo
