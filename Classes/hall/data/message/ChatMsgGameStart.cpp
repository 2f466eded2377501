#include "hall/data/message/ChatMsgGameStart.h"

#include "core/Languages.h"
#include "core/util/JsonHelper.h"
#include "protocol/GameConfig.h"

namespace zavolo {

ChatMsgGameStart::ChatMsgGameStart() : ChatMsgData(TypeGameStart) {
    setContent(Languages::getInstance()->getStringForKey("ShortChatGameStart"));
}

ChatMsgGameStart::ChatMsgGameStart(const std::string& text) : ChatMsgData(TypeGameStart) {
    JsonHelper json;
    if (!json.parse(text))
        return;
    readBaseMembers(json);
    readOwnMembers(json);
}

void ChatMsgGameStart::readOwnMembers(const JsonHelper& json) {
    json.getValue("m_gameID", m_gameID);
    json.getValue("m_gameCode", m_gameCode);
    json.getValue("_gameType", m_gameType);
    json.getValue("m_gameConfig", m_gameConfig);
}

std::string ChatMsgGameStart::getStringData() const {
    JsonHelper json;
    writeBaseMembers(json);
    json.setValue("m_gameID", m_gameID);
    json.setValue("m_gameCode", m_gameCode);
    json.setValue("_gameType", m_gameType);
    json.setValue("m_gameConfig", m_gameConfig);
    return json.toString();
}

ChatMsgData* ChatMsgGameStart::clone() const {
    auto* copy = make<ChatMsgGameStart>();
    copyTo(copy);
    copy->m_gameID = m_gameID;
    copy->m_gameCode = m_gameCode;
    copy->m_gameType = m_gameType;
    copy->m_gameConfig = m_gameConfig;
    return copy;
}

void ChatMsgGameStart::setGameConfig(GameConfig* config) {
    if (!config)
        return;
    m_gameID = config->getGameID();
    m_gameCode = config->getGameCode();
    m_gameType = config->getGameType();
    setContent(config->getGameTypeName());
    m_gameConfig = config->getStringData();
}

}  // namespace zavolo
