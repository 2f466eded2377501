#pragma once

#include <memory>

#include "core/Zavolo.h"
#include "engine/Application.h"
#include "engine/math/Geometry.h"

namespace zavolo {

class Tour;

// The program's start and its lifecycle. The launch sets up the window and the canvas, the search paths, the run loop,
// the language and the device bridge, opens the first view through the view factory and starts the tour that the
// settings may ask for; going to the background pauses the music and stops voice recording and playback, and coming
// back resumes the music alone. The engine owns it from createApplication() to the end of the run; every call comes on
// the GL thread.
class AppDelegate : public Application {
public:
    static constexpr Size kDesignSize{750, 1334};
    static constexpr float kFrameInterval = 1.0F / 60;
    static constexpr const char* kFirstView = "LoginView";
    static constexpr float kFirstViewSeconds = 0.35F;

    AppDelegate();
    ~AppDelegate() override;

    GlContextAttributes glContextAttributes() const override;
    bool didLaunch() override;
    void didEnterBackground() override;
    void willEnterForeground() override;

private:
    // The road played by itself, when the settings ask for it.
    std::unique_ptr<Tour> m_tour;
};

}  // namespace zavolo
