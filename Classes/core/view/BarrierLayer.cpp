/*
 * Builds a full-screen touch shield from a colour backdrop, sized and placed to the visible area,
 * and a swallowing touch listener, both attached to one owner node. BarrierLayer shields itself
 * this way, and GuideBox and Loading call the same function with their own shades.
 */
#include "core/view/BarrierLayer.h"

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

namespace zavolo {

BarrierLayer::~BarrierLayer() = default;

bool BarrierLayer::init() {
    if (!Layer::init())
        return false;
    shieldTouches(*this, Color{25, 25, 25, 0}, kBackdropTag);
    return true;
}

void BarrierLayer::setBarrierColor(Color color) {
    if (auto* backdrop = dynamic_cast<ColorLayer*>(childByTag(kBackdropTag)))
        backdrop->setColor({color.r, color.g, color.b, backdrop->color().a});
}

ColorLayer* shieldTouches(Node& owner, Color shade, int shadeTag, std::function<bool()> blocks) {
    auto* backdrop = make<ColorLayer>(shade, director().visibleSize());
    backdrop->setPosition(director().visibleOrigin());
    owner.addChild(backdrop, 0, shadeTag);

    auto listener = makeRef<TouchListener>();
    // The predicate is asked as a touch begins, so a changed answer counts from the next touch on,
    // not for one already under way.
    listener->onBegan = [blocks = std::move(blocks)](const Touch&) { return !blocks || blocks(); };
    listener->swallows = true;
    owner.addTouchListener(listener.get());
    return backdrop;
}

}  // namespace zavolo
