/*
 * Walks a chat payload record by record, splitting bodies into text and voice bytes that stay
 * views into the payload.
 */
#include "protocol/wire/ChatRecords.h"

#include <string_view>

namespace zavolo::wire {

std::string ChatRecord::text() const {
    const std::string_view text = textOf(json);
    // Without a zero byte, find gives npos and substr keeps everything.
    return std::string(text.substr(0, text.find('\0')));
}

bool forEachChatRecord(ByteView payload, const std::function<void(const ChatRecord&)>& each) {
    std::size_t offset = 0;
    while (offset < payload.size()) {
        const auto head = readRecord<ChatHead>(payload, offset);
        if (!head || payload.size() - offset - sizeof(ChatHead) < head->bodyLength)
            return false;
        const ByteView body = payload.subspan(offset + sizeof(ChatHead), head->bodyLength);
        // Advancing before the body checks lets continue reach the next record instead of
        // rereading this one forever.
        offset += sizeof(ChatHead) + head->bodyLength;

        const auto textLength = readRecord<WireInt>(body);
        // In a 10-byte body, a text length of 6 leaves an empty clip; 7 skips the record.
        if (!textLength || *textLength < 1 || static_cast<std::size_t>(*textLength) > body.size() - sizeof(WireInt))
            continue;
        const ByteView json = body.subspan(sizeof(WireInt), static_cast<std::size_t>(*textLength));
        each({.head = *head, .json = json, .clip = body.subspan(sizeof(WireInt) + json.size())});
    }
    return true;
}

}  // namespace zavolo::wire
