/*
 * Holds what game configurations have in common and carries it as JSON. getJsonString and
 * initWithJson use the same keys, so a key has to be changed in both. checkType reads just the
 * type from such a text, without a GameConfig having to exist.
 */
#include "protocol/GameConfig.h"

#include <stdexcept>

#include "core/util/Format.h"
#include "core/util/JsonHelper.h"

namespace zavolo {

GameConfig::GameConfig(GameType type) : m_gameType(type) {
    // Joins the autorelease pool as it is made, so it has to come from `new`, and whoever keeps it
    // longer has to retain it.
    autorelease();
}

std::string GameConfig::getGameTypeName() {
    return "[Game]";
}

std::string GameConfig::getGameIcon() {
    return "";
}

std::string GameConfig::getStringData() {
    throw std::logic_error("The method or operation is not implemented.");
}

std::string GameConfig::getJsonString() {
    JsonHelper json;
    json.setInt("_gameType", m_gameType);
    json.setInt("m_gameID", m_gameID);
    json.setInt("m_gameCode", m_gameCode);
    json.setString("m_gameName", m_gameName);
    json.setInt("_createType", m_createType);
    json.setInt("m_createrID", m_createrID);
    json.setString("m_createrName", m_createrName);
    json.setString("m_createrIcon", m_createrIcon);
    json.setInt("m_gameFromID", m_gameFromID);
    json.setString("m_gameFromName", m_gameFromName);
    json.setInt("_gameState", m_gameState);
    json.setInt("m_gameTime", m_gameTime);
    json.setInt("_createTime", m_createTime.TimeSeconds());
    return json.toString();
}

void GameConfig::initWithJson(const std::string& text) {
    JsonHelper json;
    // Text that does not parse leaves every field as it was.
    if (!json.parse(text))
        return;
    m_gameType = static_cast<GameType>(json.getInt("_gameType"));
    json.getValue("m_gameID", m_gameID);
    json.getValue("m_gameCode", m_gameCode);
    json.getValue("m_gameName", m_gameName);
    m_createType = static_cast<CreateType>(json.getInt("_createType"));
    json.getValue("m_createrID", m_createrID);
    json.getValue("m_createrName", m_createrName);
    json.getValue("m_createrIcon", m_createrIcon);
    json.getValue("m_gameFromID", m_gameFromID);
    json.getValue("m_gameFromName", m_gameFromName);
    m_gameState = static_cast<GameState>(json.getInt("_gameState"));
    json.getValue("m_gameTime", m_gameTime);
    // Read as it is written, in epoch seconds that fit an int: a larger value, which a peer's message may carry,
    // counts as missing, so that no later sum with it runs past 64 bits.
    m_createTime = DateTime(json.getInt("_createTime"));
}

int GameConfig::checkType(const std::string& text) {
    JsonHelper json;
    // Text that does not parse counts as Texas Hold'em.
    if (!json.parse(text))
        return TexasHoldem;
    return json.getInt("_gameType");
}

// ID 12 and code 345 give "12_345"; the underscore keeps them apart from 123 and 45.
std::string GameConfig::getDataKey() {
    return formatText("%d_%d", m_gameID, m_gameCode);
}

}  // namespace zavolo
