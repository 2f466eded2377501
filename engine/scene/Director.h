#pragma once

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Scene.h"

namespace engine {

class Canvas;

// The stack of scenes, which it keeps, and the canvas they are drawn on. Changes to the stack take effect at the
// start of the next frame, in the order asked for; scenes passed over on the way are never entered, and a change
// that comes during a transition first brings it to its end. A covered scene exits, so that its timers and actions
// wait; a scene popped or replaced loses them as well. Touches are off while a transition plays. GL thread only.
class Director {
public:
    Director();
    ~Director();

    // The canvas is `design` points; the window shows all of it, as large as fits, with bars where the shapes differ.
    void setDesignResolution(Size design);
    Size designSize() const { return m_designSize; }
    // The part of the canvas that the window shows, in design points: all of it.
    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    // Where the window's pixels fall on the canvas; the window calls it when its size changes.
    void setWindowSize(int width, int height);
    // Window pixels count from the top left corner, y down, as the window reports them; design points have y up.
    Vec2 windowToDesign(Vec2 pixel) const;
    Vec2 designToWindow(Vec2 point) const;
    int windowWidth() const { return m_windowWidth; }
    int windowHeight() const { return m_windowHeight; }
    // How many window pixels one design point takes.
    float pixelsPerPoint() const;
    // The pixels that show the canvas, from the window's lower left corner; the bars lie outside.
    Rect viewport() const;

    float frameInterval() const { return m_frameInterval; }
    void setFrameInterval(float seconds) { m_frameInterval = seconds; }

    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    void replaceScene(Scene* scene);
    void popScene();
    // Pops the running scene and lets `substitute` put another scene, such as a transition to it, in place of the
    // one revealed; the revealed one is handed in.
    void popScene(const std::function<Scene*(Scene* revealed)>& substitute);
    // Pops until `level` scenes are left; 1 leaves the first.
    void popToSceneStackLevel(int level);
    void popToRootScene() { popToSceneStackLevel(1); }

    // The scene shown now: a transition while one plays. Null before the first.
    Scene* runningScene() const { return m_running.get(); }
    // The scenes on the stack, counting the one that a pending change will show.
    int sceneCount() const;
    bool isInTransition() const;

    // The engine's frame before its drawing: the pending change, then the scheduler and actions.
    void step(float elapsed);
    void draw(Canvas& canvas);
    // Ends every scene, as when the engine stops.
    void end();

    // Called by a transition when it has finished.
    void finishTransition(Scene* transition, Scene* incoming);

private:
    void applyChanges();
    void show(Scene* next);
    void remove(RefPtr<Scene> scene);
    // Whether a scene stays: on the stack, shown, or about to come in through a transition that is.
    bool isKept(const Scene* scene) const;
    // Exits a scene that has gone, if it is still on stage, and ends its actions and timers.
    void retire(Scene* scene);
    void retireRemoved();

    Size m_designSize{750, 1334};
    int m_windowWidth = 450;
    int m_windowHeight = 800;
    float m_frameInterval = 1.0F / 60;

    // What the stack will be once the pending change is shown.
    std::vector<RefPtr<Scene>> m_stack;
    RefPtr<Scene> m_running;
    // Scenes taken off the stack since the last frame.
    std::vector<RefPtr<Scene>> m_removed;
    bool m_changed = false;
};

Director& director();

}  // namespace engine
