#pragma once

#include <cstdint>
#include <string>

#include "core/Zavolo.h"

namespace zavolo {

// An item of the exchange list: what the user gets, with a bonus on top, for what the user pays, and the texts that
// the shop shows for it. Counted: made with make<>(), held by the shop's list. GL thread only.
class ExChangeInfo : public Ref {
public:
    std::uint8_t getGetType() const { return m_getType; }
    int getGetCount() const { return m_getCount; }
    int getGiveCount() const { return m_giveCount; }
    std::uint8_t getCostType() const { return m_costType; }
    int getCostCount() const { return m_costCount; }
    std::uint16_t getExchangeID() const { return m_exchangeID; }
    std::string getName() const { return m_name; }
    std::string getDetailed() const { return m_detailed; }

    void setGetType(std::uint8_t type) { m_getType = type; }
    void setGetCount(int count) { m_getCount = count; }
    void setGiveCount(int count) { m_giveCount = count; }
    void setCostType(std::uint8_t type) { m_costType = type; }
    void setCostCount(int count) { m_costCount = count; }
    void setExchangeID(std::uint16_t id) { m_exchangeID = id; }
    void setName(const char* name) { m_name = name ? name : ""; }
    void setDetailed(const char* detailed) { m_detailed = detailed ? detailed : ""; }

private:
    std::uint8_t m_getType = 0;
    int m_getCount = 0;
    int m_giveCount = 0;
    std::uint8_t m_costType = 0;
    int m_costCount = 0;
    std::uint16_t m_exchangeID = 0;
    std::string m_name;
    std::string m_detailed;
};

}  // namespace zavolo
