#pragma once

#include "core/view/UIBase.h"

namespace engine {
class ImageView;
}  // namespace engine

namespace zavolo {

// The table's expression picker: a board of twelve expressions, six in a row and two rows, that rises from the foot
// of the screen. A tap on one sends it to the table as table chat, shows it at once on the sender's own seat (through
// "Update_Game_Chat_Expression", which the table also hears for other players' expressions) and closes the picker;
// a tap beside the board closes it without sending. show() takes a ViewData bag naming the table ("GameCode") and
// the sender ("SenderChair", "SenderID"), read as it opens. GL thread only.
class UIExpression : public UIBase {
public:
    static constexpr int kCount = 12;
    static constexpr int kPerRow = 6;
    static constexpr float kMoveSeconds = 0.3F;
    static constexpr float kSettleSeconds = 0.1F;

    // Null when there is no layout. The picker starts hidden.
    static UIExpression* create(Layout* layout);

    // The board and its buttons, made at the first opening; null before.
    ImageView* getBoard() const { return m_board; }

protected:
    void delayInit() override;
    void actionShow(void* data) override;
    void actionHidden() override;

private:
    void onExpression(Node* sender);
    Vec2 boardDown() const;
    Vec2 boardUp() const;

    ImageView* m_board = nullptr;
    int m_gameCode = 0;
    int m_senderChair = -1;
    int m_senderID = -1;
};

}  // namespace zavolo
