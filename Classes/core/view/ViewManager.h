#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/Zavolo.h"
#include "core/view/IViewFactory.h"
#include "core/view/ViewBase.h"

namespace engine {
class Scene;
}

namespace zavolo {

// The stack of open views, and the one place that opens and closes them. A view is asked for by name; the manager
// gets it from its factory, keeps it on its stack and shows it alone in a scene of its own on the engine's scene
// stack, with a transition chosen by a code: view i of the stack is the only child of scene i. Whatever a caller
// hands a view goes into the view's user-data slot, and the manager keeps it until it hands over the next one, so a
// freshly made bag may be passed. The manager owns the factory. GL thread only.
class ViewManager : public Singleton<ViewManager> {
public:
    enum GotoType : int {
        TreeLevel = 0,  // Back to the view if it is open, else a new one on top.
        ToRoot = 1,     // The new view becomes the only one.
        Replace = 2,    // The new view takes the place of the top one.
    };

    // The codes of the transition effects. Codes outside 0 to 30 are refused.
    enum Transitions : int {
        Default = 0,  // MoveInFromRight going forward, SlideInFromLeft going back.
        Random = 1,   // One of the effects 3 to 30.
        Cycle = 2,    // The effect after the last one drawn or cycled.
        JumpZoom = 3,
        PageTurnBack = 4,
        MoveInFromLeft = 5,
        MoveInFromRight = 6,
        MoveInFromTop = 7,
        MoveInFromBottom = 8,
        SlideInFromLeft = 9,
        SlideInFromRight = 10,
        SlideInFromTop = 11,
        SlideInFromBottom = 12,
        ShrinkGrow = 13,
        FlipX = 14,
        FlipY = 15,
        FlipAngular = 16,
        ZoomFlipX = 17,
        ZoomFlipY = 18,
        FadeTopRight = 19,
        FadeBottomLeft = 20,
        FadeUp = 21,
        FadeDown = 22,
        SplitColumns = 23,
        SplitRows = 24,
        ZoomFlipAngular = 25,
        Fade = 26,
        CrossFade = 27,
        TurnOffTiles = 28,
        // 29 plays the same effect as JumpZoom.
        RotoZoom = 30,
    };

    ViewManager();
    ~ViewManager();

    // Takes the factory over; called once at launch.
    void SetViewFactory(IViewFactory* factory);

    void GotoView(std::string name, GotoType type, Ref* data, Transitions transition, float duration);
    void GotoView(std::string name, GotoType type, Transitions transition, float duration);
    void GotoView(std::string name, Ref* data, Transitions transition, float duration);
    void GotoView(std::string name, Transitions transition, float duration);

    // Closes the top view and hands `data` to the one revealed; without data its slot becomes empty. The last view
    // stays open.
    void Back(Ref* data, Transitions transition, float duration);
    void Back(Transitions transition, float duration);
    // Goes back one view, or two when the one under the top is named `name`.
    void BackAndCheckSkip(const std::string& name, Transitions transition, float duration);

    // The top view; null while nothing is open.
    ViewBase* GetCurrentView() const;
    // The lowest open view of that name, or null.
    ViewBase* GetView(const std::string& name) const;
    bool IsCurrentView(const std::string& name) const;
    // The names of the open views, bottom first.
    std::vector<std::string> GetViewNames() const;

private:
    static constexpr Transitions kDefaultGoto = MoveInFromRight;
    static constexpr Transitions kDefaultBack = SlideInFromLeft;

    void gotoViewWithTreeLever(std::string name, Ref* data, Transitions transition, float duration);
    void gotoViewToRoot(const std::string& name, Ref* data, Transitions transition, float duration);
    void gotoViewWithReplace(const std::string& name, Ref* data, Transitions transition, float duration);
    // The checks and the set-up that ToRoot and Replace share: the new, named view with its data, or null.
    ViewBase* makeSoleView(const std::string& name, Ref* data);

    void runWithLayer(ViewBase* view);
    void runWithScene(Scene* scene);
    void pushLayer(ViewBase* view, Transitions transition, float duration);
    void pushScene(Scene* scene, Transitions transition, float duration);
    void replaceLayer(ViewBase* view, Transitions transition, float duration);
    void replaceScene(Scene* scene, Transitions transition, float duration);
    void popWithTransition(Transitions transition, float duration);
    void pop();
    Scene* getCurrentScene() const;

    // `scene`, or a new empty one, wrapped in the effect of `transition` over `duration` seconds.
    Scene* getTransitionScene(Scene* scene, Transitions transition, float duration);
    static bool checkIsTransitoin(Transitions transition);

    // Puts `data` into the view's slot and keeps it until the next hand-over.
    void handOver(ViewBase* view, Ref* data);
    // Takes the top view off the stack; its scene keeps it until the engine lets the scene go.
    void dropTop();
    int indexOf(const std::string& name) const;

    std::unique_ptr<IViewFactory> m_factory;
    int m_lastTransition = 0;
    std::vector<RefPtr<ViewBase>> m_views;
    Transitions m_defaultGoto = kDefaultGoto;
    Transitions m_defaultBack = kDefaultBack;
    RefPtr<Ref> m_handedData;
};

}  // namespace zavolo
