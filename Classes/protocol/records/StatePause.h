#pragma once

#include <string>

#include "protocol/records/GameDataBase.h"

namespace zavolo {

// The table was paused or resumed, or a pause request was answered.
class StatePause : public GameDataBase {
public:
    static constexpr int kType = 19;

    StatePause();
    std::string getStringData() override;

    bool getIsPause() const { return m_isPause; }
    void setIsPause(bool value) { m_isPause = value; }
    int getTimeLimit() const { return m_timeLimit; }
    void setTimeLimit(int value) { m_timeLimit = value; }
    int getErrorCode() const { return m_errorCode; }
    void setErrorCode(int value) { m_errorCode = value; }

private:
    bool m_isPause = false;
    int m_timeLimit = 0;
    int m_errorCode = 0;
};

}  // namespace zavolo
