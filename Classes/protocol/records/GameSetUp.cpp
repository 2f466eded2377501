/*
 * Starts the record at game code 0 and writes code, player and chair as JSON; kNoChair is written
 * until a chair is set.
 */
#include "protocol/records/GameSetUp.h"

#include "core/util/JsonHelper.h"

namespace zavolo {

GameSetUp::GameSetUp() : GameDataBase(kType) {
    setGameCode(0);
}

std::string GameSetUp::getStringData() {
    JsonHelper json;
    json.setInt("m_gameCode", getGameCode());
    json.setInt("m_playerID", m_playerID);
    json.setString("m_playerName", m_playerName);
    json.setInt("m_chairNumber", m_chairNumber);
    return json.toString();
}

}  // namespace zavolo
