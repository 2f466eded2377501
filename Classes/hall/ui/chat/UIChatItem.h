#pragma once

#include <string>

#include "core/Zavolo.h"
#include "core/util/DateTime.h"
#include "engine/ui/Layout.h"
#include "hall/data/message/ChatMsgData.h"

namespace engine {
class Button;
class ImageView;
}  // namespace engine

namespace zavolo {

class GameConfig;

// One entry of a chat box's list: a full-width row that draws one message by its kind, with the sender's avatar at
// the left for other people's messages and at the right for the user's own, and a time label above it when the
// message came more than five minutes after the entry made before it, in any chat box. Text shows its expression
// words as pictures; a game-start card enters its table when tapped; a voice message plays when tapped and then
// loses its unplayed mark. The entry only reads the message it is made from and keeps no reference to it; it is laid
// out once and never again. GL thread only.
class UIChatItem : public Layout {
public:
    // The tag of the message's background, which every kind draws into.
    static constexpr int kBubbleTag = 10;
    static constexpr const char* kUnplayedMarkName = "IsPlayIco";

    // A new entry `width` wide, or as wide as the visible screen; null when it cannot be made.
    static UIChatItem* create(ChatMsgData* msg, ChatMsgData::ChatMsgFrom from, float width);
    static UIChatItem* create(ChatMsgData* msg, ChatMsgData::ChatMsgFrom from);
    // Forgets the time of the last entry, so that the next one shows its time label. The chat room calls it when it
    // leaves the scene.
    static void resetTime();

    // The message's conversation file and its key there, for paging in what lies before it.
    std::string getFileKey() const { return m_fileKey; }
    std::string getDataKey() const { return m_dataKey; }

    bool initWithChatMsg(ChatMsgData* msg, ChatMsgData::ChatMsgFrom from, float width);
    void initTime(DateTime time);
    // The avatar, the sender's name for other people's messages and the background of `size`, which it answers.
    ImageView* initBaseItem(ChatMsgData* msg, Size size);
    void initTextItem(ChatMsgData* msg);
    void initTitleItem(ChatMsgData* msg);
    void initGameStartItem(ChatMsgData* msg);
    void initGameRecodeItem(ChatMsgData* msg);
    void initGameCardItem(ChatMsgData* msg);
    void initSoundItem(ChatMsgData* msg);
    // Stores the voice message under `dataKey` of `fileKey` as played, when it was not.
    void updateIsPlaySound(const std::string& fileKey, const std::string& dataKey);

    // The time of the entry made last, of any kind in any chat box; 2016-01-01 00:00 local time at first.
    static DateTime s_showChatMsgTime;

private:
    struct CardRows {
        std::string chips;
        std::string time;
        std::string type;
        std::string name;
    };

    bool isMine() const { return m_isMine; }
    void initCard(ChatMsgData* msg, const char* cornerIcon, const CardRows& rows);
    // A button over the whole background in the side's bubble pictures, under what the background shows.
    Button* coverBubble(ImageView* bubble);
    void enterAnnouncedGame(Button* cover);
    void playSound(Button* cover, const std::string& clipPath);

    float m_width = 0;
    std::string m_dataKey;
    std::string m_fileKey;
    ChatMsgData::ChatMsgFrom m_fromType = ChatMsgData::FromFriend;
    bool m_isMine = false;
    RefPtr<GameConfig> m_config;
};

}  // namespace zavolo
