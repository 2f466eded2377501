/*
 * Stores a title message as the base class's JSON; clone() starts from the default constructor,
 * label lookup included, and calls copyTo() only afterwards.
 */
#include "hall/data/message/ChatMsgTitle.h"

#include "core/Languages.h"

namespace zavolo {

ChatMsgTitle::ChatMsgTitle() : ChatMsgData(TypeTitle) {
    setContent(Languages::getInstance()->getStringForKey("ShortChatTitle"));
}

ChatMsgTitle::ChatMsgTitle(const std::string& text) : ChatMsgData(TypeTitle) {
    initWithJson(text);
}

std::string ChatMsgTitle::getStringData() const {
    return getJsonString();
}

ChatMsgData* ChatMsgTitle::clone() const {
    auto* copy = make<ChatMsgTitle>();
    copyTo(copy);
    return copy;
}

}  // namespace zavolo
