#include "core/view/RowTouchLayer.h"

#include "engine/action/Action.h"
#include "engine/ui/Layout.h"

namespace zavolo {

Layout* RowTouchLayer::add(Layout& row, Node& highlight, std::function<void()> onClick) {
    highlight.setVisible(true);
    highlight.setOpacity(0);
    auto* layer = make<Layout>();
    layer->setName("ly_touch_row");
    layer->setAnchor({0, 0});
    layer->setPosition(0, 0);
    layer->setContentSize(row.contentSize());
    layer->setTouchEnabled(true);
    RefPtr<Node> lit(&highlight);
    layer->onTouch([lit](TouchPhase phase) {
        if (phase == TouchPhase::Began) {
            lit->stopAllActions();
            lit->runAction(actions::fadeTo(kPressSeconds, 255));
        } else if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
            lit->stopAllActions();
            lit->runAction(actions::fadeTo(kReleaseSeconds, 0));
        }
    });
    layer->onClick(std::move(onClick));
    row.addChild(layer);
    return layer;
}

}  // namespace zavolo
