/*
 * Puts a club chat box through the states a player can bring it to and saves a picture of each, in
 * English and then in Chinese. It asserts nothing; the pictures are for people to judge. One box
 * per language goes through scrolling, expressions, the add panel, voice recording and typing in
 * turn, so each stage has to leave the box ready for the next.
 */
#include "engine/base/Clock.h"
#include "engine/input/Touch.h"
#include "engine/ui/ScrollView.h"
#include "hall/data/message/ChatMsgGameCard.h"
#include "hall/data/message/ChatMsgGameRecode.h"
#include "hall/data/message/ChatMsgGameStart.h"
#include "hall/data/message/ChatMsgSound.h"
#include "hall/data/message/ChatMsgText.h"
#include "hall/data/message/ChatMsgTitle.h"
#include "hall/ui/chat/UIChatBox.h"
#include "protocol/TexasHoldemConfig.h"
#include "tests/hall/ui/chat/ChatBoxFixture.h"

namespace zavolo {
namespace {

class ChatBoxLooks : public ChatBoxTest {
protected:
    // A club conversation with a message of every kind that a box draws.
    void fillConversation(bool chinese) {
        // The message is made before this runs, so moving the clock here dates the next one:
        // neighbours are made 20 apart on the clock.
        const auto add = [&](ChatMsgData* msg) {
            Clock::advance(20);
            box()->addChatMsg(msg);
        };
        auto* title = message<ChatMsgTitle>(chinese ? "Bob 加入了俱乐部" : "Bob joined the club");
        add(title);
        add(message<ChatMsgText>(chinese ? "今晚九点开一局？[Smile]" : "A game at nine tonight? [Smile]"));
        add(message<ChatMsgText>(chinese ? "好啊，我叫上小王和阿杰，盲注别太大，大家都是来玩的。[Thumbs up]"
                                         : "Sure, I will bring Wang and Jay. Keep the blinds low, we are all here "
                                           "for fun. [Thumbs up]",
                                 kUser));

        auto* table = new TexasHoldemConfig();
        table->setGameName(chinese ? "周五夜局" : "Friday night");
        table->setSmallBlind(5);
        table->setBigBlind(10);
        table->setGameTime(90);
        auto* start = message<ChatMsgGameStart>("");
        start->setGameConfig(table);
        add(start);

        auto* record = message<ChatMsgGameRecode>("", kUser);
        record->setGameName(chinese ? "周三快局" : "Wednesday quick game");
        record->setGameTypeName(text("TexasHoldem"));
        add(record);

        auto* sound = message<ChatMsgSound>("");
        sound->setSoundLength(4);
        add(sound);
        // The user's own clip is marked as playing and the other one is not, so both looks are in
        // the picture.
        auto* mine = message<ChatMsgSound>("", kUser);
        mine->setSoundLength(12);
        mine->setIsPlay(true);
        add(mine);

        auto* card = message<ChatMsgGameCard>("");
        card->setGameName(chinese ? "周五夜局" : "Friday night");
        card->setGameTypeName(text("TexasHoldem"));
        card->setSmallBlindScore(5);
        card->setWinScore(1250);
        add(card);
        step();
    }

    void scrollListTo(float percent) {
        auto* list = dynamic_cast<ScrollView*>(box()->descendantByName("list_chat"));
        list->jumpToPercentVertical(percent);
        step();
    }
};

TEST_F(ChatBoxLooks, EveryKindOfMessageAndEachInputModeInBothLanguages) {
    for (const bool chinese : {false, true}) {
        // Before openBox, so that the box is built with the Chinese texts.
        if (chinese)
            useChinese();
        const std::string language = chinese ? "_zh" : "_en";
        // Set before any message is made, because message() copies it at that moment.
        receiver = kClub;
        openBox(ChatMsgData::FromClub, kClub);
        fillConversation(chinese);
        scrollListTo(0);
        saveScreen("chatbox_conversation_top" + language);
        scrollListTo(100);
        saveScreen("chatbox_conversation" + language);

        tap("btn_right_face");
        advance(0.4F);
        tap("btn_expression_5");
        tap("btn_expression_18");
        saveScreen("chatbox_expressions" + language);
        // With text in the field its send button stands where the add button is.
        tapAt(centreOf("btn_expression_delete"));
        tapAt(centreOf("btn_expression_delete"));

        tap("btn_right_add");
        advance(0.4F);
        saveScreen("chatbox_add" + language);

        tap("btn_left_voice");
        advance(0.4F);
        saveScreen("chatbox_voice" + language);
        // The touch stays down through the next two pictures. It ends off the button, which
        // cancels the recording, so no clip is sent and the keyboard button can be used straight
        // after.
        input::touchBegan(0, centreOf("btn_voice"));
        advance(1);
        saveScreen("chatbox_recording" + language);
        input::touchMoved(0, {375, 900});
        step();
        saveScreen("chatbox_cancel_recording" + language);
        input::touchEnded(0, {375, 900});
        step();

        tap("btn_left_keyboard");
        advance(0.4F);
        tapAt(centreOf("txf_chat"));
        type(chinese ? "这手牌我本来想加注的，可是河牌来了一张黑桃，我就只好弃牌了。"
                     : "I meant to raise that hand, but a spade came on the river and I had to let it go.");
        advance(0.3F);
        saveScreen("chatbox_typing" + language);
        // Enter sends the line and closes the keyboard; the wait gives that time to finish before
        // the next language opens a new box.
        press(Key::Enter);
        advance(0.4F);
    }
}

}  // namespace
}  // namespace zavolo
