#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "protocol/wire/Wire.h"

// Received chat messages: the hall's (105/10) and a table's (199/80) come as the same records, one after another.
namespace zavolo::wire {

// The head of one chat message; the body of `bodyLength` bytes follows it.
struct ChatHead {
    // The conversation kind, a ChatMsgData::ChatMsgFrom.
    std::uint8_t from;
    // Sender and target; the message's JSON text names them again.
    std::uint8_t sender[68];
    // The table of a table's chat.
    WireInt gameCode;
    // A ChatMsgData::ChatMsgType.
    std::uint8_t msgType;
    WireU16 bodyLength;
};
static_assert(sizeof(ChatHead) == 76);

// One chat record as it came. The body is the JSON text's length (4 bytes), the text, and then any voice bytes.
struct ChatRecord {
    ChatHead head;
    // At least one byte.
    ByteView json;
    // What follows the text.
    ByteView clip;

    // The JSON text up to its first zero byte.
    std::string text() const;
};

// Hands each record of a chat payload whose body holds a text to `each`, in order; the others give nothing. False when
// a record runs past the payload's end: it and whatever follows are left out, the records before it have been handed
// on.
bool forEachChatRecord(ByteView payload, const std::function<void(const ChatRecord&)>& each);

}  // namespace zavolo::wire
