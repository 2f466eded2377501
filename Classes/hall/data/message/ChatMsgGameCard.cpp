#include "hall/data/message/ChatMsgGameCard.h"

#include "core/Languages.h"
#include "core/util/JsonHelper.h"

namespace zavolo {

ChatMsgGameCard::ChatMsgGameCard() : ChatMsgData(TypeGameCard) {
    m_gameName = Languages::getInstance()->getStringForKey("ShortChatGameCard");
    setContent(m_gameName);
}

ChatMsgGameCard::ChatMsgGameCard(const std::string& text) : ChatMsgGameCard() {
    JsonHelper json;
    if (!json.parse(text))
        return;
    readBaseMembers(json);
    json.getValue("m_gameCode", m_gameCode);
    json.getValue("m_gameCardID", m_gameCardID);
    json.getValue("m_gameTypeName", m_gameTypeName);
    json.getValue("m_winScore", m_winScore);
    json.getValue("m_smallBlindScore", m_smallBlindScore);
    json.getValue("m_gameName", m_gameName);
}

std::string ChatMsgGameCard::getStringData() const {
    JsonHelper json;
    writeBaseMembers(json);
    json.setValue("m_gameCode", m_gameCode);
    json.setValue("m_gameCardID", m_gameCardID);
    json.setValue("m_gameTypeName", m_gameTypeName);
    json.setValue("m_winScore", m_winScore);
    json.setValue("m_smallBlindScore", m_smallBlindScore);
    json.setValue("m_gameName", m_gameName);
    return json.toString();
}

ChatMsgData* ChatMsgGameCard::clone() const {
    auto* copy = make<ChatMsgGameCard>();
    copyTo(copy);
    copy->m_gameCode = m_gameCode;
    copy->m_gameCardID = m_gameCardID;
    copy->m_gameTypeName = m_gameTypeName;
    copy->m_winScore = m_winScore;
    copy->m_smallBlindScore = m_smallBlindScore;
    copy->m_gameName = m_gameName;
    return copy;
}

}  // namespace zavolo
