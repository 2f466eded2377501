/*
 * Keeps a stack of named views in step with the director's stack of scenes, one scene a view.
 * GotoView() checks the transition, then opens a new view on top, goes back to one already open,
 * or replaces the top or the whole stack; Back() uncovers the view below. On these routes
 * handOver() fills the data slot of the view to be shown before the director changes scenes, and
 * dropTop() clears the slot of a view that leaves. The slot is a bare pointer, so it may only hold
 * the object that m_handedData keeps alive.
 */
#include "core/view/ViewManager.h"

#include <array>
#include <chrono>
#include <cstdlib>

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"

namespace zavolo {
namespace {

constexpr int kFirstEffect = ViewManager::JumpZoom;
constexpr int kLastEffect = ViewManager::RotoZoom;
// Sizes kEffects, which is indexed by code - kFirstEffect. A new code between the two ends needs
// its entry at the same place in the table, else the codes after it show a neighbour's effect.
constexpr int kEffectCount = kLastEffect - kFirstEffect + 1;
constexpr float kLevelBackSeconds = 0.35F;
constexpr float kUnsetSeconds = 0.5F;
constexpr std::size_t kReservedViews = 15;

// The engine's effect for each code from JumpZoom on.
constexpr std::array<TransitionKind, kEffectCount> kEffects = {
    TransitionKind::JumpZoom,        TransitionKind::PageTurnBack,
    TransitionKind::MoveInFromLeft,  TransitionKind::MoveInFromRight,
    TransitionKind::MoveInFromTop,   TransitionKind::MoveInFromBottom,
    TransitionKind::SlideInFromLeft, TransitionKind::SlideInFromRight,
    TransitionKind::SlideInFromTop,  TransitionKind::SlideInFromBottom,
    TransitionKind::ShrinkGrow,      TransitionKind::FlipX,
    TransitionKind::FlipY,           TransitionKind::FlipAngular,
    TransitionKind::ZoomFlipX,       TransitionKind::ZoomFlipY,
    TransitionKind::FadeTopRight,    TransitionKind::FadeBottomLeft,
    TransitionKind::FadeUp,          TransitionKind::FadeDown,
    TransitionKind::SplitColumns,    TransitionKind::SplitRows,
    TransitionKind::ZoomFlipAngular, TransitionKind::Fade,
    TransitionKind::CrossFade,       TransitionKind::TurnOffTiles,
    TransitionKind::JumpZoom,        TransitionKind::RotoZoom,
};

long wallClockSeconds() {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(Clock::now().time_since_epoch()).count());
}

}  // namespace

ViewManager::ViewManager() {
    m_views.reserve(kReservedViews);
}

ViewManager::~ViewManager() {
    // A view that something else still holds can outlive the manager, whose m_handedData then no
    // longer keeps the object.
    for (const RefPtr<ViewBase>& view : m_views)
        view->setUserData(nullptr);
}

void ViewManager::SetViewFactory(IViewFactory* factory) {
    m_factory.reset(factory);
}

void ViewManager::GotoView(std::string name, GotoType type, Ref* data, Transitions transition, float duration) {
    // An unknown code drops the whole call, not just the effect.
    if (!checkIsTransitoin(transition))
        return;
    if (transition == Default)
        transition = m_defaultGoto;
    switch (type) {
        case TreeLevel:
            gotoViewWithTreeLever(std::move(name), data, transition, duration);
            break;
        case ToRoot:
            gotoViewToRoot(name, data, transition, duration);
            break;
        case Replace:
            gotoViewWithReplace(name, data, transition, duration);
            break;
    }
}

void ViewManager::GotoView(std::string name, GotoType type, Transitions transition, float duration) {
    GotoView(std::move(name), type, nullptr, transition, duration);
}

void ViewManager::GotoView(std::string name, Ref* data, Transitions transition, float duration) {
    GotoView(std::move(name), TreeLevel, data, transition, duration);
}

void ViewManager::GotoView(std::string name, Transitions transition, float duration) {
    GotoView(std::move(name), TreeLevel, nullptr, transition, duration);
}

