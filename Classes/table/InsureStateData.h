#pragma once

namespace zavolo {

// One chair's insurance as its seat's badge shows it: deciding with a count-down, not bought, bought, or paid out.
struct InsureStateData {
    enum Kind { Hidden = 0, Deciding = 1, NotBought = 2, Bought = 3, PaidOut = 4 };

    int kind = Hidden;
    int waitSeconds = 30;
    int buyScore = 0;
    int winScore = 0;

    static InsureStateData createWaitTimeData(int seconds);
    static InsureStateData createNotBuyData();
    // Not bought when the amount is below 1.
    static InsureStateData createBuyScoreData(int amount);
    static InsureStateData createWinScoreData(int amount);
};

}  // namespace zavolo
