#include "engine/scene/TransitionScene.h"

#include <algorithm>

#include "engine/render/Canvas.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

constexpr std::string_view kClockKey = "transition";
// Sixty frames of 1/60 s make a second although the sum of floats falls just short of it.
constexpr float kTolerance = 1e-4F;

}  // namespace

TransitionScene::TransitionScene(float seconds, Scene* incoming, Effect effect)
    : m_duration(std::max(seconds, 0.0F)), m_incoming(incoming), m_effect(std::move(effect)) {}

float TransitionScene::progress() const {
    return m_duration > 0 ? std::min(m_elapsed / m_duration, 1.0F) : 1;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (m_incoming && !m_incoming->isRunning())
        m_incoming->onEnter();
    scheduleEveryFrame(kClockKey, [this](float elapsed) { advance(elapsed); });
}

void TransitionScene::onExit() {
    // Unfinished, the incoming scene goes with the transition; finished, it belongs to the director.
    if (!m_finished && m_incoming && m_incoming->isRunning())
        m_incoming->onExit();
    unschedule(kClockKey);
    Scene::onExit();
}

void TransitionScene::advance(float elapsed) {
    m_elapsed += elapsed;
    if (m_elapsed + kTolerance >= m_duration)
        finishNow();
}

void TransitionScene::finishNow() {
    if (m_finished)
        return;
    m_elapsed = m_duration;
    m_finished = true;
    const RefPtr<TransitionScene> keepAlive = this;
    m_outgoing = nullptr;
    director().finishTransition(this, m_incoming.get());
}

void TransitionScene::draw(Canvas& canvas, const Transform& toWorld, Paint paint) {
    TransitionPainter painter(canvas, toWorld, paint, contentSize(), m_outgoing.get(), m_incoming.get());
    painter.fill(colors::kBlack);
    if (m_effect)
        m_effect(painter, progress());
}

}  // namespace engine
