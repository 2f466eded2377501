#pragma once

#include <string>

#include "hall/data/message/ChatMsgData.h"

namespace zavolo {

// Makes the chat message of a kind, with make<>(). The class always follows the kind asked for, never a kind that
// the text names. Null for a kind that has no class (TypeUnknown included).
class ChatMsgFactory {
public:
    static ChatMsgData* createChatMsgData(ChatMsgData::ChatMsgType type);
    static ChatMsgData* createChatMsgData(ChatMsgData::ChatMsgType type, const std::string& text);
};

}  // namespace zavolo
