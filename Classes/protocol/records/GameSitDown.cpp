/*
 * Writes the game code, player, chair, stack and playing flag as JSON; an unfilled record still
 * gives all six keys, with the defaults as values.
 */
#include "protocol/records/GameSitDown.h"

#include "core/util/JsonHelper.h"

namespace zavolo {

GameSitDown::GameSitDown() : GameDataBase(kType) {}

std::string GameSitDown::getStringData() {
    JsonHelper json;
    json.setInt("m_gameCode", getGameCode());
    json.setInt("m_playerID", m_playerID);
    json.setString("m_playerName", m_playerName);
    json.setInt("m_chairNumber", m_chairNumber);
    json.setInt("m_totalScore", m_totalScore);
    json.setBool("m_isPlaying", m_isPlaying);
    return json.toString();
}

}  // namespace zavolo
