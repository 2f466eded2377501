#include "hall/data/message/ChatMsgSound.h"

#include "core/Languages.h"
#include "core/util/JsonHelper.h"

namespace zavolo {

ChatMsgSound::ChatMsgSound() : ChatMsgData(TypeSound) {
    setContent(Languages::getInstance()->getStringForKey("ShortChatSound"));
}

ChatMsgSound::ChatMsgSound(const std::string& text) : ChatMsgSound() {
    JsonHelper json;
    if (!json.parse(text))
        return;
    readBaseMembers(json);
    json.getValue("m_soundID", m_soundID);
    json.getValue("m_soundLength", m_soundLength);
    json.getValue("m_isPlay", m_isPlay);
    setChatMsgFrom(static_cast<ChatMsgFrom>(json.getInt("_chatMsgFrom")));
}

std::string ChatMsgSound::getStringData() const {
    JsonHelper json;
    writeBaseMembers(json);
    json.setValue("m_soundID", m_soundID);
    json.setValue("m_soundLength", m_soundLength);
    json.setValue("m_isPlay", m_isPlay);
    json.setValue("_chatMsgFrom", static_cast<int>(getChatMsgFrom()));
    return json.toString();
}

ChatMsgData* ChatMsgSound::clone() const {
    auto* copy = make<ChatMsgSound>();
    copyTo(copy);
    copy->m_soundData = m_soundData;
    copy->m_soundDataSize = m_soundDataSize;
    copy->m_soundID = m_soundID;
    copy->m_soundLength = m_soundLength;
    copy->m_isPlay = m_isPlay;
    return copy;
}

std::string ChatMsgSound::getLocalSoundFileKey() const {
    // The clip is named like the message's key, which holds the same time and id.
    return fmt::format("{}_{}/{}.spx", getReceiverID(), static_cast<int>(getChatMsgFrom()), getDataKey());
}

}  // namespace zavolo
