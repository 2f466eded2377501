/*
 * Turns a started table into a small JSON record and back, under a key built from the table code
 * alone, so two notices of one table share an entry.
 */
#include "hall/data/message/GameMsgData.h"

#include "core/util/JsonHelper.h"
#include "protocol/GameConfig.h"

namespace zavolo {

// A negative origin means that there is none: -1 with creator 52 gives 52, while 0 is kept as it
// is.
GameMsgData::GameMsgData(GameConfig* config)
    : m_gameCode(config->getGameCode()),
      m_gameFromID(config->getGameFromID() < 0 ? config->getCreaterID() : config->getGameFromID()),
      m_gameConfig(config->getStringData()) {}

GameMsgData::GameMsgData(int tableCode, int fromID, std::string configText)
    : m_gameCode(tableCode), m_gameFromID(fromID), m_gameConfig(std::move(configText)) {}

GameMsgData::GameMsgData(const std::string& text) {
    // Text that does not parse leaves the members at their initial values, with table code 0.
    JsonHelper json;
    if (!json.parse(text))
        return;
    json.getValue("m_gameCode", m_gameCode);
    json.getValue("m_gameFromID", m_gameFromID);
    json.getValue("m_gameConfig", m_gameConfig);
    json.getValue("m_toDelete", m_toDelete);
}

std::string GameMsgData::getStringData() const {
    JsonHelper json;
    json.setValue("m_gameCode", m_gameCode);
    json.setValue("m_gameFromID", m_gameFromID);
    json.setValue("m_gameConfig", m_gameConfig);
    json.setValue("m_toDelete", m_toDelete);
    return json.toString();
}

std::string GameMsgData::getDataKey() const {
    return fmt::format("{}_{}", m_gameCode, 4);
}

}  // namespace zavolo