void ViewManager::Back(Ref* data, Transitions transition, float duration) {
    // The bottom view stays: with one view open, nothing happens.
    if (!checkIsTransitoin(transition) || m_views.size() <= 1)
        return;
    // The order matters: after the drop the view below is the last one, and it has its data before
    // its scene is shown.
    dropTop();
    handOver(m_views.back(), data);
    popWithTransition(transition == Default ? m_defaultBack : transition, duration);
}

void ViewManager::Back(Transitions transition, float duration) {
    Back(nullptr, transition, duration);
}

void ViewManager::BackAndCheckSkip(const std::string& name, Transitions transition, float duration) {
    // Decided before the first step changes the stack. With Main, Create and Prepare open and the
    // name Create, both steps run and Main is left; with only Create and Prepare, the second step
    // finds one view and does nothing.
    const bool skip = m_views.size() >= 2 && m_views[m_views.size() - 2]->getViewName() == name;
    Back(transition, duration);
    if (skip)
        Back(transition, duration);
}

ViewBase* ViewManager::GetCurrentView() const {
    return m_views.empty() ? nullptr : m_views.back().get();
}

ViewBase* ViewManager::GetView(const std::string& name) const {
    const int at = indexOf(name);
    return at < 0 ? nullptr : m_views[at].get();
}

bool ViewManager::IsCurrentView(const std::string& name) const {
    return !m_views.empty() && m_views.back()->getViewName() == name;
}

std::vector<std::string> ViewManager::GetViewNames() const {
    std::vector<std::string> names;
    names.reserve(m_views.size());
    for (const RefPtr<ViewBase>& view : m_views)
        names.push_back(view->getViewName());
    return names;
}

void ViewManager::gotoViewWithTreeLever(std::string name, Ref* data, Transitions transition, float duration) {
    if (!m_factory)
        return;
    const int found = indexOf(name);
    if (found < 0) {
        ViewBase* view = m_factory->GetView(name, data);
        if (!view)
            return;
        handOver(view, data);
        view->setViewName(std::move(name));
        const bool first = m_views.empty();
        m_views.emplace_back(view);
        // The first view starts the director and takes no transition.
        if (first)
            runWithLayer(view);
        else
            pushLayer(view, transition, duration);
        return;
    }
    // The name is open already, so nothing is made, and the transition and duration asked for are
    // not used.
    handOver(m_views[found], data);
    const int count = static_cast<int>(m_views.size());
    if (found == count - 1)
        return;
    // Keep the view above the one found, so that going back from it reveals the one found.
    while (static_cast<int>(m_views.size()) > found + 2)
        dropTop();
    // From A, B, C, D to A: found is 0, the loop drops D and C, the director pops to level 2, and
    // Back() then goes from B to A. From A, B, C to B nothing lies between, so only Back() runs.
    if (found + 2 < count)
        director().popToSceneStackLevel(found + 2);
    Back(data, Default, kLevelBackSeconds);
}

void ViewManager::gotoViewToRoot(const std::string& name, Ref* data, Transitions transition, float duration) {
    // Made before anything is dropped, so a failure leaves the open views as they are.
    ViewBase* view = makeSoleView(name, data);
    if (!view)
        return;
    while (!m_views.empty())
        dropTop();
    director().popToRootScene();
    m_views.emplace_back(view);
    replaceLayer(view, transition, duration);
}

void ViewManager::gotoViewWithReplace(const std::string& name, Ref* data, Transitions transition, float duration) {
    ViewBase* view = makeSoleView(name, data);
    if (!view)
        return;
    dropTop();
    m_views.emplace_back(view);
    replaceLayer(view, transition, duration);
}

// Shared by ToRoot and Replace. Both need an open view to replace, and the new name must not be
// open, not even as the view about to go.
ViewBase* ViewManager::makeSoleView(const std::string& name, Ref* data) {
    if (m_views.empty())
        return nullptr;
    if (indexOf(name) >= 0) {
        logError("ViewManager::gotoViewToRoot error, viewName must be not exit.");
        return nullptr;
    }
    if (!m_factory)
        return nullptr;
    ViewBase* view = m_factory->GetView(name, data);
    if (!view)
        return nullptr;
    handOver(view, data);
    view->setViewName(name);
    return view;
}

