#pragma once

#include <functional>

#include "engine/math/Geometry.h"

namespace engine {

class Canvas;
class Scene;

// Draws the two scenes of a transition for one frame, each in a pose of the moment, through clips and layers of
// the canvas. A pose lasts for the one drawing: the scene's own place and looks are as before afterwards.
// Rectangles are in canvas points. GL thread only.
class TransitionPainter {
public:
    struct Pose {
        Vec2 offset;       // Added to the scene's position.
        float scaleX = 1;  // Multiply the scene's scale, about the pivot.
        float scaleY = 1;
        float rotation = 0;      // Degrees added, clockwise, about the pivot.
        float rotationY = 0;     // Degrees of turn about the vertical axis through the pivot.
        Vec2 pivot{0.5F, 0.5F};  // As a fraction of the canvas.
        float opacity = 1;       // From 0 to 1.
        float brightness = 1;    // From 0 (black) to 1.
        Transform around;        // A map of the canvas applied last, as for folding a strip.
    };

    TransitionPainter(Canvas& canvas, const Transform& toWorld, Color paint, Size size, Scene* outgoing,
                      Scene* incoming);

    Size size() const { return m_size; }
    Scene* outgoing() const { return m_outgoing; }
    Scene* incoming() const { return m_incoming; }

    // Nothing happens for a null scene.
    void drawScene(Scene* scene);
    void drawScene(Scene* scene, const Pose& pose);
    void fill(const Rect& area, Color color);
    void fill(Color color) { fill({{0, 0}, m_size}, color); }
    // Draws only inside `area` while `draw` runs.
    void withClip(const Rect& area, const std::function<void()>& draw);
    // Draws into a layer that is laid over the rest at `opacity`, so that overlapping parts do not show through
    // one another.
    void withLayer(float opacity, const std::function<void()>& draw);

private:
    Canvas& m_canvas;
    Transform m_toWorld;
    Color m_paint;
    Size m_size;
    Scene* m_outgoing;
    Scene* m_incoming;
};

}  // namespace engine
