/*
 * Builds the departure record under type id 9 and writes table code, player and chair as JSON.
 */
#include "protocol/records/GameLeave.h"

#include "core/util/JsonHelper.h"

namespace zavolo {

GameLeave::GameLeave() : GameDataBase(kType) {}

std::string GameLeave::getStringData() {
    JsonHelper json;
    json.setInt("m_gameCode", getGameCode());
    json.setInt("m_playerID", m_playerID);
    json.setInt("m_chairNumber", m_chairNumber);
    return json.toString();
}

}  // namespace zavolo
