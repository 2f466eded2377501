#include "core/view/BarrierLayer.h"

#include "engine/input/Touch.h"

namespace zavolo {

BarrierLayer::~BarrierLayer() = default;

bool BarrierLayer::init() {
    if (!Layer::init())
        return false;
    addChild(make<ColorLayer>(Color{25, 25, 25, 0}), 0, kBackdropTag);

    auto listener = makeRef<TouchListener>();
    listener->onBegan = [](const Touch&) { return true; };
    listener->swallows = true;
    addTouchListener(listener.get());
    return true;
}

void BarrierLayer::setBarrierColor(Color color) {
    if (auto* backdrop = dynamic_cast<ColorLayer*>(childByTag(kBackdropTag)))
        backdrop->setColor({color.r, color.g, color.b, backdrop->color().a});
}

}  // namespace zavolo
