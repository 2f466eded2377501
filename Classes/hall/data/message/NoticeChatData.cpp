/*
 * Builds a conversation's notice from its latest message or from stored JSON, and writes it back.
 * Both constructors start with data ID -1, which stays when there is no message. The names written
 * in getStringData() must match those read in the text constructor, or a member is lost on reload.
 */
#include "hall/data/message/NoticeChatData.h"

#include "core/util/JsonHelper.h"

namespace zavolo {
namespace {

constexpr int kChatSortLevel = 100;

}  // namespace

NoticeChatData::NoticeChatData(ChatMsgData::ChatMsgFrom from, ChatMsgData* msg)
    : NoticeMsgData(TypeChat, kChatSortLevel, -1) {
    if (!msg)
        return;
    m_fromType = from;
    setDataID(msg->getReceiverID());
    setTitle(msg->getReceiveName());
    setIcon(packagedPicture(msg->getReceiveIcon()));
    setContent(msg->getContent());
    setTime(msg->getTime());
    m_localFileKey = msg->getLocalFileKey(from);
    // For an unread message the count set by the base class stands; the stored count is added
    // later by the caller.
    if (msg->getIsRead())
        setNewCount(0);
    m_senderName = msg->getSenderName();
}

NoticeChatData::NoticeChatData(const std::string& text) : NoticeMsgData(TypeChat, kChatSortLevel, -1) {
    JsonHelper json;
    if (json.parse(text)) {
        readBaseMembers(json);
        m_fromType = static_cast<ChatMsgData::ChatMsgFrom>(json.getInt("_fromType"));
        json.getValue("m_localFileKey", m_localFileKey);
        json.getValue("m_isReceive", m_isReceive);
        json.getValue("m_senderName", m_senderName);
    }
    // readBaseMembers() also takes the sort level from the text, so it is set again: a stored 5
    // still becomes 100.
    setSortLevel(kChatSortLevel);
}

std::string NoticeChatData::getStringData() const {
    JsonHelper json;
    writeBaseMembers(json);
    json.setValue("_fromType", static_cast<int>(m_fromType));
    json.setValue("m_localFileKey", m_localFileKey);
    json.setValue("m_isReceive", m_isReceive);
    json.setValue("m_senderName", m_senderName);
    return json.toString();
}

}  // namespace zavolo
