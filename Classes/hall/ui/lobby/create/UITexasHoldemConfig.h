#pragma once

#include <array>
#include <string>

#include "core/view/UIBase.h"
#include "protocol/GameConfig.h"

namespace engine {
class Slider;
class Switch;
class Text;
class TextField;
}  // namespace engine

namespace zavolo {

class TexasHoldemConfig;

// The form on which a player sets up a private Texas Hold'em table: its name, one of seven blind levels (which fix
// the blinds, the buy-in and the service charge together), one of seven play times and two switches, controlled
// buy-in and insurance. Its start button checks the input against the player's chips and asks the server for the
// table. When the server has made it, a table made from the hall opens its waiting room in place of the screen that
// holds the form (or the table itself when it has started); a table made for a club or group is announced there
// with a game-start message, and the form's screen closes. The form listens for the answers as long as it lives.
// GL thread only.
class UITexasHoldemConfig : public UIBase {
public:
    static constexpr const char* kLayout = "res/UITexasHoldemConfig.csb";
    static constexpr int kStopCount = 7;
    static constexpr int kNameLimitBytes = 20;
    static constexpr int kMinEnterRate = 1;
    static constexpr int kMaxEnterRate = 3;

    struct BlindLevel {
        int smallBlind;
        int bigBlind;
        int bringIn;
        int serviceCharge;
    };
    static constexpr std::array<BlindLevel, kStopCount> kBlindLevels{{
        {1, 2, 200, 20},
        {2, 4, 400, 40},
        {5, 10, 1000, 100},
        {10, 20, 2000, 200},
        {25, 50, 5000, 350},
        {50, 100, 10000, 700},
        {100, 200, 20000, 1400},
    }};
    // The chip slider rests at this many percent a level.
    static constexpr int kChipStep = 100 / (kStopCount - 1);

    struct PlayTime {
        int percent;
        int minutes;
    };
    static constexpr std::array<PlayTime, kStopCount> kPlayTimes{{
        {5, 30},
        {20, 60},
        {35, 90},
        {50, 120},
        {65, 150},
        {80, 240},
        {95, 360},
    }};

    // `fromID` and `fromName` name the club or group of a conversation; the hall passes -1 and "".
    static UITexasHoldemConfig* create(GameConfig::CreateType type, int fromID, std::string fromName);

    UITexasHoldemConfig();
    ~UITexasHoldemConfig() override;

    bool initWithNormal(GameConfig::CreateType type, int fromID, std::string fromName);

    int chipIndex() const { return m_chipIndex; }
    int timeIndex() const { return m_timeIndex; }
    bool isTimeSliding() const { return m_isTimeSliding; }

private:
    void bindTexts(Node& root);
    void bindSwitches(Node& root);
    Switch* makeSwitch(Node& root, const char* placeName);

    // The blind level.
    void onChipSldeballUp();
    void updateChipSlideball(int percent);
    void updateChipArray();

    // The play time.
    void onPercentgeChanged();
    void onSlideballDown(int percent);
    void onSldeballUp();
    void updateSlideball();
    void stepTimeGlide();
    void updateTxtTime();

    // Starting.
    void onStart();
    bool checkImputData();
    void sendCreatetGame();
    void onCreateGameSuccess(const Payload& payload);
    void onCreateGameFail(const Payload& payload);
    void announceInConversation(TexasHoldemConfig& config);
    void openCreatedTable(TexasHoldemConfig& config);

    const BlindLevel& level() const { return kBlindLevels[m_chipIndex]; }

    GameConfig::CreateType m_createType = GameConfig::CreateInHall;
    int m_fromID = -1;
    std::string m_fromName;
    int m_chipIndex = 0;
    int m_timeIndex = 0;
    int m_timePercent = kPlayTimes[0].percent;
    int m_timeTarget = kPlayTimes[0].percent;
    bool m_isTimeSliding = false;
    // From a press on the time slider until the slider reports where it landed, or the finger moves.
    bool m_awaitingPressPercent = false;
    float m_timeLabelUpY = 0;
    float m_timeLabelDownY = 0;
    int m_score = 0;

    TextField* m_gameName = nullptr;
    Text* m_blinds = nullptr;
    Text* m_bringIn = nullptr;
    Text* m_totalChips = nullptr;
    Text* m_serviceCharge = nullptr;
    Slider* m_chipSlider = nullptr;
    Slider* m_timeSlider = nullptr;
    std::array<Text*, kStopCount> m_timeLabels{};
    Switch* m_controlBuyIn = nullptr;
    Switch* m_insurance = nullptr;
};

}  // namespace zavolo
