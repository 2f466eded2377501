#pragma once

#include <functional>

#include "engine/scene/Scene.h"
#include "engine/scene/TransitionPainter.h"

namespace engine {

// A scene that plays the change from the scene shown before it to `incoming`, and then hands `incoming` to the
// director to stand in its own place. Neither scene is its child: it keeps both and draws them through its effect.
// The director tells it the outgoing scene when it shows it; entering it enters `incoming`, which gets its
// transition-finished call only when the change is over. GL thread only.
class TransitionScene : public Scene {
public:
    // Draws one frame of the change; progress runs from 0 to 1.
    using Effect = std::function<void(TransitionPainter& painter, float progress)>;

    TransitionScene(float seconds, Scene* incoming, Effect effect);

    Scene* incoming() const { return m_incoming.get(); }
    Scene* outgoing() const { return m_outgoing.get(); }
    void setOutgoing(Scene* outgoing) { m_outgoing = outgoing; }
    float progress() const;
    bool isFinished() const { return m_finished; }
    // Skips to the end, as when another change comes before this one is over.
    void finishNow();

    void onEnter() override;
    void onExit() override;
    void draw(Canvas& canvas, const Transform& toWorld, Paint paint) override;

private:
    void advance(float elapsed);

    float m_duration;
    float m_elapsed = 0;
    bool m_finished = false;
    RefPtr<Scene> m_incoming;
    RefPtr<Scene> m_outgoing;
    Effect m_effect;
};

}  // namespace engine
