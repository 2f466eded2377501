/*
 * Plays clips in turn by a timer and not by the player's own report: playNext() starts one and
 * schedules finish(), which starts the next.
 */
#include "table/panels/VoiceQueue.h"

#include <algorithm>

#include "core/Sounds.h"
#include "hall/data/UserData.h"
#include "platform/QzSoundRecord.h"

namespace zavolo {

VoiceQueue::~VoiceQueue() {
    if (m_playing)
        QzSoundRecord::getInstance()->stopPlay();
}

void VoiceQueue::add(Clip clip) {
    if (clip.userID > 0 && clip.length > 0) {
        clip.length = std::min(clip.length, kMaxSeconds);
        m_clips.push_back(std::move(clip));
    }
    playNext();
}

void VoiceQueue::setHeld(bool held) {
    m_held = held;
    if (!held)
        playNext();
}

void VoiceQueue::playNext() {
    if (m_playing || m_held || m_clips.empty())
        return;
    m_playing = true;
    m_current = std::move(m_clips.front());
    m_clips.pop_front();
    QzSoundRecord* recorder = QzSoundRecord::getInstance();
    recorder->stopPlay();
    if (!Sounds::getInstance()->isEffectsMute())
        recorder->playRecord(UserData::getInstance()->getLocalChatMsgDataFolder() + m_current.soundFile);
    if (m_onStart)
        m_onStart(m_current);
    // A clip of 5 s holds the queue for 7 s, muted or not.
    scheduleOnce(kTimerKey, static_cast<float>(m_current.length) + kGapSeconds, [this] { finish(); });
}

void VoiceQueue::finish() {
    m_playing = false;
    // The state is cleared before the handler runs, so a handler that calls add() can start the
    // next clip; the playNext() below then finds it playing and returns.
    const Clip ended = std::exchange(m_current, {});
    if (m_onEnd)
        m_onEnd(ended);
    playNext();
}

}  // namespace zavolo
