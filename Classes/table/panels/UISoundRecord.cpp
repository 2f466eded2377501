/*
 * Runs one recording at a time, from show() to the recorder's report, and shows who speaks while
 * the queue plays clips. actionShow() holds the queue and starts the recorder; a release or the
 * end of the time calls hidden(), which only asks the recorder to stop. The clip is sent or
 * dropped later, in onRecordFinished(), by the finger's last place and the time recorded. Until
 * that report m_recording stays true, and the queue starts no clip.
 */
#include "table/panels/UISoundRecord.h"

#include "core/Languages.h"
#include "core/util/Format.h"
#include "core/view/MessageTip.h"
#include "engine/input/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "hall/data/message/ChatMsgSound.h"
#include "platform/QzSoundRecord.h"
#include "protocol/table/TexasHoldemSender.h"
#include "table/panels/PanelText.h"

namespace zavolo {
namespace {

constexpr Color kSends = Color::rgb(0, 255, 0);
constexpr Color kCancels = Color::rgb(255, 0, 0);
constexpr std::uint8_t kAreaShown = 100;
constexpr const char* kReceiveIcon = "res/ui/common/user_ico.png";
constexpr int kFullPercent = 100;

}  // namespace

UISoundRecord* UISoundRecord::create(Layout* layout) {
    if (!layout)
        return nullptr;
    auto* panel = make<UISoundRecord>();
    if (panel)
        panel->initRootNode(layout);
    return panel;
}

UISoundRecord::UISoundRecord()
    : m_recordingFile(UserData::getInstance()->getLocalChatMsgDataFolder() + kRecordingName) {
    m_queue.onClipStart([this](const SoundRecordData& clip) { onClipStart(clip); });
    m_queue.onClipEnd([this](const SoundRecordData&) { onClipEnd(); });
}

UISoundRecord::~UISoundRecord() {
    // A recording that outlives the table would report to nobody: it is stopped, and its report is dropped.
    if (m_recording && !m_stopRequested)
        QzSoundRecord::getInstance()->stopRecord();
    if (m_listener)
        removeTouchListeners();
}

void UISoundRecord::initRootNode(Layout* layout) {
    if (!layout)
        return;
    UIBase::initRootNode(layout);
    // Set up now and not at the first show(), since a clip may need the speaker's name and mark
    // before anything is recorded.
    ownInit();
}

void UISoundRecord::delayInit() {
    Layout* root = getRootLayout();
    m_area = child<ImageView>(root, "img_voice_touch");
    m_hint = child<Text>(root, "txt_voice_touch_tag");
    m_progress = child<Slider>(root, "sl_voice_time");
    m_seconds = child<Text>(root, "txt_time");
    m_speakerName = child<Text>(root, "txt_voice_other");
    m_speakerMark = child<ImageView>(root, "img_voice_other");
    if (m_area)
        m_area->setVisible(true);

    m_listener = makeRef<TouchListener>();
    // Touches are watched and not taken, so other controls still get them. Each is accepted even
    // with no recording under way, because the touch that starts one may already be down when
    // show() is called.
    m_listener->swallows = false;
    m_listener->onBegan = [](const Touch&) { return true; };
    m_listener->onMoved = [this](const Touch& touch) {
        if (m_recording)
            followFinger(touch.location);
    };
    m_listener->onEnded = [this](const Touch&) {
        if (m_recording)
            hidden();
    };
    // An interrupted touch ends the recording like a release, so it too sends the clip if the
    // finger was last inside.
    m_listener->onCancelled = m_listener->onEnded;
    addTouchListener(m_listener.get(), kTouchPriority);

    // No stop reaches the recorder here, as m_stopRequested starts out true. The root then stays
    // visible, because the speaker's name and mark below it appear while nothing is recorded.
    actionHidden();
    if (root)
        root->setVisible(true);
}

void UISoundRecord::setSoundRecordData(int gameCode, Button* voiceButton, Text* messageText) {
    m_gameCode = gameCode;
    m_voiceButton = voiceButton;
    m_messageText = messageText;
}

// Recording

void UISoundRecord::actionShow(void* /*data*/) {
    actionFinished();
    if (m_messageText)
        m_messageText->setVisible(false);
    m_elapsed = 0;
    if (m_progress)
        m_progress->setPercent(0);
    if (m_seconds)
        m_seconds->setString(formatText("%d", static_cast<int>(kMaxSeconds)));
    setHint("LetGoToSend", kSends);
    // The place is tested only when the finger moves, so one that stays still sends.
    m_releaseSends = true;
    if (m_area)
        m_area->setOpacity(kAreaShown);
    for (Node* part : {static_cast<Node*>(m_hint), static_cast<Node*>(m_progress), static_cast<Node*>(m_seconds)}) {
        if (part)
            part->setVisible(true);
    }
    unschedule(kClockKey);
    schedule(kClockKey, {.interval = kClockInterval}, [this](float elapsed) { tick(elapsed); });
    // The flags are set before startRecord(), because a recorder that fails at once may report
    // before the call returns; set afterwards, they would undo what the report did and leave the
    // queue held.
    m_stopRequested = false;
    m_queue.setHeld(true);
    m_recording = true;
    QzSoundRecord::getInstance()->startRecord(m_recordingFile,
                                              guarded([this](const char* path) { onRecordFinished(path); }));
}

void UISoundRecord::tick(float elapsed) {
    m_elapsed = std::min(m_elapsed + elapsed, kMaxSeconds);
    // After 0.5 s this shows int(14.5) + 1 = 15, and at the full 15 s it still shows 1, never 0.
    // The bar below stands at 50 after 7.5 s.
    if (m_seconds)
        m_seconds->setString(formatText("%d", static_cast<int>(kMaxSeconds - m_elapsed) + 1));
    const int percent = static_cast<int>(kFullPercent / kMaxSeconds * m_elapsed);
    if (m_progress)
        m_progress->setPercent(percent);
    if (percent >= kFullPercent) {
        unschedule(kClockKey);
        hidden();
    }
}

void UISoundRecord::followFinger(Vec2 location) {
    if (!m_area)
        return;
    const Rect area{m_area->position(), m_area->contentSize()};
    m_releaseSends = area.contains(location);
    if (m_releaseSends)
        setHint("LetGoToSend", kSends);
    else
        setHint("LetGoToCancel", kCancels);
}

void UISoundRecord::setHint(const char* key, Color color) {
    if (!m_hint)
        return;
    m_hint->setString(panel_text::word(key));
    m_hint->setTextColor(color);
}

void UISoundRecord::actionHidden() {
    actionFinished();
    if (m_messageText)
        m_messageText->setVisible(true);
    unschedule(kClockKey);
    if (m_area)
        m_area->setOpacity(0);
    for (Node* part : {static_cast<Node*>(m_hint), static_cast<Node*>(m_progress), static_cast<Node*>(m_seconds),
                       static_cast<Node*>(m_speakerName), static_cast<Node*>(m_speakerMark)}) {
        if (part)
            part->setVisible(false);
    }
    // hidden() can come again before the recorder reports, as when the time runs out and the
    // finger then lifts; only the first call asks the recorder to stop.
    if (!m_stopRequested) {
        m_stopRequested = true;
        QzSoundRecord::getInstance()->stopRecord();
    }
}

// A recorder that ends with no file recorded nothing (a device without a microphone ends so at once): whatever the
// recording file still holds is an earlier clip and is not sent, the recording widgets go, and the player hears that
// recording failed.
void UISoundRecord::onRecordFinished(const std::string& path) {
    m_recording = false;
    actionFinished();
    // A flag still unset means that the recorder ended by itself during the hold. It is read
    // before the branch below sets it, which keeps hidden() from stopping a recorder that has
    // already ended.
    const bool held = !m_stopRequested;
    if (path.empty()) {
        // One released too soon to be sent ended with nothing to send either, and is only too short.
        if (held || m_elapsed > kShortestSeconds)
            MessageTip::Show(panel_text::word("SoundRecordFailed"));
        if (held) {
            m_stopRequested = true;
            hidden();
        }
    } else if (m_releaseSends && m_elapsed > kShortestSeconds) {
        sendRecording();
    }
    // Done last and on every path, or the waiting clips would never start.
    m_queue.setHeld(false);
}

void UISoundRecord::sendRecording() {
    const engine::Bytes clip = QzSoundRecord::readFromStreamFile(m_recordingFile.c_str());
    if (clip.empty()) {
        logWarning("UISoundRecord: the recording could not be read and is not sent");
        return;
    }
    UserData* user = UserData::getInstance();
    auto* message = make<ChatMsgSound>();
    message->setSenderID(user->getUserID());
    message->setSenderName(user->getUserName());
    message->setSenderIcon(user->getUserIcon());
    message->setChatMsgFrom(ChatMsgData::FromTable);
    // The message borrows the bytes of `clip`, which must live until the send returns; the pointer
    // is cleared below so that the message does not keep it once `clip` is gone.
    message->m_soundData = clip.data();
    message->m_soundDataSize = static_cast<int>(clip.size());
    // Cut to whole seconds: 3.7 s is sent as 3. Only recordings over 1 s get here, so the length
    // is at least 1; VoiceQueue drops a clip of length 0.
    message->setSoundLength(static_cast<int>(m_elapsed));
    message->setReceiveIcon(kReceiveIcon);
    message->setReceiverID(m_gameCode);
    if (!TexasHoldemSender::sendGameChatdData(ChatMsgData::FromTable, user->getUserID(), m_gameCode,
                                              ChatMsgData::TypeSound, message))
        logWarning("UISoundRecord: the recording was not sent");
    message->m_soundData = nullptr;
    message->m_soundDataSize = 0;
}

// Playback

void UISoundRecord::playSoundRecord(SoundRecordData entry) {
    m_queue.add(std::move(entry));
}

void UISoundRecord::onClipStart(const SoundRecordData& clip) {
    if (m_voiceButton)
        m_voiceButton->setEnabled(false);
    if (m_messageText)
        m_messageText->setVisible(false);
    if (clip.chair < 0 || clip.chair > 8) {
        if (m_speakerName) {
            m_speakerName->setString(clip.userName);
            m_speakerName->setVisible(true);
        }
        if (m_speakerMark && m_speakerName) {
            // The mark's place depends on the width of the name just set: a name at x 200 that is
            // 80 wide puts it at 240.
            m_speakerMark->setPosition(m_speakerName->position().x + m_speakerName->contentSize().width / 2,
                                       m_speakerMark->position().y);
            m_speakerMark->setVisible(true);
        }
    } else if (clip.onStart) {
        clip.onStart(clip);
    }
}

// The queue calls this before it starts the next clip, whose onClipStart() then disables the
// button and hides the text again.
void UISoundRecord::onClipEnd() {
    if (m_voiceButton)
        m_voiceButton->setEnabled(true);
    for (Node* part : {static_cast<Node*>(m_speakerName), static_cast<Node*>(m_speakerMark)}) {
        if (part)
            part->setVisible(false);
    }
    if (m_messageText)
        m_messageText->setVisible(true);
}

}  // namespace zavolo
