/*
 * Draws a scene by posing the node itself, visiting it and putting its own values back before
 * returning. The paint and world transform given at construction go into both scenes and fills, so
 * whatever tints or moves the transition does the same to its parts. Clips and layers bracket a
 * callback, whose drawing goes to the same canvas.
 */
#include "engine/scene/TransitionPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Canvas.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Clamping first keeps the cast from wrapping; 0.5 gives 127.5, which rounds to 128.
std::uint8_t channel(float fraction) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(fraction, 0.0F, 1.0F) * 255));
}

// Puts a pose on a scene for as long as it lives.
class PoseOn {
public:
    PoseOn(Scene& scene, const TransitionPainter::Pose& pose)
        : m_scene(scene),
          m_position(scene.position()),
          m_anchor(scene.anchor()),
          m_scaleX(scene.scaleX()),
          m_scaleY(scene.scaleY()),
          m_rotation(scene.rotation()),
          m_rotationY(scene.rotationY()) {
        scene.setPosition(m_position + pose.offset);
        // Replaces the anchor instead of adding to it; scenes ignore theirs for placement, so this
        // moves only the centre of turning and scaling.
        scene.setAnchor(pose.pivot);
        scene.setScale(m_scaleX * pose.scaleX, m_scaleY * pose.scaleY);
        scene.setRotation(m_rotation + pose.rotation);
        scene.setRotationY(m_rotationY + pose.rotationY);
    }
    // Writes back saved values, since dividing the pose out again would fail for a scale of 0.
    ~PoseOn() {
        m_scene.setPosition(m_position);
        m_scene.setAnchor(m_anchor);
        m_scene.setScale(m_scaleX, m_scaleY);
        m_scene.setRotation(m_rotation);
        m_scene.setRotationY(m_rotationY);
    }
    PoseOn(const PoseOn&) = delete;
    PoseOn& operator=(const PoseOn&) = delete;

private:
    Scene& m_scene;
    Vec2 m_position;
    Vec2 m_anchor;
    float m_scaleX;
    float m_scaleY;
    float m_rotation;
    float m_rotationY;
};

}  // namespace

TransitionPainter::TransitionPainter(Canvas& canvas, const Transform& toWorld, Color paint, Size size, Scene* outgoing,
                                     Scene* incoming)
    : m_canvas(canvas), m_toWorld(toWorld), m_paint(paint), m_size(size), m_outgoing(outgoing), m_incoming(incoming) {}

void TransitionPainter::drawScene(Scene* scene) {
    drawScene(scene, Pose{});
}

void TransitionPainter::drawScene(Scene* scene, const Pose& pose) {
    if (!scene || pose.opacity <= 0)
        return;
    const std::uint8_t light = channel(pose.brightness);
    const Color paint = m_paint * Color{light, light, light, channel(pose.opacity)};
    // Needs a name: a temporary would restore the scene before visit() runs.
    const PoseOn posed(*scene, pose);
    scene->visit(m_canvas, m_toWorld * pose.around, paint);
}

void TransitionPainter::fill(const Rect& area, Color color) {
    m_canvas.fillRect(m_toWorld, area, color * m_paint);
}

// An empty area skips `draw` altogether.
void TransitionPainter::withClip(const Rect& area, const std::function<void()>& draw) {
    if (area.size.empty())
        return;
    m_canvas.pushClip(m_toWorld.apply(area));
    draw();
    m_canvas.popClip();
}

// The layer is laid down in white because drawScene() and fill() have already applied m_paint,
// which would otherwise count twice.
void TransitionPainter::withLayer(float opacity, const std::function<void()>& draw) {
    m_canvas.beginLayer();
    draw();
    m_canvas.endLayer({255, 255, 255, channel(opacity)});
}

}  // namespace engine
