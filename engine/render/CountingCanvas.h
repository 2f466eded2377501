#pragma once

#include "engine/render/Canvas.h"

namespace engine {

// A canvas that draws nothing and counts what it is asked to draw: for benchmarks, and for headless frames with no
// renderer at hand. GL thread only.
class CountingCanvas final : public Canvas {
public:
    void beginFrame() {
        m_draws = 0;
        m_triangles = 0;
    }

    void drawTriangles(const Texture* /*texture*/, std::span<const Vertex> /*vertices*/, std::span<const int> indices,
                       Blend /*blend*/) override {
        ++m_draws;
        m_triangles += static_cast<int>(indices.size() / 3);
    }
    void pushClip(const Rect& /*world*/) override { ++m_depth; }
    void popClip() override { --m_depth; }
    void beginLayer() override { ++m_depth; }
    void endLayer(Color /*paint*/, Blend /*blend*/) override { --m_depth; }

    int drawCount() const override { return m_draws; }
    int triangleCount() const { return m_triangles; }
    // Clips and layers still open; 0 between frames when every push had its pop.
    int openDepth() const { return m_depth; }

private:
    int m_draws = 0;
    int m_triangles = 0;
    int m_depth = 0;
};

}  // namespace engine
