#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/Zavolo.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextField.h"
#include "hall/data/message/ChatMsgData.h"

namespace engine {
class Button;
class ImageView;
class Layout;
class ListView;
class ScrollView;
}  // namespace engine

namespace zavolo {

// The conversation widget that the chat room and a table's waiting room embed: a list of bubbles (UIChatItem) above
// an input row for text with expression words, hold-to-talk voice clips and, from its "add" panel, a new game with
// the conversation's partner. Pulling the list down past its oldest bubble and letting go pages in the twenty stored
// messages before it (not in a waiting room).
//
// The box stores, sends and receives nothing. Each message it composes goes to the owner's send callback, which sets
// the receiver, stores and sends it and, before it returns, copies a voice clip's bytes, which are the box's; the
// box then writes the clip under the receiver the owner set. The owner feeds in the first page of history and every
// message its store announces with addChatMsg. The owner keeps the box in its tree; nothing the box started (the
// keyboard's report, the recorder's finish, its timers) reaches it once it has gone. GL thread only.
class UIChatBox : public Layer, public TextFieldDelegate {
public:
    using SendCallback = std::function<void(ChatMsgData* msg)>;

    // The input modes: the text field (with the soft keyboard when it is up), hold-to-talk, and the two panels.
    enum LayoutMode : int { TextMode = 0, VoiceMode = 1, ExpressionMode = 2, AddMode = 3 };

    static constexpr int kHistoryPage = 20;
    static constexpr int kHistoryLabelTag = 1;
    static constexpr int kHistoryTextTag = 2;
    static constexpr const char* kSoundRecordTimer = "UIChatBox_Update_SoundRecord";

    // A box of `width` by `height` for a conversation of kind 0 to 3 (a friend, a group, a club, a waiting room);
    // null for any other kind. `onSend` may be empty, and composed messages are then dropped.
    static UIChatBox* create(ChatMsgData::ChatMsgFrom from, int targetId, std::string targetName, float width,
                             float height, const SendCallback& onSend);

    UIChatBox() = default;
    ~UIChatBox() override;

    bool initWithNormalChatBox(ChatMsgData::ChatMsgFrom from, int targetId, std::string targetName, float width,
                               float height, const SendCallback& onSend);

    // Marks the message read (in memory only), adds its bubble at the bottom and shows the bottom.
    void addChatMsg(ChatMsgData* msg);
    void cleanupChatMsg();

    void updateLayout(int mode);

    // The text field asks before each change.
    bool onAttach(TextField& field) override;
    bool onDetach(TextField& field) override;
    bool onInsert(TextField& field, std::string_view text) override;
    bool onDelete(TextField& field, std::string_view deleted) override;

private:
    void bindInputRow();
    void bindVoiceButton();
    void initTextField();
    void initChatList();
    void initExpressionLayer();
    void initAddLayer();

    // Text.
    void updateImputLayerHeight();
    void checkTextHeight();
    void checkTextHeightSoon();
    void addExpressionChat(int index);
    void deleteChatChar();
    void sendChatMsg();
    void openKeyboard();
    void closeKeyboard();
    void keyboardChanged(bool visible, int height);

    // History.
    void inShowUpdateHistory();
    void updateHistory(int count);
    void loadHistory(int count);
    bool isPulledPastTop() const;

    // Voice.
    void startSoundRecord();
    void stopSoundRecord();
    void cancelSoundRecord();
    void updateSoundRecord(float elapsed);
    void holdVoiceButton();
    void restVoiceButton();
    void soundRecordFinished(std::string_view path);
    void soundRecordFailed();
    void sendSoundChatMsg();

    // A message from the signed-in user, ready for the owner.
    void fillSender(ChatMsgData* msg) const;
    void handToOwner(ChatMsgData* msg);

    ChatMsgData::ChatMsgFrom m_from = ChatMsgData::FromFriend;
    int m_targetId = 0;
    std::string m_targetName;
    SendCallback m_onSend;

    Node* m_root = nullptr;
    Layout* m_chatListArea = nullptr;
    ListView* m_chatList = nullptr;
    Layout* m_touchMask = nullptr;
    Layout* m_voiceOpt = nullptr;
    Layout* m_imput = nullptr;
    Layout* m_background = nullptr;
    Layout* m_expression = nullptr;
    Layout* m_add = nullptr;
    ImageView* m_imputBg = nullptr;
    Button* m_btnLeftVoice = nullptr;
    Button* m_btnLeftKeyboard = nullptr;
    Button* m_btnRightFace = nullptr;
    Button* m_btnRightAdd = nullptr;
    Button* m_btnSend = nullptr;
    Button* m_btnVoice = nullptr;
    Button* m_expressionSend = nullptr;
    Node* m_voiceIn = nullptr;
    Node* m_voiceOut = nullptr;
    TextField* m_textField = nullptr;
    ScrollView* m_textScroll = nullptr;

    float m_imputHeight = 0;
    float m_textHeight = 0;
    float m_keyboardHeight = 0;

    bool m_noMoreHistory = false;
    bool m_labelShown = false;

    std::string m_soundRecordPath;
    float m_soundRecordTime = 0;
    // From a press until the recorder reports the file, so that a box that goes stops the recorder.
    bool m_recorderBusy = false;
};

}  // namespace zavolo
