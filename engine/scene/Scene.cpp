#include "engine/scene/Scene.h"

#include "engine/render/Canvas.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

constexpr Vec2 kCentre{0.5F, 0.5F};

// Layers and scenes keep their lower left corner at their position and turn and scale about their centre.
void becomeFullCanvas(Node& node, Size size) {
    node.setIgnoresAnchor(true);
    node.setAnchor(kCentre);
    node.setContentSize(size.empty() ? director().designSize() : size);
}

}  // namespace

Scene::Scene() {
    becomeFullCanvas(*this, {});
}

Layer::Layer() {
    becomeFullCanvas(*this, {});
}

ColorLayer::ColorLayer(Color color, Size size) : m_color(color) {
    if (!size.empty())
        setContentSize(size);
}

void ColorLayer::draw(Canvas& canvas, const Transform& toWorld, Paint paint) {
    canvas.fillRect(toWorld, {{0, 0}, contentSize()}, m_color * paint);
}

}  // namespace engine
