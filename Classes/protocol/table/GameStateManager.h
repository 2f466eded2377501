#pragma once

#include <deque>

#include "core/Singleton.h"
#include "protocol/table/GameState.h"

namespace zavolo {

// Plays the table's event steps frame by frame in two channels, each strictly in the order added, one step at a time:
// the frame list (seat and buy-in changes) and the ordered queue (hands, actions, scenes, insurance). The channels
// advance side by side, except that a step of the ordered queue waits until the frame-list steps added before it have
// finished, so a scene or a hand never overtakes the sit-downs that came before it; and a frame-list step marked
// GameState::setAfterEarlierQueue waits for the ordered-queue steps added before it, while the frame-list steps behind
// it go on past it. GL thread only.
class GameStateManager : public Singleton<GameStateManager> {
public:
    enum StateType : int { FrameList = 0, OrderedQueue = 1 };

    GameStateManager();

    // A new waiting step, held by the caller until it is added.
    RefPtr<GameState> createGameState() const;
    // Appends the step to a channel; null, or another type, changes nothing.
    void addState(GameState* state, StateType type);
    // Drops every step, the one being played from the ordered queue too.
    void resetManager();
    // Stops and resumes all playing; pause times stand still meanwhile.
    void pauseState() { m_paused = true; }
    void unPauseState() { m_paused = false; }

    bool isIdle() const { return m_frameList.empty() && m_orderedQueue.empty() && !m_current; }

private:
    void update(float dt);
    void updateFrameList(float dt);
    void updateOrderedQueue(float dt);
    // Whether a step of the ordered queue added before `order` is still to play or playing.
    bool orderedBefore(long long order) const;
    // Whether a frame-list step still waits for the ordered-queue steps added before it.
    bool waitsForOrderedQueue(const GameState& step) const;

    Owner m_owner;
    bool m_paused = false;
    std::deque<RefPtr<GameState>> m_frameList;
    std::deque<RefPtr<GameState>> m_orderedQueue;
    RefPtr<GameState> m_current;
    long long m_added = 0;
};

}  // namespace zavolo
