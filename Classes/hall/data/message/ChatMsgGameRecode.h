#pragma once

#include "hall/data/message/ChatMsgData.h"

namespace zavolo {

// A finished table's result shared into a conversation: its name, type name and when it ran.
class ChatMsgGameRecode : public ChatMsgData {
public:
    ChatMsgGameRecode();
    explicit ChatMsgGameRecode(const std::string& text);

    std::string getStringData() const override;
    ChatMsgData* clone() const override;

    std::string getGameName() const { return m_gameName; }
    std::string getGameTypeName() const { return m_gameTypeName; }
    DateTime getStartTime() const { return m_startTime; }
    DateTime getCloseTime() const { return m_closeTime; }

    void setGameName(std::string name) { m_gameName = std::move(name); }
    void setGameTypeName(std::string name) { m_gameTypeName = std::move(name); }

private:
    std::string m_gameName;
    std::string m_gameTypeName;
    DateTime m_startTime;
    DateTime m_closeTime;
};

}  // namespace zavolo
