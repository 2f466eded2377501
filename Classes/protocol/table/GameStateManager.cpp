/*
 * Advances both channels from one per-frame update. A single counter numbers the steps of both
 * channels as they are added, and the waiting rules compare these numbers, so a step waits only
 * for lower numbers and the channels cannot block each other in a circle. A step is finished when
 * its checkLive returns false; it then leaves its channel.
 */
#include "protocol/table/GameStateManager.h"

#include <algorithm>

namespace zavolo {

GameStateManager::GameStateManager() {
    m_owner.scheduleEveryFrame("GameStateManager", [this](float dt) { update(dt); });
}

RefPtr<GameState> GameStateManager::createGameState() const {
    return makeRef<GameState>();
}

void GameStateManager::addState(GameState* state, StateType type) {
    if (!state || (type != FrameList && type != OrderedQueue))
        return;
    // Numbers start at 1 and go on rising after a reset, so they stay comparable between the
    // channels.
    state->m_order = ++m_added;
    (type == FrameList ? m_frameList : m_orderedQueue).emplace_back(state);
}

void GameStateManager::resetManager() {
    m_frameList.clear();
    m_orderedQueue.clear();
    m_current = nullptr;
}

void GameStateManager::update(float dt) {
    if (m_paused)
        return;
    // The frame list goes first, so when its last earlier step finishes here, the ordered queue
    // can start its next step in the same frame.
    updateFrameList(dt);
    updateOrderedQueue(dt);
}

void GameStateManager::updateFrameList(float dt) {
    // The step under way goes on; else the first that need not wait for the ordered queue starts, so a step that
    // waits holds up nobody behind it.
    auto next =
        std::ranges::find_if(m_frameList, [](const auto& step) { return step->getState() != GameState::Waiting; });
    if (next == m_frameList.end())
        next = std::ranges::find_if(m_frameList, [this](const auto& step) { return !waitsForOrderedQueue(*step); });
    if (next == m_frameList.end())
        return;
    // Holds the step while its handler runs, which may clear the list; the iterator must not be
    // used after checkLive.
    const RefPtr<GameState> step = *next;
    if (step->checkLive(dt))
        return;
    // The step may have reset the manager or added steps while it played.
    if (const auto played = std::ranges::find(m_frameList, step); played != m_frameList.end())
        m_frameList.erase(played);
}

bool GameStateManager::waitsForOrderedQueue(const GameState& step) const {
    return step.m_afterEarlierQueue && step.getState() == GameState::Waiting && orderedBefore(step.m_order);
}

bool GameStateManager::orderedBefore(long long order) const {
    return (m_current && m_current->m_order < order) ||
           (!m_orderedQueue.empty() && m_orderedQueue.front()->m_order < order);
}

void GameStateManager::updateOrderedQueue(float dt) {
    if (!m_current) {
        if (m_orderedQueue.empty())
            return;
        // Steps are appended with rising numbers, so the front has the lowest one left: a front of
        // 3 holds back queue step 5, a front of 7 does not.
        const bool earlierFramesPending =
            !m_frameList.empty() && m_frameList.front()->m_order < m_orderedQueue.front()->m_order;
        if (earlierFramesPending)
            return;
        m_current = m_orderedQueue.front();
        m_orderedQueue.pop_front();
    }
    // A handler that resets the manager clears m_current, so this reference keeps the step until
    // checkLive has returned.
    const RefPtr<GameState> current = m_current;
    if (!current->checkLive(dt) && m_current == current)
        m_current = nullptr;
}

}  // namespace zavolo
