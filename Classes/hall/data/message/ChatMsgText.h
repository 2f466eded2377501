#pragma once

#include "hall/data/message/ChatMsgData.h"

namespace zavolo {

// A plain text message; its content is the text.
class ChatMsgText : public ChatMsgData {
public:
    ChatMsgText();
    explicit ChatMsgText(const std::string& text);

    std::string getStringData() const override;
    ChatMsgData* clone() const override;
};

}  // namespace zavolo
