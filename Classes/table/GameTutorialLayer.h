#pragma once

#include "core/Zavolo.h"
#include "engine/scene/Scene.h"

namespace zavolo {

// A layer kept for a guide over the table. It has no widgets and no behaviour of its own, and nothing makes one yet.
class GameTutorialLayer : public Layer {
public:
    GameTutorialLayer();
    ~GameTutorialLayer() override;
};

}  // namespace zavolo
