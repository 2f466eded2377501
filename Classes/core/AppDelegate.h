#pragma once

#include "core/Zavolo.h"
#include "engine/Application.h"
#include "engine/math/Geometry.h"

namespace zavolo {

// The program's start: it sets up the canvas, the window and the search paths, and shows the first scene.
// The engine owns it from createApplication() to the end of the run; every call comes on the GL thread.
class AppDelegate : public Application {
public:
    static constexpr Size kDesignSize{750, 1334};

    GlContextAttributes glContextAttributes() const override;
    bool didLaunch() override;
};

}  // namespace zavolo
