/*
 * Moves a step between waiting, live and paused. The manager calls checkLive once a frame: the
 * first call runs the handler, and a later call that finds the step live reports it finished.
 */
#include "protocol/table/GameState.h"

namespace zavolo {

void GameState::setData(Ref* data) {
    if (data)
        m_data = data;
}

void GameState::pause(float seconds) {
    if (m_state == Live)
        m_state = Paused;
    m_pauseTime = seconds;
}

void GameState::unPause() {
    if (m_state == Paused)
        m_state = Live;
}

bool GameState::checkLive(float dt) {
    switch (m_state) {
        case Waiting:
            enter();
            return true;
        case Paused:
            // With pause(0.5) and frames of 0.2 the time falls to 0.3, 0.1, then below 0; that
            // frame still returns true, the next returns false.
            if (m_pauseTime > 0) {
                m_pauseTime -= dt;
                if (m_pauseTime <= 0) {
                    m_pauseTime = -1;
                    m_state = Live;
                }
            }
            return true;
        case Live:
            return false;
    }
    return false;
}

void GameState::enter() {
    // Live is set before the handler runs, because pause holds only a live step.
    m_state = Live;
    // The step stays alive through its own handler, whatever the handler does to the queues.
    const RefPtr<GameState> self(this);
    if (m_targetHandler)
        m_targetHandler(this);
    else if (m_handler)
        m_handler(this);
}

}  // namespace zavolo
