#pragma once

#include <vector>

#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"

namespace zavolo {

// A canvas that draws nothing and remembers each draw it was asked for, with the world rectangle it covered, so
// that a test can count what a tree draws and see where it fell.
class CountingCanvas : public engine::Canvas {
public:
    struct Draw {
        const engine::Texture* texture = nullptr;
        engine::Rect box;
        engine::Color color;
    };

    void drawTriangles(const engine::Texture* texture, std::span<const engine::Vertex> vertices,
                       std::span<const int> indices, engine::Blend blend) override;
    void pushClip(const engine::Rect& world) override { m_clips.push_back(world); }
    void popClip() override { m_clips.pop_back(); }
    void beginLayer() override { ++m_layers; }
    void endLayer(engine::Color /*paint*/, engine::Blend /*blend*/) override { --m_layers; }
    int drawCount() const override { return static_cast<int>(draws.size()); }

    // Visits `root` as the frame would, after forgetting the draws before.
    void drawTree(engine::Node& root);
    // Whether every clip pushed was popped and every layer ended.
    bool isBalanced() const { return m_clips.empty() && m_layers == 0; }

    std::vector<Draw> draws;

private:
    std::vector<engine::Rect> m_clips;
    int m_layers = 0;
};

}  // namespace zavolo
