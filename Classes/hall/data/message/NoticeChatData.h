#pragma once

#include "hall/data/message/ChatMsgData.h"
#include "hall/data/message/NoticeMsgData.h"

namespace zavolo {

// The notice of one chat conversation, "1_<target id>": the target's name and picture, the latest message and the
// name of the conversation's file.
class NoticeChatData : public NoticeMsgData {
public:
    // From the conversation's latest message; without one, the defaults. Only a packaged picture is taken as icon.
    NoticeChatData(ChatMsgData::ChatMsgFrom from, ChatMsgData* msg);
    explicit NoticeChatData(const std::string& text);

    std::string getStringData() const override;

    ChatMsgData::ChatMsgFrom getFromType() const { return m_fromType; }
    std::string getLocalFileKey() const { return m_localFileKey; }
    bool getIsReceive() const { return m_isReceive; }
    std::string getSenderName() const { return m_senderName; }

private:
    ChatMsgData::ChatMsgFrom m_fromType = ChatMsgData::FromFriend;
    std::string m_localFileKey;
    bool m_isReceive = true;
    std::string m_senderName;
};

}  // namespace zavolo
