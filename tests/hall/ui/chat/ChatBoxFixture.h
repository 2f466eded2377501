#pragma once

#include <string>
#include <vector>

#include "core/Languages.h"
#include "engine/base/Bytes.h"
#include "hall/data/message/ChatMsgData.h"
#include "platform/QzSoundRecord.h"
#include "tests/support/EngineTest.h"

namespace zavolo {

class UIChatBox;

// The device's recorder as the chat box meets it: each recording puts `clip` into its file when it stops, and the
// file is reported once the test says so.
class FakeRecorder : public QzSoundRecord {
public:
    void startRecord(std::string path) override;
    void stopRecord() override;
    void playRecord(std::string path) override;
    void stopPlay() override { ++stops; }

    // The recorder has finished the file of the last recording.
    void finish() { didSoundRecordFinish(recordPath.c_str()); }
    // The recorder has ended with no file, as one with no microphone does as soon as it starts.
    void finishWithNothing() { didSoundRecordFinish(""); }

    engine::Bytes clip{'S', 'p', 'x', 1, 2, 3};
    std::string recordPath;
    int recordings = 0;
    int recordStops = 0;
    int stops = 0;
    std::vector<std::string> played;
};

// What the owner of a chat box was handed, copied while it was handed over, as the chat room copies it.
struct Handed {
    RefPtr<ChatMsgData> msg;
    engine::Bytes clip;
};

// A screen that holds one chat box the size the chat room gives it, under a slate bar like the room's, and acts as
// its owner: each message it is handed gets the receiver, is kept and shows in the box.
class ChatBoxTest : public EngineTest {
protected:
    static constexpr int kUser = 20031;
    static constexpr int kFriend = 57;
    static constexpr int kClub = 880;

    ChatBoxTest();
    ~ChatBoxTest() override;

    // Opens the host screen with a box for the conversation; the box is box() afterwards.
    void openBox(ChatMsgData::ChatMsgFrom from, int target);
    UIChatBox* box() const;
    Node* shown(std::string_view name) const;
    // A message of the conversation made now, by the clock, from `sender`.
    template <class Message>
    Message* message(const std::string& content, int sender = kFriend) {
        auto* msg = make<Message>();
        msg->setContent(content);
        msg->setSenderID(sender);
        msg->setSenderName(sender == kUser ? "Alice" : "Bob");
        msg->setReceiverID(receiver);
        return msg;
    }
    static std::string text(const std::string& key) { return Languages::getInstance()->getStringForKey(key); }
    void useChinese();
    // The point of the screen at the middle of a node.
    Vec2 centreOf(std::string_view name) const;

    FakeRecorder* recorder = nullptr;
    std::vector<Handed> handed;
    int receiver = 0;

private:
    int m_opened = 0;
};

}  // namespace zavolo
