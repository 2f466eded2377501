#include "hall/data/message/ChatMsgData.h"

#include <stdexcept>

#include "core/util/JsonHelper.h"
#include "hall/data/UserData.h"

namespace zavolo {

ChatMsgData::ChatMsgData(ChatMsgType type) : m_id(0), m_chatMsgType(type) {
    m_id = m_time.Millisecond();
}

std::string ChatMsgData::getStringData() const {
    throw std::logic_error("The method or operation is not implemented.");
}

ChatMsgData* ChatMsgData::clone() const {
    throw std::logic_error("The method or operation is not implemented.");
}

std::string ChatMsgData::getJsonString() const {
    JsonHelper json;
    writeBaseMembers(json);
    return json.toString();
}

void ChatMsgData::writeBaseMembers(JsonHelper& json) const {
    json.setValue("m_id", m_id);
    json.setValue("_chatMsgType", static_cast<int>(m_chatMsgType));
    json.setValue("m_senderID", m_senderID);
    json.setValue("m_senderName", m_senderName);
    json.setValue("m_senderIcon", m_senderIcon);
    json.setValue("m_receiverID", m_receiverID);
    json.setValue("m_receiveName", m_receiveName);
    json.setValue("m_receiveIcon", m_receiveIcon);
    json.setValue("m_content", m_content);
    json.setValue("_time", m_time.TimeSeconds());
    json.setValue("m_isSendSuccess", m_isSendSuccess);
    json.setValue("m_isRead", m_isRead);
}

void ChatMsgData::initWithJson(const std::string& text) {
    JsonHelper json;
    if (json.parse(text))
        readBaseMembers(json);
}

void ChatMsgData::readBaseMembers(const JsonHelper& json) {
    json.getValue("m_id", m_id);
    json.getValue("m_senderID", m_senderID);
    json.getValue("m_senderName", m_senderName);
    json.getValue("m_senderIcon", m_senderIcon);
    json.getValue("m_receiverID", m_receiverID);
    json.getValue("m_receiveName", m_receiveName);
    json.getValue("m_receiveIcon", m_receiveIcon);
    json.getValue("m_content", m_content);
    m_time = json.getDateTime("_time", DateTime(0L));
    json.getValue("m_isSendSuccess", m_isSendSuccess);
    json.getValue("m_isRead", m_isRead);
}

void ChatMsgData::copyTo(ChatMsgData* other) const {
    other->m_senderID = m_senderID;
    other->m_senderName = m_senderName;
    other->m_senderIcon = m_senderIcon;
    other->m_receiverID = m_receiverID;
    other->m_receiveName = m_receiveName;
    other->m_receiveIcon = m_receiveIcon;
    other->m_content = m_content;
    other->m_time = m_time;
    other->m_isSendSuccess = m_isSendSuccess;
    other->m_isRead = m_isRead;
    other->m_chatMsgFrom = m_chatMsgFrom;
}

ChatMsgData::ChatMsgType ChatMsgData::checkType(const std::string& text) {
    JsonHelper json;
    if (!json.parse(text))
        return TypeUnknown;
    return static_cast<ChatMsgType>(json.getInt("_chatMsgType"));
}

std::string ChatMsgData::makeLocalFileKey(int targetID, ChatMsgFrom from) {
    return fmt::format("{}_{}.xml", targetID, static_cast<int>(from));
}

std::string ChatMsgData::getLocalFileKey(ChatMsgFrom from) const {
    return makeLocalFileKey(m_receiverID, from);
}

std::string ChatMsgData::getDataKey() const {
    return fmt::format("{}_{}", m_time.ToString("%Y%m%d%H%M%S"), m_id);
}

bool ChatMsgData::isMyChatMsg() const {
    return UserData::getInstance()->isSelf(m_senderID);
}

}  // namespace zavolo
