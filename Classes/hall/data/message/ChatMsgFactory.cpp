#include "hall/data/message/ChatMsgFactory.h"

#include "hall/data/message/ChatMsgGameCard.h"
#include "hall/data/message/ChatMsgGameExpression.h"
#include "hall/data/message/ChatMsgGameRecode.h"
#include "hall/data/message/ChatMsgGameStart.h"
#include "hall/data/message/ChatMsgSound.h"
#include "hall/data/message/ChatMsgText.h"
#include "hall/data/message/ChatMsgTitle.h"

namespace zavolo {
namespace {

template <class... Text>
ChatMsgData* create(ChatMsgData::ChatMsgType type, const Text&... text) {
    switch (type) {
        case ChatMsgData::TypeText:
            return make<ChatMsgText>(text...);
        case ChatMsgData::TypeTitle:
            return make<ChatMsgTitle>(text...);
        case ChatMsgData::TypeGameStart:
            return make<ChatMsgGameStart>(text...);
        case ChatMsgData::TypeGameRecode:
            return make<ChatMsgGameRecode>(text...);
        case ChatMsgData::TypeGameCard:
            return make<ChatMsgGameCard>(text...);
        case ChatMsgData::TypeGameExpression:
            return make<ChatMsgGameExpression>(text...);
        case ChatMsgData::TypeSound:
            return make<ChatMsgSound>(text...);
        case ChatMsgData::TypeUnknown:
            break;
    }
    return nullptr;
}

}  // namespace

ChatMsgData* ChatMsgFactory::createChatMsgData(ChatMsgData::ChatMsgType type) {
    return create(type);
}

ChatMsgData* ChatMsgFactory::createChatMsgData(ChatMsgData::ChatMsgType type, const std::string& text) {
    return create(type, text);
}

}  // namespace zavolo
