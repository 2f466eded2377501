/*
 * Carries one buy-in request from whoever fills it through the setters to the table view, which
 * tells it from other records by its type id.
 */
#pragma once

#include <string>

#include "protocol/records/GameDataBase.h"

namespace zavolo {

// A player asks the table owner to approve a buy-in.
class GameBuyScoreApply : public GameDataBase {
public:
    // recordAs compares this id with getType before its static_cast, so two record classes sharing
    // an id would be cast to the wrong class.
    static constexpr int kType = 1;

    GameBuyScoreApply();
    std::string getStringData() override;

    int getPlayerID() const { return m_playerID; }
    void setPlayerID(int value) { m_playerID = value; }
    std::string getPlayerName() const { return m_playerName; }
    void setPlayerName(std::string value) { m_playerName = std::move(value); }
    int getScore() const { return m_score; }
    void setScore(int value) { m_score = value; }
    int getLeftTime() const { return m_leftTime; }
    void setLeftTime(int value) { m_leftTime = value; }

private:
    int m_playerID = 0;
    std::string m_playerName;
    int m_score = 0;
    int m_leftTime = 0;
};

}  // namespace zavolo
