#pragma once

// What the message store driver and the program that kills it agree on: whose folders it stores in, the
// conversations it writes to and how its messages read.

#include <array>
#include <chrono>
#include <string>

#include "core/Zavolo.h"
#include "hall/data/message/ChatMsgData.h"

namespace zavolo::kills {

using namespace std::chrono_literals;

constexpr int kUser = 20031;
// No run stores more; the numbers of one run start this far after those of the run before.
constexpr int kMostMessagesARun = 100000;
constexpr auto kStartOfTime = std::chrono::sys_days(2024y / 3 / 15) + 12h;

struct Conversation {
    int targetID;
    ChatMsgData::ChatMsgFrom from;
    const char* name;

    std::string file() const { return ChatMsgData::makeLocalFileKey(targetID, from); }
};

// Each has a notice of its own: their ids differ, as the notices' keys hold only the id.
inline const std::array<Conversation, 3> kConversations{{
    {57, ChatMsgData::FromFriend, "Bob"},
    {58, ChatMsgData::FromFriend, "Carol"},
    {9001, ChatMsgData::FromClub, "Friday club"},
}};

inline std::string content(int number) {
    return fmt::format("message {}", number);
}

}  // namespace zavolo::kills
