#pragma once

#include "hall/data/message/ChatMsgData.h"
#include "hall/data/message/NoticeMsgData.h"

namespace zavolo {

class GameConfig;

// The notice of one table's waiting-room chat, "2_<table code>": the table's name, its creator's picture, the latest
// message, and what opening the table again needs (its state and its configuration's JSON text).
class NoticeGameChatData : public NoticeMsgData {
public:
    // Both are required. Only a packaged picture is taken as icon.
    NoticeGameChatData(ChatMsgData* msg, GameConfig* config);
    explicit NoticeGameChatData(const std::string& text);

    std::string getStringData() const override;

    // Takes the latest message: its content, time, sender and read state (the unread count becomes 0 or 1).
    // Null is ignored.
    void updateChatMsgData(ChatMsgData* msg);

    // The key of a table's notice.
    static std::string getDataKeyWithGameCode(int tableCode);

    // A GameConfig::GameState: 1 waiting room, 2 started, anything else ended.
    int getGameState() const { return m_gameState; }
    void setGameState(int state) { m_gameState = state; }
    std::string getGameIcon() const { return m_gameIcon; }
    std::string getGameName() const { return m_gameName; }
    int getGameID() const { return m_gameID; }
    int getGameCode() const { return m_gameCode; }
    // Minutes.
    int getGameTime() const { return m_gameTime; }
    DateTime getCreateTime() const { return m_createTime; }
    int getCreaterID() const { return m_createrID; }
    std::string getLocalFileKey() const { return m_localFileKey; }
    bool getIsReceive() const { return m_isReceive; }
    std::string getSenderName() const { return m_senderName; }
    // A GameConfig::GameType.
    int getGameType() const { return m_gameType; }
    std::string getGameConfig() const { return m_gameConfig; }

private:
    int m_gameState = 0;
    std::string m_gameIcon;
    std::string m_gameName;
    int m_gameID = 0;
    int m_gameCode = 0;
    int m_gameTime = 0;
    DateTime m_createTime;
    int m_createrID = 0;
    std::string m_localFileKey;
    bool m_isReceive = true;
    std::string m_senderName;
    int m_gameType = 0;
    std::string m_gameConfig;
};

}  // namespace zavolo
