/*
 * Builds the refused buy-in record under type id 4 and writes its table code and error code as
 * JSON.
 */
#include "protocol/records/GameBuyScoreError.h"

#include "core/util/JsonHelper.h"

namespace zavolo {

GameBuyScoreError::GameBuyScoreError() : GameDataBase(kType) {
    setGameCode(0);
}

std::string GameBuyScoreError::getStringData() {
    JsonHelper json;
    json.setInt("m_gameCode", getGameCode());
    json.setInt("m_errorCode", m_errorCode);
    return json.toString();
}

}  // namespace zavolo
