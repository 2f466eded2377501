/*
 * Holds one seating event: setters fill the fields as given, getters hand them back, and
 * getStringData turns them into text for output.
 */
#pragma once

#include <string>

#include "protocol/records/GameDataBase.h"

namespace zavolo {

// A player sat down with chips; playing when already dealt into the running hand.
class GameSitDown : public GameDataBase {
public:
    static constexpr int kType = 7;

    GameSitDown();
    std::string getStringData() override;

    int getPlayerID() const { return m_playerID; }
    void setPlayerID(int value) { m_playerID = value; }
    // Left out of getStringData, so the gender can be read only through this getter.
    int getPlayerGender() const { return m_playerGender; }
    void setPlayerGender(int value) { m_playerGender = value; }
    std::string getPlayerName() const { return m_playerName; }
    void setPlayerName(std::string value) { m_playerName = std::move(value); }
    int getChairNum() const { return m_chairNumber; }
    void setChairNum(int value) { m_chairNumber = value; }
    int getTogalScore() const { return m_totalScore; }
    void setTogalScore(int value) { m_totalScore = value; }
    bool getIsPlaying() const { return m_isPlaying; }
    void setIsPlaying(bool value) { m_isPlaying = value; }

private:
    int m_playerID = 0;
    int m_playerGender = 0;
    std::string m_playerName;
    // Stays kNoChair until setChairNum is called, so an unfilled record does not claim a chair.
    int m_chairNumber = kNoChair;
    int m_totalScore = 0;
    bool m_isPlaying = false;
};

}  // namespace zavolo
