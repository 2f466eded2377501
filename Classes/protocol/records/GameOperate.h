#pragma once

#include <string>

#include "protocol/records/GameDataBase.h"

namespace zavolo {

// One player acted, and what the next player may do.
class GameOperate : public GameDataBase {
public:
    static constexpr int kType = 13;

    // The server's codes of a move.
    enum class GameOptType { None = 0, Fold = 1, Check = 2, Call = 3, Raise = 4, AllIn = 5 };

    GameOperate();
    std::string getStringData() override;

    int getAction() const { return m_action; }
    void setAction(int value) { m_action = value; }
    int getActionAddScore() const { return m_actionAddScore; }
    void setActionAddScore(int value) { m_actionAddScore = value; }
    int getActionScore() const { return m_actionScore; }
    void setActionScore(int value) { m_actionScore = value; }
    GameOptType getActionOptType() const { return m_actionOptType; }
    void setActionOptType(GameOptType value) { m_actionOptType = value; }
    int getNextAction() const { return m_nextAction; }
    void setNextAction(int value) { m_nextAction = value; }
    int getNextActionScore() const { return m_nextActionScore; }
    void setNextActionScore(int value) { m_nextActionScore = value; }
    int getNextActionBetScore() const { return m_nextActionBetScore; }
    void setNextActionBetScore(int value) { m_nextActionBetScore = value; }
    int getNextActionCallToBlance() const { return m_nextActionCallToBlance; }
    void setNextActionCallToBlance(int value) { m_nextActionCallToBlance = value; }
    int getNextActionMinRaise() const { return m_nextActionMinRaise; }
    void setNextActionMinRaise(int value) { m_nextActionMinRaise = value; }
    int getPotScore() const { return m_potScore; }
    void setPotScore(int value) { m_potScore = value; }
    int getBlanceScore() const { return m_blanceScore; }
    void setBlanceScore(int value) { m_blanceScore = value; }

private:
    // The chair that acted.
    int m_action = kNoChair;
    // What this action put in.
    int m_actionAddScore = 0;
    // The actor's stack after the action.
    int m_actionScore = 0;
    GameOptType m_actionOptType = GameOptType::None;
    // The chair to act next; none when the betting round is over.
    int m_nextAction = kNoChair;
    // The next player's stack.
    int m_nextActionScore = 0;
    // The next player's bet in this round.
    int m_nextActionBetScore = 0;
    // What the next player must add to call.
    int m_nextActionCallToBlance = 0;
    int m_nextActionMinRaise = 0;
    // The pot after the action.
    int m_potScore = 0;
    // The bet that every player must match in this round.
    int m_blanceScore = 0;
};

}  // namespace zavolo
