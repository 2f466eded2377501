#include "protocol/table/GameStateManager.h"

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
    updateFrameList(dt);
    updateOrderedQueue(dt);
}

void GameStateManager::updateFrameList(float dt) {
    if (m_frameList.empty())
        return;
    const RefPtr<GameState> front = m_frameList.front();
    if (front->m_afterEarlierQueue && front->getState() == GameState::Waiting && orderedBefore(front->m_order))
        return;
    if (!front->checkLive(dt) && !m_frameList.empty() && m_frameList.front() == front)
        m_frameList.pop_front();
}

bool GameStateManager::orderedBefore(long long order) const {
    return (m_current && m_current->m_order < order) ||
           (!m_orderedQueue.empty() && m_orderedQueue.front()->m_order < order);
}

void GameStateManager::updateOrderedQueue(float dt) {
    if (!m_current) {
        if (m_orderedQueue.empty())
            return;
        const bool earlierFramesPending =
            !m_frameList.empty() && m_frameList.front()->m_order < m_orderedQueue.front()->m_order;
        if (earlierFramesPending)
            return;
        m_current = m_orderedQueue.front();
        m_orderedQueue.pop_front();
    }
    const RefPtr<GameState> current = m_current;
    if (!current->checkLive(dt) && m_current == current)
        m_current = nullptr;
}

}  // namespace zavolo
