/*
 * Builds a text message whose stored form is the base class's JSON; clone() fills a new object
 * through copyTo().
 */
#include "hall/data/message/ChatMsgText.h"

namespace zavolo {

ChatMsgText::ChatMsgText() : ChatMsgData(TypeText) {}

ChatMsgText::ChatMsgText(const std::string& text) : ChatMsgText() {
    initWithJson(text);
}

std::string ChatMsgText::getStringData() const {
    return getJsonString();
}

ChatMsgData* ChatMsgText::clone() const {
    auto* copy = make<ChatMsgText>();
    copyTo(copy);
    return copy;
}

}  // namespace zavolo