void ViewManager::runWithLayer(ViewBase* view) {
    Scene* scene = make<Scene>();
    scene->addChild(view);
    runWithScene(scene);
}

void ViewManager::runWithScene(Scene* scene) {
    if (scene)
        director().runWithScene(scene);
}

void ViewManager::pushLayer(ViewBase* view, Transitions transition, float duration) {
    Scene* scene = make<Scene>();
    scene->addChild(view);
    pushScene(scene, transition, duration);
}

void ViewManager::pushScene(Scene* scene, Transitions transition, float duration) {
    if (scene)
        director().pushScene(getTransitionScene(scene, transition, duration));
}

void ViewManager::replaceLayer(ViewBase* view, Transitions transition, float duration) {
    Scene* scene = make<Scene>();
    scene->addChild(view);
    replaceScene(scene, transition, duration);
}

void ViewManager::replaceScene(Scene* scene, Transitions transition, float duration) {
    if (scene)
        director().replaceScene(getTransitionScene(scene, transition, duration));
}

void ViewManager::popWithTransition(Transitions transition, float duration) {
    director().popScene(
        [this, transition, duration](Scene* revealed) { return getTransitionScene(revealed, transition, duration); });
}

void ViewManager::pop() {
    director().popScene();
}

Scene* ViewManager::getCurrentScene() const {
    return director().runningScene();
}

Scene* ViewManager::getTransitionScene(Scene* scene, Transitions transition, float duration) {
    if (!scene)
        scene = make<Scene>();
    // Zero is kept as a duration; only a negative one takes the preset.
    if (duration < 0)
        duration = kUnsetSeconds;
    int code = transition;
    if (!checkIsTransitoin(transition) || code == Default)
        code = Random;
    if (code == Random) {
        // Seeded afresh from the wall clock each time, so draws within one second agree.
        srand48(wallClockSeconds());
        // The remainder runs from 0 to kEffectCount - 1, so both ends of the range can come up.
        code = static_cast<int>(lrand48() % kEffectCount) + kFirstEffect;
        m_lastTransition = code;
    } else if (code == Cycle) {
        // Goes on from the last random or cycled effect and starts again at JumpZoom after
        // RotoZoom, or when the last code lies outside the range; an effect asked for directly
        // does not move it.
        code = m_lastTransition < kFirstEffect || m_lastTransition >= kLastEffect ? kFirstEffect : m_lastTransition + 1;
        m_lastTransition = code;
    }
    return makeTransition(kEffects[code - kFirstEffect], duration, scene);
}

bool ViewManager::checkIsTransitoin(Transitions transition) {
    return transition >= Default && transition <= RotoZoom;
}

void ViewManager::handOver(ViewBase* view, Ref* data) {
    // The object handed over before may go now; no other view may keep pointing at it.
    for (const RefPtr<ViewBase>& open : m_views) {
        if (open->userData() == m_handedData.get())
            open->setUserData(nullptr);
    }
    // Assigned after the loop, which must compare with the old object. Handing over the same
    // object again works too: its slots are cleared above and the view's is set again below.
    m_handedData = data;
    view->setUserData(data);
}

void ViewManager::dropTop() {
    // Needs a non-empty stack, which the callers see to. The local reference keeps the view alive
    // while its slot is cleared.
    RefPtr<ViewBase> view = std::move(m_views.back());
    m_views.pop_back();
    if (view->userData() == m_handedData.get())
        view->setUserData(nullptr);
}

int ViewManager::indexOf(const std::string& name) const {
    for (std::size_t at = 0; at < m_views.size(); ++at) {
        if (m_views[at]->getViewName() == name)
            return static_cast<int>(at);
    }
    return -1;
}

}  // namespace zavolo
