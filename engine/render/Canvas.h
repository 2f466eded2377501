#pragma once

#include <span>

#include "engine/math/Geometry.h"

namespace engine {

class Texture;

struct Vertex {
    Vec2 position;  // In design points.
    Color color;
    Vec2 uv;  // 0 to 1 across the texture, from its top left.
};

enum class Blend {
    Normal,    // Source over.
    Additive,  // Glows.
    Mask,      // Keeps what is below only where the source is opaque; used by clippers inside a layer.
    Cut,       // Keeps what is below only where the source is clear; the inverted mask.
};

// What nodes draw on during one frame. Coordinates are design points with y up; the canvas maps them to the window.
// GL thread only.
class Canvas {
public:
    virtual ~Canvas() = default;

    // A texture of null draws plain colour.
    virtual void drawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                               Blend blend = Blend::Normal) = 0;

    // Draws only inside `world` (and inside the clip already in force) until the matching popClip().
    virtual void pushClip(const Rect& world) = 0;
    virtual void popClip() = 0;

    // Draws into a fresh transparent layer until endLayer(), which lays the layer over what was there, multiplied by
    // `paint`, with `blend`: with Mask or Cut the layer is a stencil for what is below. Layers nest.
    virtual void beginLayer() = 0;
    virtual void endLayer(Color paint, Blend blend = Blend::Normal) = 0;

    // How many draws were issued since the frame began.
    virtual int drawCount() const = 0;

    // How many window pixels a design point covers, so that texts can be rendered sharp.
    virtual float pixelScale() const { return 1; }

    // A rectangle of `local` coordinates, mapped by `toWorld`, showing the part `uv` of the texture.
    void drawQuad(const Texture* texture, const Transform& toWorld, const Rect& local, const Rect& uv, Color color,
                  Blend blend = Blend::Normal);
    void fillRect(const Transform& toWorld, const Rect& local, Color color) {
        drawQuad(nullptr, toWorld, local, {{0, 0}, {1, 1}}, color);
    }
};

}  // namespace engine
