/*
 * Builds the completed buy-in record under type id 3 and writes its fields as JSON; a chair that
 * was not set appears as 999.
 */
#include "protocol/records/GameBuyScoreSuccess.h"

#include "core/util/JsonHelper.h"

namespace zavolo {

GameBuyScoreSuccess::GameBuyScoreSuccess() : GameDataBase(kType) {
    setGameCode(0);
}

std::string GameBuyScoreSuccess::getStringData() {
    JsonHelper json;
    json.setInt("m_gameCode", getGameCode());
    json.setInt("m_playerID", m_playerID);
    json.setInt("m_chairNumber", m_chairNumber);
    json.setInt("m_score", m_score);
    return json.toString();
}

}  // namespace zavolo
