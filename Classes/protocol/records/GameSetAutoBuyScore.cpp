/*
 * Starts the record at game code 0 and writes that code, the approval switch and both multiples as
 * JSON; an unfilled record gives false, 1 and 1.
 */
#include "protocol/records/GameSetAutoBuyScore.h"

#include "core/util/JsonHelper.h"

namespace zavolo {

GameSetAutoBuyScore::GameSetAutoBuyScore() : GameDataBase(kType) {
    setGameCode(0);
}

std::string GameSetAutoBuyScore::getStringData() {
    JsonHelper json;
    json.setInt("m_gameCode", getGameCode());
    json.setBool("m_isControlBuyScore", m_isControlBuyScore);
    json.setInt("m_minBuyScoreRate", m_minBuyScoreRate);
    json.setInt("m_maxBuyScoreRate", m_maxBuyScoreRate);
    return json.toString();
}

}  // namespace zavolo
