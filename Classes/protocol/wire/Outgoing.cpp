/*
 * Sends protocol records to the game server and packs chat messages into one such record.
 * sendChatToServer builds the record and passes it to sendToServer, which gives it to the tap
 * while one is set and otherwise to the hall connection. The tap is a single function shared by
 * the whole program, so setOutgoingTap changes where later sends go.
 */
#include "protocol/wire/Outgoing.h"

#include <algorithm>
#include <string>

#include "core/Zavolo.h"
#include "hall/data/message/ChatMsgSound.h"
#include "net/socket/NetworkClient.h"
#include "protocol/wire/HallCommands.h"

namespace zavolo {
namespace {

OutgoingTap& tap() {
    static OutgoingTap s_tap;
    return s_tap;
}

}  // namespace

void setOutgoingTap(OutgoingTap outgoing) {
    tap() = std::move(outgoing);
}

bool sendToServer(int mainCmdId, int subCmdId, ByteView record) {
    if (tap())
        return tap()(mainCmdId, subCmdId, record);
    return NetworkClient::getInstance()->sendData(0, mainCmdId, subCmdId, record.data(),
                                                  static_cast<int>(record.size()));
}

bool sendChatToServer(int mainCmdId, int subCmdId, int fromType, int senderID, int targetID, int msgType,
                      ChatMsgData* message) {
    if (!message)
        return false;
    const std::string json = message->getStringData();
    ByteView clip;
    // A negative clip size counts as 0; cast as it is, it would turn into a huge length.
    if (const auto* sound = dynamic_cast<ChatMsgSound*>(message);
        sound && msgType == ChatMsgData::TypeSound && sound->m_soundData)
        clip = ByteView(sound->m_soundData, static_cast<std::size_t>(std::max(sound->m_soundDataSize, 0)));
    // JSON of 100 bytes and a clip of 2000 give 4 + 100 + 2000 = 2104; the head's own 12 bytes are
    // not counted.
    const std::size_t bodyLength = sizeof(WireInt) + json.size() + clip.size();
    // Must come before the head is built: within 16000 bytes the body length fits the head's
    // 16-bit field.
    if (sizeof(wire::ChatReqHead) + bodyLength > kChatRecordLimit)
        return false;
    const wire::ChatReqHead head{.fromType = static_cast<std::uint8_t>(fromType),
                                 .senderID = senderID,
                                 .targetID = targetID,
                                 .msgType = static_cast<std::uint8_t>(msgType),
                                 .bodyLength = static_cast<std::uint16_t>(bodyLength)};
    Bytes record;
    append(record, bytesOf(head));
    append(record, bytesOf(WireInt(static_cast<int>(json.size()))));
    append(record, bytesOfText(json));
    append(record, clip);
    return sendToServer(mainCmdId, subCmdId, ByteView(record));
}

}  // namespace zavolo
