#pragma once

#include <cstdint>

#include "hall/data/message/ChatMsgData.h"

namespace zavolo {

// A voice message. The clip itself is a file beside the conversation file (getLocalSoundFileKey), written by the
// code that records or receives it. Made empty, its content is the short label that lists show.
class ChatMsgSound : public ChatMsgData {
public:
    ChatMsgSound();
    explicit ChatMsgSound(const std::string& text);

    std::string getStringData() const override;
    // The copy shares the borrowed clip bytes.
    ChatMsgData* clone() const override;

    // The clip's path below the user's chat folder: "<receiver>_<conversation kind>/<time>_<id>.spx", in the folder
    // named like the conversation file.
    std::string getLocalSoundFileKey() const;

    // Whole seconds.
    int getSoundLength() const { return m_soundLength; }
    bool getIsPlay() const { return m_isPlay; }

    void setSoundLength(int seconds) { m_soundLength = seconds; }
    void setIsPlay(bool played) { m_isPlay = played; }

    // The clip's bytes, set by whoever records or receives it just before the message is sent, and sent after the
    // JSON text. Borrowed: the setter keeps them alive until the send returns. Neither stored nor written.
    const std::uint8_t* m_soundData = nullptr;
    int m_soundDataSize = 0;

private:
    int m_soundID = -1;
    int m_soundLength = 0;
    bool m_isPlay = false;
};

}  // namespace zavolo
