/*
 * Builds the insurance states that a seat's badge can show, each starting from the defaults and
 * filling in the number, if any, that its kind needs.
 */
#include "table/InsureStateData.h"

namespace zavolo {

InsureStateData InsureStateData::createWaitTimeData(int seconds) {
    InsureStateData data;
    data.kind = Deciding;
    data.waitSeconds = seconds;
    return data;
}

InsureStateData InsureStateData::createNotBuyData() {
    InsureStateData data;
    data.kind = NotBought;
    return data;
}

InsureStateData InsureStateData::createBuyScoreData(int amount) {
    InsureStateData data;
    data.buyScore = amount;
    // An amount of 1 is Bought; 0 or less is NotBought.
    data.kind = amount >= 1 ? Bought : NotBought;
    return data;
}

InsureStateData InsureStateData::createWinScoreData(int amount) {
    InsureStateData data;
    data.kind = PaidOut;
    data.winScore = amount;
    return data;
}

}  // namespace zavolo
