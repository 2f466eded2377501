#pragma once

#include <cstdint>
#include <string>

#include "protocol/records/GameDataBase.h"

namespace zavolo {

// An insurance round opens for the flagged chairs.
class InsureMode : public GameDataBase {
public:
    static constexpr int kType = 24;

    InsureMode();

    bool getIsOpen() const { return m_isOpen; }
    void setIsOpen(bool value) { m_isOpen = value; }
    int getWaitTime() const { return m_waitTime; }
    void setWaitTime(int value) { m_waitTime = value; }

    // The chairs that take part.
    std::uint8_t m_chairFlag[kChairCount] = {};

private:
    bool m_isOpen = false;
    int m_waitTime = 15;
};

}  // namespace zavolo
