/*
 * Writes a record's game code, index and count as JSON text; the cards and the flip flag stay out.
 */
#include "protocol/records/GameSendPoker.h"

#include "core/util/JsonHelper.h"

namespace zavolo {

GameSendPoker::GameSendPoker() : GameDataBase(kType) {}

std::string GameSendPoker::getStringData() {
    JsonHelper json;
    json.setInt("m_gameCode", getGameCode());
    json.setInt("m_index", m_index);
    json.setInt("m_count", m_count);
    return json.toString();
}

}  // namespace zavolo
