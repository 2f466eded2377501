/*
 * Writes the game code and the started flag as JSON; an unfilled record gives false for the flag.
 */
#include "protocol/records/StateStart.h"

#include "core/util/JsonHelper.h"

namespace zavolo {

StateStart::StateStart() : GameDataBase(kType) {}

std::string StateStart::getStringData() {
    JsonHelper json;
    json.setInt("m_gameCode", getGameCode());
    json.setBool("m_isStateStart", m_isStateStart);
    return json.toString();
}

}  // namespace zavolo
