/*
 * Builds the record of a player's action under type id 13 and writes its chairs and amounts as
 * JSON for diagnostics.
 */
#include "protocol/records/GameOperate.h"

#include "core/util/JsonHelper.h"

namespace zavolo {

GameOperate::GameOperate() : GameDataBase(kType) {}

// The kind of move is not in the text. When the betting round is over, m_nextAction appears as
// 999, the value of kNoChair.
std::string GameOperate::getStringData() {
    JsonHelper json;
    json.setInt("m_gameCode", getGameCode());
    json.setInt("m_action", m_action);
    json.setInt("m_actionAddScore", m_actionAddScore);
    json.setInt("m_actionScore", m_actionScore);
    json.setInt("m_nextAction", m_nextAction);
    json.setInt("m_nextActionScore", m_nextActionScore);
    json.setInt("m_nextActionBetScore", m_nextActionBetScore);
    json.setInt("m_nextActionCallToBlance", m_nextActionCallToBlance);
    json.setInt("m_nextActionMinRaise", m_nextActionMinRaise);
    json.setInt("m_potScore", m_potScore);
    json.setInt("m_blanceScore", m_blanceScore);
    return json.toString();
}

}  // namespace zavolo
