#pragma once

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Scene.h"

namespace engine {

class Canvas;

// The stack of scenes and the canvas they are drawn on. Changes to the stack take effect at the start of the next
// frame, in the order asked for; scenes passed over on the way are never entered. Touches are off while a
// transition plays. GL thread only.
class Director {
public:
    Director();
    ~Director();

    // The canvas is `design` points; the window shows all of it, as large as fits, with bars where the shapes differ.
    void setDesignResolution(Size design);
    Size designSize() const { return m_designSize; }
    // The part of the canvas that the window shows, in design points.
    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    // Where the window's pixels fall on the canvas; the window calls it when its size changes.
    void setWindowSize(int width, int height);
    Vec2 windowToDesign(Vec2 pixel) const;
    Vec2 designToWindow(Vec2 point) const;
    int windowWidth() const { return m_windowWidth; }
    int windowHeight() const { return m_windowHeight; }

    float frameInterval() const { return m_frameInterval; }
    void setFrameInterval(float seconds) { m_frameInterval = seconds; }

    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    void replaceScene(Scene* scene);
    void popScene();
    // Pops the running scene and lets `substitute` put another scene, such as a transition to it, in place of the
    // one revealed; the revealed one is handed in.
    void popScene(std::function<Scene*(Scene* revealed)> substitute);
    // Pops until `level` scenes are left; 1 leaves the first.
    void popToSceneStackLevel(int level);
    void popToRootScene() { popToSceneStackLevel(1); }

    // The scene shown now: a transition while one plays. Null before the first.
    Scene* runningScene() const { return m_running.get(); }
    // The scenes on the stack, counting the one that a pending change will show.
    int sceneCount() const;
    bool isInTransition() const;

    // The engine's frame: the pending change, then the scheduler, actions, and the pool.
    void step(float elapsed);
    void draw(Canvas& canvas);
    // Ends every scene, as when the engine stops.
    void end();

    // Called by a transition when it has finished.
    void finishTransition(Scene* transition, Scene* incoming);

private:
    struct Change;
    void applyChanges();
    void show(Scene* scene);

    Size m_designSize{750, 1334};
    int m_windowWidth = 450;
    int m_windowHeight = 800;
    float m_frameInterval = 1.0F / 60;

    std::vector<RefPtr<Scene>> m_stack;
    RefPtr<Scene> m_running;
    std::vector<std::function<void()>> m_pending;
};

Director& director();

}  // namespace engine
