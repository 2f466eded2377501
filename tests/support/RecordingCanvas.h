#pragma once

#include <optional>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"

namespace zavolo {

// A canvas that keeps every draw with the clip in force, for tests that check what a person would see. A layer's
// paint is applied to the draws made inside it when it ends. It claims `pixelScale` window pixels to a point, as a
// window of that scale would.
class RecordingCanvas : public engine::Canvas {
public:
    struct Draw {
        const engine::Texture* texture = nullptr;
        std::vector<engine::Vertex> vertices;
        std::vector<int> indices;
        std::optional<engine::Rect> clip;

        engine::Color color() const { return vertices.front().color; }
        // The world rectangle that the draw's vertices span.
        engine::Rect box() const;
        // Whether the draw paints `point`: inside one of its triangles and inside its clip.
        bool covers(engine::Vec2 point) const;
    };

    explicit RecordingCanvas(float pixelScale = 1) : m_pixelScale(pixelScale) {}

    void drawTriangles(const engine::Texture* texture, std::span<const engine::Vertex> vertices,
                       std::span<const int> indices, engine::Blend blend) override;
    void pushClip(const engine::Rect& world) override;
    void popClip() override;
    void beginLayer() override;
    void endLayer(engine::Color paint, engine::Blend blend) override;
    int drawCount() const override { return static_cast<int>(m_draws.size()); }
    float pixelScale() const override { return m_pixelScale; }

    // Draws `root` and its children as the frame would, from the world's origin, after the draws already kept.
    void drawTree(engine::Node& root) { root.visit(*this, {}, engine::colors::kWhite); }

    const std::vector<Draw>& draws() const { return m_draws; }
    int clipsPushed() const { return m_clipsPushed; }
    int layersEnded() const { return m_layersEnded; }
    // Whether every clip pushed was popped and every layer ended.
    bool isBalanced() const { return m_clips.empty() && m_layerStarts.empty(); }
    // The colour seen at `point`: every draw that covers it, blended in order over black.
    engine::Color colorAt(engine::Vec2 point) const;
    void clear();

private:
    float m_pixelScale;
    std::vector<Draw> m_draws;
    std::vector<engine::Rect> m_clips;
    std::vector<std::size_t> m_layerStarts;
    int m_clipsPushed = 0;
    int m_layersEnded = 0;
};

}  // namespace zavolo
