#pragma once

#include <string>

#include "protocol/records/GameDataBase.h"

namespace zavolo {

// A buy-in was refused, with the server's error code.
class GameBuyScoreError : public GameDataBase {
public:
    static constexpr int kType = 4;

    GameBuyScoreError();
    std::string getStringData() override;

    int getErrorCode() const { return m_errorCode; }
    void setErrorCode(int value) { m_errorCode = value; }

private:
    int m_errorCode = 0;
};

}  // namespace zavolo
