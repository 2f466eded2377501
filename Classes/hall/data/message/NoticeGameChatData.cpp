/*
 * Combines a table's configuration with the latest message of its chat into one notice, and
 * converts it to JSON and back. The configuration is copied once, at construction, while
 * updateChatMsgData() can replace the message part at any time, on a reloaded notice too. The
 * table code serves both as a member and as the data ID, which is what ties the notice to its key.
 */
#include "hall/data/message/NoticeGameChatData.h"

#include "core/util/JsonHelper.h"
#include "protocol/GameConfig.h"

namespace zavolo {
namespace {

constexpr int kGameChatSortLevel = 1;

}  // namespace

NoticeGameChatData::NoticeGameChatData(ChatMsgData* msg, GameConfig* config)
    : NoticeMsgData(TypeGameChat, kGameChatSortLevel, -1) {
    // With either one missing the data ID stays -1, and the notice belongs to no table.
    if (!msg || !config)
        return;
    setDataID(config->getGameCode());
    setIcon(packagedPicture(config->getCreaterIcon()));
    setTitle(config->getGameName());
    m_gameState = config->getGameState();
    m_gameIcon = config->getGameIcon();
    m_gameName = config->getGameName();
    m_gameID = config->getGameID();
    m_gameCode = config->getGameCode();
    m_gameTime = config->getGameTime();
    m_createTime = config->getCreateTime();
    m_createrID = config->getCreaterID();
    m_gameType = config->getGameType();
    m_gameConfig = config->getStringData();
    // Shares the path of later messages, so a new notice and a refreshed one fill the message
    // members alike.
    updateChatMsgData(msg);
}

NoticeGameChatData::NoticeGameChatData(const std::string& text) : NoticeMsgData(TypeGameChat, kGameChatSortLevel, -1) {
    JsonHelper json;
    if (json.parse(text)) {
        readBaseMembers(json);
        json.getValue("_gameState", m_gameState);
        json.getValue("m_gameIcon", m_gameIcon);
        json.getValue("m_gameName", m_gameName);
        json.getValue("m_gameID", m_gameID);
        json.getValue("m_gameCode", m_gameCode);
        json.getValue("m_gameTime", m_gameTime);
        // Stored as seconds under "_startTime" although the member is the creation time; both
        // sides must keep that name. The fallback is time 0.
        m_createTime = json.getDateTime("_startTime", DateTime(0L));
        json.getValue("m_createrID", m_createrID);
        json.getValue("m_localFileKey", m_localFileKey);
        json.getValue("m_isReceive", m_isReceive);
        json.getValue("m_senderName", m_senderName);
        json.getValue("_gameType", m_gameType);
        json.getValue("m_gameConfig", m_gameConfig);
    }
    // Overrides the sort level just read from the text, so the constant applies to older entries
    // as well.
    setSortLevel(kGameChatSortLevel);
}

std::string NoticeGameChatData::getStringData() const {
    JsonHelper json;
    writeBaseMembers(json);
    json.setValue("_gameState", m_gameState);
    json.setValue("m_gameIcon", m_gameIcon);
    json.setValue("m_gameName", m_gameName);
    json.setValue("m_gameID", m_gameID);
    json.setValue("m_gameCode", m_gameCode);
    json.setValue("m_gameTime", m_gameTime);
    json.setValue("_startTime", m_createTime.TimeSeconds());
    json.setValue("m_createrID", m_createrID);
    json.setValue("m_localFileKey", m_localFileKey);
    json.setValue("m_isReceive", m_isReceive);
    json.setValue("m_senderName", m_senderName);
    json.setValue("_gameType", m_gameType);
    json.setValue("m_gameConfig", m_gameConfig);
    return json.toString();
}

void NoticeGameChatData::updateChatMsgData(ChatMsgData* msg) {
    if (!msg)
        return;
    setContent(msg->getContent());
    setTime(msg->getTime());
    // Overwrites the count instead of adding to it. A caller that wants the running count must
    // keep the earlier notice and pass it to updateNewCount() afterwards.
    setNewCount(msg->getIsRead() ? 0 : 1);
    m_senderName = msg->getSenderName();
    m_localFileKey = msg->getLocalFileKey(ChatMsgData::FromGameChat);
}

std::string NoticeGameChatData::getDataKeyWithGameCode(int tableCode) {
    // Gives the same key as getDataKey() on that table's notice, so it can be looked up without
    // building one: table 5021 gives "2_5021".
    return makeDataKey(TypeGameChat, tableCode);
}

}  // namespace zavolo
