#pragma once

#include <functional>

#include "core/Zavolo.h"
#include "engine/scene/Scene.h"

namespace zavolo {

// A layer that keeps every touch from what lies beneath it, over a backdrop that is clear until it is given a
// colour. GL thread only.
class BarrierLayer : public Layer {
public:
    static constexpr int kBackdropTag = 0;

    BarrierLayer() = default;
    ~BarrierLayer() override;

    bool init() override;
    // Gives the backdrop the colour's red, green and blue; its alpha stays.
    void setBarrierColor(Color color);
};

// Covers the visible screen beneath the owner's other children with a shade of the colour, and keeps touches from
// whatever lies under the owner for as long as `blocks` answers true (always, when it is empty). Returns the shade.
ColorLayer* shieldTouches(Node& owner, Color shade, int shadeTag = Node::kNoTag, std::function<bool()> blocks = {});

}  // namespace zavolo
