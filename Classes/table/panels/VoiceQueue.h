#pragma once

#include <deque>
#include <functional>
#include <string>

#include "core/Zavolo.h"

namespace zavolo {

// Voice clips heard one at a time, oldest first, each followed by a short silence before the next. A clip's files
// live below the signed-in user's chat folder; it plays through the device's recorder, or only keeps its time when
// sound effects are muted, so that the queue moves at the same pace either way. While held (the user is recording)
// clips wait. The owner hears each clip start and end, to show who speaks. Nothing here knows of tables: any screen
// that plays voice messages in turn can own one. Playback and its timer end with the queue. GL thread only.
class VoiceQueue : public Owner {
public:
    // The longest clip anybody can record, and so the longest that is waited for, whatever a peer claims.
    static constexpr int kMaxSeconds = 15;
    static constexpr float kGapSeconds = 2.0F;
    static constexpr const char* kTimerKey = "VoiceQueue_ClipEnd";

    struct Clip {
        // Clips of no speaker (0 or below) or of no length are never queued.
        int userID = -1;
        std::string userName;
        // 0-8 for a speaker in a seat; any other value for one without.
        int chair = -1;
        // The path below the user's chat folder.
        std::string soundFile;
        // Whole seconds.
        int length = 0;
        // Called with a copy as the clip starts, by owners that show it themselves.
        std::function<void(const Clip&)> onStart;
    };

    VoiceQueue() = default;
    ~VoiceQueue() override;

    void onClipStart(std::function<void(const Clip&)> handler) { m_onStart = std::move(handler); }
    void onClipEnd(std::function<void(const Clip&)> handler) { m_onEnd = std::move(handler); }

    // Queues `clip` when it names a speaker and a length; then starts the oldest clip unless one plays or the queue
    // is held. An empty clip only asks for the next one.
    void add(Clip clip);
    // While held, no clip starts; releasing starts the oldest waiting one.
    void setHeld(bool held);

private:
    void playNext();
    void finish();

    std::deque<Clip> m_clips;
    Clip m_current;
    bool m_playing = false;
    bool m_held = false;
    std::function<void(const Clip&)> m_onStart;
    std::function<void(const Clip&)> m_onEnd;
};

}  // namespace zavolo
