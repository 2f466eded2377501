#pragma once

#include "protocol/GameConfig.h"

namespace zavolo {

namespace wire {
struct TableRecord;
}

// A Texas Hold'em table: its buy-in unit and multiples, fee, blinds and the owner's controls. The insurance flag
// comes only from the server's table record; the text form leaves it out, so a configuration rebuilt from text has
// it off.
class TexasHoldemConfig : public GameConfig {
public:
    // Everything 0, false or empty, created now.
    TexasHoldemConfig();
    // From the text form; what the text does not give keeps the values above.
    explicit TexasHoldemConfig(const std::string& json);

    // A new configuration from the server's table record, with the insurance flag only when `withInsurance`.
    static TexasHoldemConfig* createFromRecord(const wire::TableRecord& record, bool withInsurance);

    std::string getGameTypeName() override;
    std::string getGameIcon() override;
    std::string getStringData() override;

    // The buy-in unit.
    int getEnterScore() const { return m_enterScore; }
    void setEnterScore(int score) { m_enterScore = score; }
    int getFeeScore() const { return m_feeScore; }
    void setFeeScore(int score) { m_feeScore = score; }
    // Buy-ins need the creator's approval.
    bool getIsControlBuyScore() const { return m_isControlBuyScore; }
    void setIsControlBuyScore(bool control) { m_isControlBuyScore = control; }
    bool getIsInsurance() const { return m_isInsurance; }
    void setIsInsurance(bool insurance) { m_isInsurance = insurance; }
    int getSmallBlind() const { return m_smallBlind; }
    void setSmallBlind(int blind) { m_smallBlind = blind; }
    int getBigBlind() const { return m_bigBlind; }
    void setBigBlind(int blind) { m_bigBlind = blind; }
    bool getIsAdvancedSetup() const { return m_isAdvancedSetup; }
    void setIsAdvancedSetup(bool advanced) { m_isAdvancedSetup = advanced; }
    // Multiples of the buy-in unit.
    int getMinEnterRate() const { return m_minEnterRate; }
    void setMinEnterRate(int rate) { m_minEnterRate = rate; }
    int getMaxEnterRate() const { return m_maxEnterRate; }
    void setMaxEnterRate(int rate) { m_maxEnterRate = rate; }

private:
    int m_enterScore = 0;
    int m_feeScore = 0;
    bool m_isControlBuyScore = false;
    bool m_isInsurance = false;
    int m_smallBlind = 0;
    int m_bigBlind = 0;
    bool m_isAdvancedSetup = false;
    int m_minEnterRate = 0;
    int m_maxEnterRate = 0;
};

}  // namespace zavolo
