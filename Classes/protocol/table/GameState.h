#pragma once

#include <concepts>
#include <functional>

#include "core/Zavolo.h"

namespace zavolo {

// One timed step of a table event: it waits for its turn in its channel, runs its handler when entered, and may then
// hold its place (pause) while an animation runs, until unPause or until its pause time has run out. Counted; the
// event queues keep the steps they hold. GL thread only.
class GameState : public Ref {
public:
    enum State : int { Waiting = 0, Live = 1, Paused = 2 };

    using Handler = std::function<void(GameState*)>;

    // Keeps the record this step plays; null is ignored.
    void setData(Ref* data);
    Ref* getData() const { return m_data.get(); }

    void setEnter(const Handler& handler) { m_handler = handler; }
    // The handler as a member of `target`, which wins over a function object. It is not called once the target has
    // gone.
    template <std::derived_from<Owner> Target>
    void setEnter(Target* target, void (Target::*member)(GameState*)) {
        m_targetHandler = [handle = OwnerHandle(target), target, member](GameState* state) {
            handle.call([&] { (target->*member)(state); });
        };
    }

    // A live step holds its place for `seconds`; 0 or less holds it until unPause.
    void pause(float seconds);
    void unPause();

    // The step's turn in this frame: a waiting step is entered, a paused one runs its time down. False when it has
    // finished.
    bool checkLive(float dt);
    void enter();

    State getState() const { return m_state; }

    // A frame-list step that must not overtake the ordered-queue steps added before it, as a player leaving after the
    // end of a hand that is still being shown: it waits until they have played, and the frame list behind it goes on.
    void setAfterEarlierQueue(bool after) { m_afterEarlierQueue = after; }

private:
    friend class GameStateManager;

    State m_state = Waiting;
    float m_pauseTime = 0;
    RefPtr<Ref> m_data;
    Handler m_handler;
    Handler m_targetHandler;
    // Where the step stands among all the steps added to the manager.
    long long m_order = 0;
    bool m_afterEarlierQueue = false;
};

}  // namespace zavolo
