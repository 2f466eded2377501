/*
 * Builds a board of expression buttons and moves it with chains of timed actions. delayInit lays
 * out the grid once, and each opening reads the table and the sender from the bag into members.
 * onExpression copies those members into a chat message, so they must be set before a tap can be
 * sent. The message goes to the server and then to the app's own observers, and the picker closes.
 */
#include "table/panels/UIExpression.h"

#include <algorithm>

#include "core/Notifications.h"
#include "core/util/Format.h"
#include "core/view/ViewData.h"
#include "engine/action/Action.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "hall/data/message/ChatMsgGameExpression.h"
#include "protocol/table/TexasHoldemSender.h"

namespace zavolo {
namespace {

namespace act = actions;

constexpr const char* kPicture = "res/ui/texasholdem/gameexpression/expression_%d@2x.png";
// 12 / 6 = 2 rows.
constexpr int kRows = UIExpression::kCount / UIExpression::kPerRow;
// The share of its cell that an expression fills, so that neighbours stand apart.
constexpr float kFill = 0.8F;

}  // namespace

UIExpression* UIExpression::create(Layout* layout) {
    if (!layout)
        return nullptr;
    auto* picker = make<UIExpression>();
    if (picker)
        picker->initRootNode(layout);
    return picker;
}

// The board rests with its lower edge on the picker's when open, and just below it when closed.
Vec2 UIExpression::boardUp() const {
    // A board 600 wide and 200 high rests at (300, 0) when open and at (300, -200) when closed.
    // Both methods need m_board, which their callers test first.
    return {m_board->contentSize().width / 2, 0};
}

Vec2 UIExpression::boardDown() const {
    return {m_board->contentSize().width / 2, -m_board->contentSize().height};
}

void UIExpression::delayInit() {
    Layout* root = getRootLayout();
    m_board = child<ImageView>(root, "img_bg");
    if (!root || !m_board)
        return;
    m_board->setPosition(boardDown());
    root->setPosition(-root->contentSize().width, 0);
    root->setTouchEnabled(true);
    root->onClick([this] { hidden(); });
    // Taps between the expressions keep the picker open.
    m_board->setTouchEnabled(true);
    m_board->onClick([] {});

    // A board of 600 by 200 gives cells of 100 by 100.
    const Size cell{m_board->contentSize().width / kPerRow, m_board->contentSize().height / kRows};
    for (int i = 0; i < kCount; ++i) {
        const std::string picture = formatText(kPicture, i + 1);
        auto* button = make<Button>(picture, picture, "");
        // For i = 7 this is column 1 and row 1, so the button's centre is at (150, 150) with such
        // cells. y grows upwards, so the first six expressions form the lower row.
        const auto column = static_cast<float>(i % kPerRow);
        const auto row = static_cast<float>(i / kPerRow);  // NOLINT(bugprone-integer-division): a whole row number
        button->setPosition(column * cell.width + cell.width / 2, row * cell.height + cell.height / 2);
        // A picture 160 wide in a cell of 100 is scaled by 100 * 0.8 / 160 = 0.5. A width of 0 is
        // left alone, as it cannot be divided by.
        if (const float width = button->contentSize().width; width > 0)
            button->setScale(std::min(cell.width, cell.height) * kFill / width);
        // The tag is the number in the picture's file name, from 1 to 12, and is sent as the
        // expression's ID.
        button->setTag(i + 1);
        button->onClick([this, button] { onExpression(button); });
        m_board->addChild(button);
    }
}

// The data must be a ViewData or null, as the cast checks nothing. Without a bag the members go
// back to their defaults, so an earlier table's values do not linger.
void UIExpression::actionShow(void* data) {
    const auto* bag = static_cast<const ViewData*>(data);
    m_gameCode = bag ? bag->getInt("GameCode") : 0;
    m_senderChair = bag ? bag->getInt("SenderChair") : -1;
    m_senderID = bag ? bag->getInt("SenderID") : -1;
    Layout* root = getRootLayout();
    if (!m_board) {
        actionFinished();
        return;
    }
    root->setOpacity(0);
    root->setPosition(0, 0);
    m_board->setPosition(boardDown());
    // The chain runs on the root but moves the board later, so the lambda holds a reference that
    // keeps the board alive until then.
    const RefPtr<ImageView> board(m_board);
    // The board's move is an action of its own that the chain does not wait for, hence the delay:
    // 0.3 s of fading in, 0.3 s of rising and 0.1 s of rest make 0.7 s before the end is reported.
    root->runAction(act::sequence({
        act::fadeIn(kMoveSeconds),
        act::call([board, up = boardUp()] { board->runAction(act::exponentialOut(act::moveTo(kMoveSeconds, up))); }),
        act::delay(kMoveSeconds + kSettleSeconds),
        act::call([this] { actionFinished(); }),
    }));
}

void UIExpression::actionHidden() {
    Layout* root = getRootLayout();
    if (!m_board) {
        actionFinished();
        return;
    }
    root->setOpacity(255);
    root->setPosition(0, 0);
    m_board->setPosition(boardUp());
    const RefPtr<ImageView> board(m_board);
    // The reverse of the opening: the board sinks, then the root fades and is put one width to the
    // left, where it no longer covers the table. This also takes 0.7 s in all.
    root->runAction(act::sequence({
        act::call(
            [board, down = boardDown()] { board->runAction(act::exponentialIn(act::moveTo(kMoveSeconds, down))); }),
        act::delay(kMoveSeconds),
        act::fadeOut(kMoveSeconds),
        act::place({-root->contentSize().width, 0}),
        act::delay(kSettleSeconds),
        act::call([this] { actionFinished(); }),
    }));
}

void UIExpression::onExpression(Node* sender) {
    if (!dynamic_cast<Button*>(sender))
        return;
    auto* message = make<ChatMsgGameExpression>();
    message->setSenderID(m_senderID);
    // The receiver is the table, not a player, so the game code stands here as well.
    message->setReceiverID(m_gameCode);
    message->setExpressionID(sender->tag());
    message->setGameCode(m_gameCode);
    message->setSenderChair(m_senderChair);
    TexasHoldemSender::sendGameChatdData(ChatMsgData::FromTable, m_senderID, m_gameCode,
                                         ChatMsgData::TypeGameExpression, message);
    post(notification::kUpdateGameChatExpression, message);
    hidden();
}

}  // namespace zavolo
