/*
 * Keeps a stack of scenes and brings the shown scene, m_running, into line with its top once a
 * frame. Pushes, pops and replacements only edit the stack, put what they take off into m_removed
 * and set m_changed. step() then calls applyChanges(), which ends a transition that is no longer
 * on top, shows the new top and retires what nothing keeps any more. A transition reports back
 * through finishTransition(), which puts the incoming scene in its place. The rest converts
 * between window pixels and design points.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Services.h"
#include "engine/scene/TransitionScene.h"

namespace engine {
namespace {

TransitionScene* unfinishedTransition(const Scene* scene) {
    // The cast gives null for a null scene as well, so callers may pass m_running or a stack entry
    // unchecked.
    auto* transition = dynamic_cast<TransitionScene*>(const_cast<Scene*>(scene));
    return transition && !transition->isFinished() ? transition : nullptr;
}

}  // namespace

Director::Director() = default;

Director::~Director() {
    end();
}

void Director::setDesignResolution(Size design) {
    // pixelsPerPoint() divides by both sides of the design size, so an empty one is refused and
    // the former size stays.
    if (design.empty()) {
        logError("Director::setDesignResolution: empty canvas {}x{}", design.width, design.height);
        return;
    }
    m_designSize = design;
}

Size Director::visibleSize() const {
    return m_designSize;
}

Vec2 Director::visibleOrigin() const {
    return {0, 0};
}

void Director::setWindowSize(int width, int height) {
    // At least one pixel each way keeps the scale above zero, which windowToDesign() divides by.
    m_windowWidth = std::max(width, 1);
    m_windowHeight = std::max(height, 1);
}

float Director::pixelsPerPoint() const {
    return std::min(static_cast<float>(m_windowWidth) / m_designSize.width,
                    static_cast<float>(m_windowHeight) / m_designSize.height);
}

// The canvas starts on a whole pixel, so that what is drawn on whole pixels of the canvas lands on whole pixels of
// the window.
Rect Director::viewport() const {
    const Size shown = m_designSize * pixelsPerPoint();
    return {{std::round((static_cast<float>(m_windowWidth) - shown.width) / 2),
             std::round((static_cast<float>(m_windowHeight) - shown.height) / 2)},
            shown};
}

Vec2 Director::windowToDesign(Vec2 pixel) const {
    // With a 750 by 1334 design in a 1000 by 1334 window, the scale is 1 and the canvas starts at
    // x 125, so pixel (125, 0) becomes point (0, 1334). Pixels on the bars give points outside the
    // canvas, such as x -125 for pixel 0; nothing clamps them.
    const Rect shown = viewport();
    const float scale = pixelsPerPoint();
    return {(pixel.x - shown.minX()) / scale, (static_cast<float>(m_windowHeight) - pixel.y - shown.minY()) / scale};
}

Vec2 Director::designToWindow(Vec2 point) const {
    const Rect shown = viewport();
    const float scale = pixelsPerPoint();
    return {shown.minX() + point.x * scale, static_cast<float>(m_windowHeight) - shown.minY() - point.y * scale};
}

void Director::runWithScene(Scene* scene) {
    if (m_stack.empty())
        pushScene(scene);
    else
        replaceScene(scene);
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        logError("Director: no scene to show");
        return;
    }
    m_stack.emplace_back(scene);
    m_changed = true;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        logError("Director: no scene to show");
        return;
    }
    if (!m_stack.empty()) {
        // The old scene is only set aside, since it may still be running; it exits and is cleaned
        // up when the change is applied.
        remove(std::move(m_stack.back()));
        m_stack.pop_back();
    }
    pushScene(scene);
}

void Director::popScene() {
    popScene(nullptr);
}

void Director::popScene(const std::function<Scene*(Scene* revealed)>& substitute) {
    if (m_stack.empty())
        return;
    remove(std::move(m_stack.back()));
    m_stack.pop_back();
    m_changed = true;
    if (!substitute || m_stack.empty())
        return;
    const std::size_t at = m_stack.size() - 1;
    // The callback may change the stack itself, so the revealed scene is held by reference and its
    // slot is overwritten only if it still contains that scene. A null result leaves the revealed
    // scene in place.
    const RefPtr<Scene> revealed = m_stack[at];
    const RefPtr<Scene> replacement = substitute(revealed.get());
    if (replacement && at < m_stack.size() && m_stack[at] == revealed)
        m_stack[at] = replacement;
}

void Director::popToSceneStackLevel(int level) {
    while (static_cast<int>(m_stack.size()) > std::max(level, 0)) {
        remove(std::move(m_stack.back()));
        m_stack.pop_back();
        m_changed = true;
    }
}

int Director::sceneCount() const {
    return static_cast<int>(m_stack.size());
}

bool Director::isInTransition() const {
    return unfinishedTransition(m_running.get()) != nullptr;
}

void Director::step(float elapsed) {
    // Changes come first, so that the new scene's timers and actions already run in this frame; a
    // change that they ask for waits for the next step.
    applyChanges();
    scheduler().step(elapsed);
    stepActions(elapsed);
}

void Director::draw(Canvas& canvas) {
    if (const RefPtr<Scene> running = m_running)
        running->visit(canvas, {}, colors::kWhite);
}

void Director::applyChanges() {
    if (!m_changed)
        return;
    // Cleared before any scene is called, so that a change asked for in onEnter() or onExit() sets
    // it again and is handled next frame. The top is looked up anew each time because finishNow()
    // may alter the stack: with A and a transition to B on it and C pushed, finishing leaves A, B,
    // C, and then C is shown.
    m_changed = false;
    const auto top = [this] { return m_stack.empty() ? nullptr : m_stack.back().get(); };
    if (TransitionScene* transition = unfinishedTransition(m_running.get()); transition && top() != transition)
        transition->finishNow();
    if (top() != m_running.get())
        show(top());
    retireRemoved();
}

void Director::show(Scene* next) {
    // m_running moves on first, so that isKept() judges the previous scene against the new state.
    // The local reference keeps that scene alive, even if retired, until a transition has received
    // it as outgoing.
    const RefPtr<Scene> previous = std::exchange(m_running, next);
    if (previous && previous->isRunning())
        previous->onExit();
    if (previous && !isKept(previous.get()))
        retire(previous.get());
    retireRemoved();
    if (!next)
        return;
    const RefPtr<Scene> keep = next;
    if (auto* transition = dynamic_cast<TransitionScene*>(next))
        transition->setOutgoing(previous.get());
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::finishTransition(Scene* transition, Scene* incoming) {
    // A pop that revealed a transition which never showed plays its own over it; the inner one may end first, and
    // then what comes in is the scene that it brought.
    for (auto* inner = dynamic_cast<TransitionScene*>(incoming); inner && inner->isFinished();
         inner = dynamic_cast<TransitionScene*>(incoming))
        incoming = inner->incoming();
    // Overwriting the stack slots and m_running may drop the last references to the transition,
    // which is still to be called below.
    const RefPtr<Scene> keepTransition = transition;
    const RefPtr<Scene> keepIncoming = incoming;
    for (RefPtr<Scene>& scene : m_stack) {
        if (scene == transition)
            scene = incoming;
    }
    // A transition may bring in no scene, and its slot is then null; the rest of the code expects
    // none on the stack.
    std::erase(m_stack, nullptr);
    if (m_running != transition)
        return;
    m_running = incoming;
    transition->onExit();
    transition->cleanup();
    if (incoming)
        incoming->onEnterTransitionDidFinish();
}

void Director::end() {
    // The members are emptied before any scene is called, so isKept() no longer finds these
    // scenes, and a pending change is dropped.
    const RefPtr<Scene> running = std::exchange(m_running, nullptr);
    const auto stack = std::exchange(m_stack, {});
    m_changed = false;
    if (running)
        retire(running.get());
    for (const RefPtr<Scene>& scene : stack)
        retire(scene.get());
    retireRemoved();
}

void Director::remove(RefPtr<Scene> scene) {
    m_removed.push_back(std::move(scene));
}

bool Director::isKept(const Scene* scene) const {
    if (!scene)
        return false;
    if (scene == m_running.get())
        return true;
    // The incoming scene need not be on the stack itself, only its transition. Without this test,
    // a scene revealed by a pop and wrapped in a transition would lose its timers and actions
    // before it came in.
    if (const TransitionScene* transition = unfinishedTransition(m_running.get());
        transition && transition->incoming() == scene)
        return true;
    return std::ranges::any_of(m_stack, [scene](const RefPtr<Scene>& kept) {
        const TransitionScene* transition = unfinishedTransition(kept.get());
        return kept == scene || (transition && transition->incoming() == scene);
    });
}

void Director::retire(Scene* scene) {
    const RefPtr<Scene> keep = scene;
    if (scene->isRunning())
        scene->onExit();
    scene->cleanup();
    // A transition that never finished takes its incoming scene with it.
    if (TransitionScene* transition = unfinishedTransition(scene);
        transition && transition->incoming() && !isKept(transition->incoming()))
        retire(transition->incoming());
}

void Director::retireRemoved() {
    while (!m_removed.empty()) {
        // The list is taken out before the loop because onExit() or cleanup() may remove further
        // scenes, which would upset the iteration; the outer loop picks those up. A scene removed
        // and pushed again before the frame is still kept and so is passed over.
        for (const RefPtr<Scene>& scene : std::exchange(m_removed, {})) {
            if (!isKept(scene.get()))
                retire(scene.get());
        }
    }
}

Director& director() {
    return Services::get<Director>();
}

}  // namespace engine
