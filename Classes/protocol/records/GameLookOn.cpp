/*
 * Builds the spectator record under type id 8; its JSON shows chair 999 when the player had no
 * seat.
 */
#include "protocol/records/GameLookOn.h"

#include "core/util/JsonHelper.h"

namespace zavolo {

GameLookOn::GameLookOn() : GameDataBase(kType) {}

std::string GameLookOn::getStringData() {
    JsonHelper json;
    json.setInt("m_gameCode", getGameCode());
    json.setInt("m_playerID", m_playerID);
    json.setInt("m_chairNumber", m_chairNumber);
    return json.toString();
}

}  // namespace zavolo
