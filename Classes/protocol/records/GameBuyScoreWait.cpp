/*
 * Builds the pending buy-in record under type id 2 and writes its table code and remaining time as
 * JSON.
 */
#include "protocol/records/GameBuyScoreWait.h"

#include "core/util/JsonHelper.h"

namespace zavolo {

GameBuyScoreWait::GameBuyScoreWait() : GameDataBase(kType) {
    setGameCode(0);
}

std::string GameBuyScoreWait::getStringData() {
    JsonHelper json;
    json.setInt("m_gameCode", getGameCode());
    json.setInt("m_leftTime", m_leftTime);
    return json.toString();
}

}  // namespace zavolo
