/*
 * Holds one flag, false until setIsStateStart is called; the constructor passes type 10 to the
 * base, and getStringData puts the game code beside the flag.
 */
#pragma once

#include <string>

#include "protocol/records/GameDataBase.h"

namespace zavolo {

// The table's started flag.
class StateStart : public GameDataBase {
public:
    static constexpr int kType = 10;

    StateStart();
    std::string getStringData() override;

    bool getIsStateStart() const { return m_isStateStart; }
    void setIsStateStart(bool value) { m_isStateStart = value; }

private:
    bool m_isStateStart = false;
};

}  // namespace zavolo
