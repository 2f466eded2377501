#pragma once

#include "hall/data/message/ChatMsgData.h"

namespace zavolo {

// An expression that a player shows at a table, from the chair the player sits in. Its content is empty.
class ChatMsgGameExpression : public ChatMsgData {
public:
    ChatMsgGameExpression();
    explicit ChatMsgGameExpression(const std::string& text);

    std::string getStringData() const override;
    ChatMsgData* clone() const override;

    int getGameCode() const { return m_gameCode; }
    int getSenderChair() const { return m_senderChair; }
    int getExpressionID() const { return m_expressionID; }

    void setGameCode(int code) { m_gameCode = code; }
    void setSenderChair(int chair) { m_senderChair = chair; }
    void setExpressionID(int id) { m_expressionID = id; }

private:
    int m_gameCode = 0;
    int m_senderChair = -1;
    int m_expressionID = 0;
};

}  // namespace zavolo
