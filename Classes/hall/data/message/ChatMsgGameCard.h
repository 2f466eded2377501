#pragma once

#include "hall/data/message/ChatMsgData.h"

namespace zavolo {

// A game card shared into a conversation: a table's name, type, blinds and the sharer's win. Made empty, both its
// content and its game name are the short label that lists show.
class ChatMsgGameCard : public ChatMsgData {
public:
    ChatMsgGameCard();
    explicit ChatMsgGameCard(const std::string& text);

    std::string getStringData() const override;
    ChatMsgData* clone() const override;

    int getGameCode() const { return m_gameCode; }
    int getGameCardID() const { return m_gameCardID; }
    std::string getGameName() const { return m_gameName; }
    std::string getGameTypeName() const { return m_gameTypeName; }
    int getWinScore() const { return m_winScore; }
    int getSmallBlindScore() const { return m_smallBlindScore; }

    void setGameCode(int code) { m_gameCode = code; }
    void setGameCardID(int id) { m_gameCardID = id; }
    void setGameTypeName(std::string name) { m_gameTypeName = std::move(name); }
    void setWinScore(int score) { m_winScore = score; }
    void setSmallBlindScore(int score) { m_smallBlindScore = score; }
    void setGameName(std::string name) { m_gameName = std::move(name); }

private:
    int m_gameCode = 0;
    int m_gameCardID = -1;
    std::string m_gameTypeName;
    int m_winScore = 0;
    int m_smallBlindScore = 1;
    std::string m_gameName;
};

}  // namespace zavolo
