#pragma once

#include <cstddef>
#include <functional>

#include "engine/base/Bytes.h"

// The one way out to the game server for the protocol's senders: every command goes on the hall connection.
namespace zavolo {

class ChatMsgData;

// The most that one outgoing chat record may hold, head and body.
inline constexpr std::size_t kChatRecordLimit = 16000;

// Hands one record to the connection under its command ids. True when the frame went out. GL thread.
bool sendToServer(int mainCmdId, int subCmdId, engine::ByteView record);

template <engine::PlainRecord Record>
bool sendToServer(int mainCmdId, int subCmdId, const Record& record) {
    return sendToServer(mainCmdId, subCmdId, engine::bytesOf(record));
}

// Sends a chat message as its record: the 12-byte head, the length of the message's JSON text, the text and, for a
// voice message (msgType 6), the clip bytes that the message carries. False, with nothing sent, for no message or a
// record longer than kChatRecordLimit.
bool sendChatToServer(int mainCmdId, int subCmdId, int fromType, int senderID, int targetID, int msgType,
                      ChatMsgData* message);

// While set, the frames go to `tap` in place of the connection, and its answer is the result: tests see there
// exactly what would have been sent. An empty function ends that.
using OutgoingTap = std::function<bool(int mainCmdId, int subCmdId, engine::ByteView record)>;
void setOutgoingTap(OutgoingTap tap);

}  // namespace zavolo
