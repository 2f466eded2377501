#pragma once

#include "hall/data/message/ChatMsgData.h"

namespace zavolo {

// A title line in a conversation. Made empty, its content is the short label that lists show for it.
class ChatMsgTitle : public ChatMsgData {
public:
    ChatMsgTitle();
    // Read from text it has no label: the content is what the text holds.
    explicit ChatMsgTitle(const std::string& text);

    std::string getStringData() const override;
    ChatMsgData* clone() const override;
};

}  // namespace zavolo
