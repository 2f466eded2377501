#include "hall/data/message/ChatMsgGameRecode.h"

#include "core/Languages.h"
#include "core/util/JsonHelper.h"

namespace zavolo {

ChatMsgGameRecode::ChatMsgGameRecode() : ChatMsgData(TypeGameRecode) {
    setContent(Languages::getInstance()->getStringForKey("ShortChatGameScore"));
}

ChatMsgGameRecode::ChatMsgGameRecode(const std::string& text) : ChatMsgGameRecode() {
    JsonHelper json;
    if (!json.parse(text))
        return;
    readBaseMembers(json);
    json.getValue("m_gameName", m_gameName);
    json.getValue("m_gameTypeName", m_gameTypeName);
    m_startTime = json.getDateTime("_startTime", DateTime(0L));
    m_closeTime = json.getDateTime("_closeTime", DateTime(0L));
}

std::string ChatMsgGameRecode::getStringData() const {
    JsonHelper json;
    writeBaseMembers(json);
    json.setValue("m_gameName", m_gameName);
    json.setValue("m_gameTypeName", m_gameTypeName);
    json.setValue("_startTime", m_startTime.TimeSeconds());
    json.setValue("_closeTime", m_closeTime.TimeSeconds());
    return json.toString();
}

ChatMsgData* ChatMsgGameRecode::clone() const {
    auto* copy = make<ChatMsgGameRecode>();
    copyTo(copy);
    copy->m_gameName = m_gameName;
    copy->m_gameTypeName = m_gameTypeName;
    copy->m_startTime = m_startTime;
    copy->m_closeTime = m_closeTime;
    return copy;
}

}  // namespace zavolo
