#pragma once

#include "hall/data/message/ChatMsgData.h"

namespace zavolo {

class GameConfig;

// Tells a conversation that a table was opened in it, carrying the table's configuration as its JSON text. Made
// empty, its content is the short label that lists show; read from text, the content is what the text holds.
class ChatMsgGameStart : public ChatMsgData {
public:
    ChatMsgGameStart();
    explicit ChatMsgGameStart(const std::string& text);

    std::string getStringData() const override;
    ChatMsgData* clone() const override;

    int getGameID() const { return m_gameID; }
    int getGameCode() const { return m_gameCode; }
    // A GameConfig::GameType.
    int getGameType() const { return m_gameType; }
    std::string getGameConfig() const { return m_gameConfig; }

    void setGameID(int id) { m_gameID = id; }
    void setGameCode(int code) { m_gameCode = code; }
    void setGameType(int type) { m_gameType = type; }
    void setGameConfig(std::string configText) { m_gameConfig = std::move(configText); }
    // Takes the table's id, code and type, shows its type's name as the content and keeps its text. Null is ignored.
    void setGameConfig(GameConfig* config);

private:
    void readOwnMembers(const JsonHelper& json);

    int m_gameID = 0;
    int m_gameCode = 0;
    int m_gameType = 0;
    std::string m_gameConfig;
};

}  // namespace zavolo
