/*
 * Builds the record of a buy-in request under type id 1 and writes its table code, player, amount
 * and remaining time as JSON, with the member names as keys.
 */
#include "protocol/records/GameBuyScoreApply.h"

#include "core/util/JsonHelper.h"

namespace zavolo {

GameBuyScoreApply::GameBuyScoreApply() : GameDataBase(kType) {
    setGameCode(0);
}

std::string GameBuyScoreApply::getStringData() {
    JsonHelper json;
    json.setInt("m_gameCode", getGameCode());
    json.setInt("m_playerID", m_playerID);
    json.setString("m_playerName", m_playerName);
    json.setInt("m_score", m_score);
    json.setInt("m_leftTime", m_leftTime);
    return json.toString();
}

}  // namespace zavolo
