#pragma once

#include <functional>

#include "engine/base/Bytes.h"

// The one way out to the game server for the protocol's senders: every command goes on the hall connection.
namespace zavolo {

// Hands one record to the connection under its command ids. True when the frame went out. GL thread.
bool sendToServer(int mainCmdId, int subCmdId, engine::ByteView record);

template <engine::PlainRecord Record>
bool sendToServer(int mainCmdId, int subCmdId, const Record& record) {
    return sendToServer(mainCmdId, subCmdId, engine::bytesOf(record));
}

// While set, the frames go to `tap` in place of the connection, and its answer is the result: tests see there
// exactly what would have been sent. An empty function ends that.
using OutgoingTap = std::function<bool(int mainCmdId, int subCmdId, engine::ByteView record)>;
void setOutgoingTap(OutgoingTap tap);

}  // namespace zavolo
