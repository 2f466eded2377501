#include "hall/data/message/ChatMsgGameExpression.h"

#include "core/util/JsonHelper.h"

namespace zavolo {

ChatMsgGameExpression::ChatMsgGameExpression() : ChatMsgData(TypeGameExpression) {}

ChatMsgGameExpression::ChatMsgGameExpression(const std::string& text) : ChatMsgGameExpression() {
    JsonHelper json;
    if (!json.parse(text))
        return;
    readBaseMembers(json);
    json.getValue("m_gameCode", m_gameCode);
    json.getValue("m_senderChair", m_senderChair);
    json.getValue("m_expressionID", m_expressionID);
}

std::string ChatMsgGameExpression::getStringData() const {
    JsonHelper json;
    writeBaseMembers(json);
    json.setValue("m_gameCode", m_gameCode);
    json.setValue("m_senderChair", m_senderChair);
    json.setValue("m_expressionID", m_expressionID);
    return json.toString();
}

ChatMsgData* ChatMsgGameExpression::clone() const {
    auto* copy = make<ChatMsgGameExpression>();
    copyTo(copy);
    copy->m_gameCode = m_gameCode;
    copy->m_senderChair = m_senderChair;
    copy->m_expressionID = m_expressionID;
    return copy;
}

}  // namespace zavolo
