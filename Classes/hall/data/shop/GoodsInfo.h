#pragma once

#include <string>

#include "core/Zavolo.h"

namespace zavolo {

// A recharge offer of the pay service: the price, the points it credits, the codes that the store purchase needs,
// and the texts that the shop shows for it. Counted: made with make<>(), held by the shop's list. GL thread only.
class GoodsInfo : public Ref {
public:
    double getCostCount() const { return m_costCount; }
    int getPointCount() const { return m_pointCount; }
    int getPmID() const { return m_pmID; }
    int getCcID() const { return m_ccID; }
    std::string getPccID() const { return m_pccID; }
    // The goods code, which also names the goods' texts.
    std::string getGoodID() const { return m_goodID; }
    std::string getName() const { return m_name; }
    std::string getDetailed() const { return m_detailed; }

    void setCostCount(double price) { m_costCount = price; }
    void setPointCount(int points) { m_pointCount = points; }
    void setPmID(int id) { m_pmID = id; }
    void setCcID(int id) { m_ccID = id; }
    void setPccID(const char* id) { m_pccID = id ? id : ""; }
    void setGoodID(const char* id) { m_goodID = id ? id : ""; }
    void setName(const char* name) { m_name = name ? name : ""; }
    void setDetailed(const char* detailed) { m_detailed = detailed ? detailed : ""; }

private:
    double m_costCount = 0;
    int m_pointCount = 0;
    int m_pmID = 0;
    int m_ccID = 0;
    std::string m_pccID;
    std::string m_goodID;
    std::string m_name;
    std::string m_detailed;
};

}  // namespace zavolo
