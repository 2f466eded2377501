#pragma once

#include <string>

#include "core/Zavolo.h"

namespace zavolo {

// One player of a table as the server describes it in the player list. Put on the autorelease pool when it is made
// (with new); the table player manager keeps the ones it stores. GL thread only.
class PlayerInfo : public Ref {
public:
    // The server's codes.
    enum Gender : int { Female = 0, Male = 1 };
    enum State : int { Left = 0, StoodUp = 2, Seated = 3, Spectating = 5, Playing = 6 };

    PlayerInfo();

    int getID() const { return m_ID; }
    Gender getGender() const { return m_gender; }
    std::string getName() const { return m_name; }
    State getState() const { return m_state; }
    int getScore() const { return m_score; }
    int getWinCount() const { return m_winCount; }
    int getLostCount() const { return m_lostCount; }
    int getDrawCount() const { return m_drawCount; }
    int getFleeCount() const { return m_fleeCount; }

    void setID(int id) { m_ID = id; }
    void setGender(Gender gender) { m_gender = gender; }
    void setName(std::string name) { m_name = std::move(name); }
    void setState(State state) { m_state = state; }
    void setScore(int score) { m_score = score; }
    void setWinCount(int count) { m_winCount = count; }
    void setLostCount(int count) { m_lostCount = count; }
    void setDrawCount(int count) { m_drawCount = count; }
    void setFleeCount(int count) { m_fleeCount = count; }

private:
    int m_ID = 0;
    Gender m_gender = Female;
    std::string m_name;
    State m_state = Left;
    int m_score = 0;
    int m_winCount = 0;
    int m_lostCount = 0;
    int m_drawCount = 0;
    int m_fleeCount = 0;
};

}  // namespace zavolo
