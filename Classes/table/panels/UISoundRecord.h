#pragma once

#include <string>

#include "core/view/UIBase.h"
#include "table/panels/VoiceQueue.h"

namespace engine {
class Button;
class ImageView;
class Slider;
class Text;
class TouchListener;
}  // namespace engine

namespace zavolo {

// The table's voice messages. While the viewer holds the table's voice button it records a clip through the
// device's recorder, showing the recording area with its hint (release to send, or slide out and release to
// cancel), a progress bar and the seconds left, and stops by itself after 15 s; a clip longer than a second that
// is released inside the area goes to the table as table chat. Every clip to be heard at the table goes through its
// queue: one at a time, the speaker shown while it plays (by the seat, through the clip's start callback, or by
// name here for a speaker without a seat), with 2 s after each, and none while the viewer records; the voice
// button waits meanwhile. show() starts a recording and hidden() ends it; neither is ever refused. It records into
// "tmp.spx" in the signed-in user's chat folder. If the panel goes while recording, the recorder is stopped and its
// report goes nowhere. GL thread only.
class UISoundRecord : public UIBase {
public:
    using SoundRecordData = VoiceQueue::Clip;

    static constexpr const char* kClockKey = "SoundRecord_UpdateTime";
    static constexpr float kClockInterval = 1.0F / 24;
    static constexpr float kMaxSeconds = static_cast<float>(VoiceQueue::kMaxSeconds);
    // A recording must be longer than this to be sent.
    static constexpr float kShortestSeconds = 1.0F;
    static constexpr int kTouchPriority = -10;
    static constexpr const char* kRecordingName = "tmp.spx";

    // Null when there is no layout. The panel is set up at once, with nothing shown.
    static UISoundRecord* create(Layout* layout);
    UISoundRecord();
    ~UISoundRecord() override;

    // The table whose chat gets the recordings, and the table's voice button and message text, which wait while a
    // clip plays.
    void setSoundRecordData(int gameCode, Button* voiceButton, Text* messageText);
    // Queues a clip; an empty one only asks for the next.
    void playSoundRecord(SoundRecordData entry);

    const std::string& getRecordingFile() const { return m_recordingFile; }

protected:
    void delayInit() override;
    void actionShow(void* data) override;
    void actionHidden() override;
    void initRootNode(Layout* layout) override;

private:
    void tick(float elapsed);
    void followFinger(Vec2 location);
    void setHint(const char* key, Color color);
    void onRecordFinished(const std::string& path);
    void sendRecording();
    void onClipStart(const SoundRecordData& clip);
    void onClipEnd();

    ImageView* m_area = nullptr;
    Text* m_hint = nullptr;
    Slider* m_progress = nullptr;
    Text* m_seconds = nullptr;
    Text* m_speakerName = nullptr;
    ImageView* m_speakerMark = nullptr;
    Button* m_voiceButton = nullptr;
    Text* m_messageText = nullptr;
    RefPtr<TouchListener> m_listener;
    bool m_recording = false;
    bool m_releaseSends = true;
    float m_elapsed = 0;
    // The recorder has been asked to stop; no second request follows.
    bool m_stopRequested = true;
    std::string m_recordingFile;
    int m_gameCode = 0;
    VoiceQueue m_queue;
};

}  // namespace zavolo
