/*
 * Runs the chat panel: the list of bubbles, the input row, the expression and extra panels, and
 * voice recording. updateLayout() is the centre of it: it switches the row between its modes and
 * slides the whole panel up by the height of the keyboard or panel below. Text, expressions and
 * recordings become messages that go to the owner through m_onSend; the box adds no bubble for
 * them itself, as bubbles come in through addChatMsg() or loadHistory(). The keyboard and the
 * recorder are reached through singletons that report back later, so the destructor detaches from
 * both.
 */
#include "hall/ui/chat/UIChatBox.h"

#include <algorithm>

#include "core/ExpressionPackage.h"
#include "core/Languages.h"
#include "core/util/Format.h"
#include "core/util/Util.h"
#include "core/view/MessageTip.h"
#include "core/view/ViewData.h"
#include "core/view/ViewManager.h"
#include "engine/action/Action.h"
#include "engine/input/Touch.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "hall/data/message/ChatMsgSound.h"
#include "hall/data/message/ChatMsgText.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/ui/chat/UIChatItem.h"
#include "platform/GamePlugin.h"
#include "platform/QzSoundRecord.h"

namespace zavolo {
namespace {

constexpr const char* kLayout = "res/UIChatBox.csb";
constexpr const char* kChatFont = "\xCE\xA2\xC8\xED\xD1\xC5\xBA\xDA";
constexpr const char* kHistoryLabelGround = "res/ui/chatroom/chatroom_time_label_bg@2x.png";
constexpr const char* kExpressionPicture = "res/ui/expression/expression_%d@2x.png";
constexpr const char* kExpressionDelete = "res/ui/expression/expression_del@2x.png";
constexpr const char* kExpressionDeletePressed = "res/ui/expression/expression_del_pressed@2x.png";
constexpr const char* kRecordingFile = "tmp.spx";
constexpr const char* kHistoryTimer = "UIChatBox_History";

constexpr Color kChatListGround = Color::rgb(234, 234, 234);
constexpr Color kTextColor = Color::rgb(49, 49, 49);

// The text field: the most characters it takes by typing, and how tall its row may grow before it scrolls.
constexpr std::size_t kMostCharacters = 199;
constexpr float kTallestText = 234;
constexpr float kOneLineHeight = 39;
constexpr float kImputPadding = 20;
constexpr float kTextFieldInset = 40;
constexpr float kTextScrollBarWidth = 8;

constexpr float kModeSeconds = 0.3F;
constexpr float kGrowSeconds = 0.2F;
constexpr float kHeightRecheckSeconds = 0.1F;
constexpr float kHistorySeconds = 0.5F;

// The expression panel: seven to a row between margins of 30, the pictures a little larger than drawn.
constexpr int kExpressionColumns = 7;
constexpr float kExpressionMargin = 30;
constexpr float kExpressionScale = 1.3F;
// Column and row count from 0, so the delete key takes cell 2 * 7 + 6 = 20. Pictures fill the
// cells from 0 upwards, and one with index 20 would lie under the key.
constexpr int kDeleteColumn = 6;
constexpr int kDeleteRow = 2;

constexpr float kRecordLongestSeconds = 15;
constexpr int kRecordShortestSeconds = 1;
constexpr float kVoiceButtonRestSeconds = 1.5F;
// Each tick of the recording clock adds the time since the last one: the frames' times summed in floats, which can
// fall a hair short of the second for which the scheduler ticks. Whole seconds are counted with this much to spare.
constexpr float kTickSlack = 1e-3F;

int wholeSeconds(float recorded) {
    // A sum of 0.9995 becomes 1.0005 and counts as 1 second, while 0.99 becomes 0.991 and still
    // counts as 0.
    return static_cast<int>(recorded + kTickSlack);
}

// The picture a conversation's kind puts on the messages it sends, for the receiver's lists.
std::string receiverIcon(ChatMsgData::ChatMsgFrom from) {
    switch (from) {
        case ChatMsgData::FromFriend:
            return UserData::getInstance()->getUserIcon();
        case ChatMsgData::FromGroup:
            return "res/ui/common/group_ico@2x.png";
        case ChatMsgData::FromClub:
            return "res/ui/common/notice_ico_club@2x.png";
        // FromGameChat is a kind that the box accepts but that has no picture of its own, so it
        // ends here.
        default:
            return "res/ui/common/user_ico.png";
    }
}

// The start of the last UTF-8 character of a text that is not empty.
std::size_t lastCharacterStart(const std::string& text) {
    // An empty text would make the unsigned size wrap around, hence the precondition. For "a"
    // followed by a three-byte character the walk starts at byte 3, passes the continuation bytes
    // 3 and 2 and stops at 1, so cutting there leaves "a".
    std::size_t start = text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    return start;
}

// How many bytes at the end of `text` are one expression token, "[word]" of at most 11 bytes; 0 when they are not.
std::size_t trailingTokenLength(const std::string& text) {
    constexpr std::size_t kLongestToken = 11;
    if (text.empty() || text.back() != ']')
        return 0;
    // The test comes before the decrement, so the walk starts just left of the closing bracket and
    // ends at byte 0 without wrapping. For "hi[smile]" it meets the opening bracket at byte 2 and
    // returns 9 - 2 = 7.
    for (std::size_t i = text.size() - 1; i-- > 0;) {
        const std::size_t length = text.size() - i;
        if (text[i] == '[')
            return length <= kLongestToken ? length : 0;
        // Beyond 11 bytes no opening bracket could count any more, so a long text is not searched
        // to its start.
        if (length > kLongestToken)
            return 0;
    }
    return 0;
}

// A list that tells when a touch that scrolls it is lifted, whether it began on the list or on a bubble's button.
class ChatList : public ListView {
public:
    std::function<void()> onTouchLifted;

    void touchEnded(const Touch& touch) override {
        // The list handles the touch first, here and in the two methods below, so the callback
        // sees it after its own reaction to the lift.
        ListView::touchEnded(touch);
        lifted();
    }
    void touchCancelled(const Touch& touch) override {
        ListView::touchCancelled(touch);
        lifted();
    }
    void childTouch(TouchPhase phase, const Touch& touch, Widget* sender) override {
        ListView::childTouch(phase, touch, sender);
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
            lifted();
    }

private:
    void lifted() {
        if (onTouchLifted)
            onTouchLifted();
    }
};

}  // namespace

UIChatBox* UIChatBox::create(ChatMsgData::ChatMsgFrom from, int targetId, std::string targetName, float width,
                             float height, const SendCallback& onSend) {
    // The RefPtr frees a half-built box when init fails. On success its reference passes to the
    // autorelease pool, so the caller has to add the box to a tree or retain it.
    RefPtr<UIChatBox> box = makeRef<UIChatBox>();
    if (!box->initWithNormalChatBox(from, targetId, std::move(targetName), width, height, onSend))
        return nullptr;
    box->autorelease();
    return box.leak();
}

UIChatBox::~UIChatBox() {
    if (m_textField) {
        // The delegate is cleared before the field is detached; otherwise onDetach() could start a
        // new layout on a box that is being destroyed.
        m_textField->setDelegate(nullptr);
        m_textField->detach();
    }
    GamePlugin::getInstance()->cleanBoardCallBackByOnetime();
    // True from startSoundRecord() until soundRecordFinished(), so a recorder that is still at
    // work does not run on after the box has gone.
    if (m_recorderBusy)
        QzSoundRecord::getInstance()->stopRecord();
}

bool UIChatBox::initWithNormalChatBox(ChatMsgData::ChatMsgFrom from, int targetId, std::string targetName, float width,
                                      float height, const SendCallback& onSend) {
    // The range test relies on the enum's order, with FromFriend as the lowest accepted kind and
    // FromGameChat as the highest.
    if (!Layer::init() || from < ChatMsgData::FromFriend || from > ChatMsgData::FromGameChat)
        return false;
    m_from = from;
    m_targetId = targetId;
    m_targetName = std::move(targetName);
    m_onSend = onSend;
    setContentSize({width, height});

    m_root = loadLayout(kLayout);
    if (!m_root)
        return false;
    addChild(m_root);
    m_chatListArea = child<Layout>(m_root, "ly_chatlist");
    auto* options = child<Layout>(m_root, "ly_opt");
    m_voiceOpt = child<Layout>(options, "ly_voice_opt");
    m_imput = child<Layout>(options, "ly_imput");
    m_background = child<Layout>(options, "ly_background");
    m_expression = child<Layout>(options, "ly_expression");
    m_add = child<Layout>(options, "ly_add");
    if (!m_chatListArea || !m_voiceOpt || !m_imput || !m_background || !m_expression || !m_add)
        return false;
    m_voiceOpt->setVisible(false);
    m_expression->setVisible(false);
    m_add->setVisible(false);

    // Measured once, before the row can grow. The list's height and, in updateImputLayerHeight(),
    // the line of the buttons are worked out from it. In a box 928 high with a row of 100 the list
    // gets 828, and the voice hint is centred at 100 + 414 = 514.
    m_imputHeight = m_imput->contentSize().height;
    m_root->setContentSize({width, height});
    m_chatListArea->setContentSize({m_chatListArea->contentSize().width, height - m_imputHeight});
    m_voiceOpt->setPosition(width / 2, m_imputHeight + (height - m_imputHeight) / 2);

    // Lies over the list, with order 2 against 1, while the keyboard is up, so that a tap there
    // closes the keyboard instead of reaching a bubble. keyboardChanged() shows and hides it.
    m_touchMask = make<Layout>();
    m_touchMask->setAnchor({0, 0});
    m_touchMask->setContentSize(m_chatListArea->contentSize());
    m_touchMask->setVisible(false);
    m_touchMask->setTouchEnabled(true);
    m_touchMask->onClick([this] { closeKeyboard(); });
    m_chatListArea->addChild(m_touchMask, 2);

    m_soundRecordPath = UserData::getInstance()->getLocalChatMsgDataFolder() + kRecordingFile;
    bindInputRow();
    // bindInputRow() returns nothing, so its finds are checked here; the steps that follow use
    // them without a check.
    if (!m_imputBg || !m_btnLeftVoice || !m_btnLeftKeyboard || !m_btnRightFace || !m_btnRightAdd || !m_btnSend ||
        !m_btnVoice)
        return false;
    bindVoiceButton();
    initTextField();
    initChatList();
    onKey([this](Key key, KeyPhase phase) {
        if (key == Key::Enter && phase == KeyPhase::Released)
            sendChatMsg();
    });
    initExpressionLayer();
    initAddLayer();
    // Comes last, because it works on the text field, its scroll view and the panels' buttons,
    // which the calls above set up.
    updateLayout(TextMode);
    return true;
}

void UIChatBox::bindInputRow() {
    m_imputBg = child<ImageView>(m_imput, "img_imputbg");
    m_btnLeftVoice = child<Button>(m_imput, "btn_left_voice");
    m_btnLeftKeyboard = child<Button>(m_imput, "btn_left_keyboard");
    m_btnRightFace = child<Button>(m_imput, "btn_right_face");
    m_btnRightAdd = child<Button>(m_imput, "btn_right_add");
    m_btnSend = child<Button>(m_imput, "btn_send");
    m_btnVoice = child<Button>(m_imput, "btn_voice");
    if (!m_btnLeftVoice || !m_btnLeftKeyboard || !m_btnRightFace || !m_btnRightAdd || !m_btnSend || !m_btnVoice)
        return;
    for (Button* hidden : {m_btnLeftKeyboard, m_btnSend, m_btnVoice})
        hidden->setVisible(false);
    m_btnLeftVoice->onClick([this] { updateLayout(VoiceMode); });
    m_btnLeftKeyboard->onClick([this] { updateLayout(TextMode); });
    m_btnRightFace->onClick([this] { updateLayout(ExpressionMode); });
    m_btnRightAdd->onClick([this] { updateLayout(AddMode); });
    m_btnSend->onClick([this] { sendChatMsg(); });
}

void UIChatBox::initTextField() {
    m_textField = make<TextField>();
    m_textField->setPlaceholder(" ");
    m_textField->setFontName(kChatFont);
    m_textField->setFontSize(30);
    m_textField->setTextColor(kTextColor);
    m_textField->setAnchor({0, 0});
    m_textField->setPosition(0, 0);
    m_textField->setLineWrap(true);
    m_textField->setContentSize({m_imputBg->contentSize().width - kTextFieldInset, 0});
    m_textField->setDelegate(this);
    m_textField->setName("txf_chat");

    m_textScroll = make<ScrollView>();
    m_textScroll->setAnchor({0, 0});
    m_textScroll->setPosition(kImputPadding, kImputPadding);
    m_textScroll->setContentSize({m_textField->contentSize().width + 5, m_textField->contentSize().height});
    m_textScroll->setScrollBarWidth(kTextScrollBarWidth);
    m_textScroll->innerContainer()->addChild(m_textField);
    m_textScroll->onTouch([this](TouchPhase phase) {
        if (phase == TouchPhase::Began)
            openKeyboard();
    });
    m_imputBg->addChild(m_textScroll);
    m_textHeight = m_textField->contentSize().height;
}

void UIChatBox::initChatList() {
    auto* list = make<ChatList>();
    list->setBackgroundColor(kChatListGround);
    list->setAnchor({0, 0});
    list->setBounces(true);
    list->setContentSize(m_chatListArea->contentSize());
    list->setPosition(0, 0);
    list->setName("list_chat");
    list->onEvent([this](ScrollEvent event) {
        if (event == ScrollEvent::TopReached || (event == ScrollEvent::Scrolling && isPulledPastTop()))
            inShowUpdateHistory();
    });
    // Loading takes two steps: pulling the list down shows the label, and lifting the finger asks
    // for the page. A lift without the label does nothing.
    list->onTouchLifted = [this] { updateHistory(kHistoryPage); };
    m_chatList = list;
    m_chatListArea->addChild(list, 1);
}

// The expression panel's pictures fill three rows from its top; the delete key takes the last cell.
void UIChatBox::initExpressionLayer() {
    m_expressionSend = child<Button>(m_expression, "btn_send");
    if (m_expressionSend) {
        m_expressionSend->setTitleText(text("Send"));
        m_expressionSend->onClick([this] { sendChatMsg(); });
    }
    const Size panel = m_expression->contentSize();
    // On a panel 640 wide this is (640 - 60) / 7 = 82.86, cut to 82. The picture with index 8 then
    // sits in column 1, row 1, at x = 82 + 41 + 30 = 153 and 123 below the panel's top.
    const int cell = static_cast<int>((panel.width - 2 * kExpressionMargin) / kExpressionColumns);
    // The pictures sit on whole pixels: each at the middle of its whole-pixel cell, rounded down.
    const auto cellCentre = [&](int column, int row) {
        // NOLINTBEGIN(bugprone-integer-division): the half cell is a whole number of pixels on purpose
        return Vec2{static_cast<float>(cell * column + cell / 2) + kExpressionMargin,
                    panel.height - static_cast<float>(cell * row + cell / 2)};
        // NOLINTEND(bugprone-integer-division)
    };
    for (int i = 0; i < ExpressionPackage::kCount; ++i) {
        // The picture files are numbered from 1 while i starts at 0; addExpressionChat() makes the
        // same step when it looks up the word.
        auto* expression = make<Button>(formatText(kExpressionPicture, i + 1));
        expression->setScale(kExpressionScale);
        expression->setTag(i);
        expression->setName(formatText("btn_expression_%d", i + 1));
        expression->setPosition(cellCentre(i % kExpressionColumns, i / kExpressionColumns));
        expression->onClick([this, i] { addExpressionChat(i); });
        m_expression->addChild(expression);
    }
    auto* erase = make<Button>(kExpressionDelete, kExpressionDeletePressed);
    erase->setName("btn_expression_delete");
    erase->setPosition(cellCentre(kDeleteColumn, kDeleteRow));
    erase->onClick([this] { deleteChatChar(); });
    m_expression->addChild(erase);
}

void UIChatBox::initAddLayer() {
    if (auto* startGame = child<Button>(m_add, "btn_startgame")) {
        if (auto* name = child<Text>(startGame, "txt_name"))
            name->setString(text("GameStart"));
        startGame->onClick([this] {
            // Puts the panel away first, so that the box is back in text mode when the user
            // returns from the next screen.
            updateLayout(TextMode);
            auto* data = make<ViewData>();
            data->setValue("CreateType", static_cast<int>(m_from));
            data->setValue("TargetID", m_targetId);
            data->setValue("TargetName", m_targetName);
            ViewManager::getInstance()->GotoView("CreateGameView", data, ViewManager::Default, 0.35F);
        });
    }
    // Reviewing a hand and sharing a score are not offered here.
    for (const char* unused : {"btn_review", "btn_gamescore"}) {
        if (auto* button = child<Button>(m_add, unused))
            button->setVisible(false);
    }
}

// Appends at the end and scrolls there, so messages have to be handed in oldest first. The message
// is marked as read even if no bubble can be made for it.
void UIChatBox::addChatMsg(ChatMsgData* msg) {
    if (!msg)
        return;
    if (!msg->getIsRead())
        msg->setIsRead(true);
    UIChatItem* item = UIChatItem::create(msg, m_from);
    if (!item)
        return;
    m_chatList->pushBackItem(item);
    m_chatList->jumpToBottom();
}

void UIChatBox::cleanupChatMsg() {
    m_chatList->removeAllItems();
}

void UIChatBox::updateLayout(int mode) {
    if (mode < TextMode || mode > AddMode)
        return;
    m_expression->setVisible(false);
    m_add->setVisible(false);
    // Closing the keyboard can call onDetach(), which may run updateLayout(TextMode) inside this
    // call. The visibility and the slide are therefore set after it, so that the mode asked for
    // has the last word.
    if (mode != TextMode)
        closeKeyboard();

    const bool voice = mode == VoiceMode;
    m_btnLeftVoice->setVisible(!voice);
    m_btnLeftKeyboard->setVisible(voice);
    m_btnVoice->setVisible(voice);
    m_imputBg->setVisible(!voice);
    m_textScroll->setVisible(!voice);

    // How far the root slides up to make room below it: a keyboard of 400 moves it to y = 400, an
    // open panel moves it by that panel's height, and VoiceMode brings it back to 0.
    float offset = 0;
    if (mode == TextMode) {
        offset = m_keyboardHeight;
    } else if (mode == ExpressionMode) {
        m_expression->setVisible(true);
        if (m_expressionSend)
            m_expressionSend->setEnabled(!m_textField->string().empty());
        offset = m_expression->contentSize().height;
    } else if (mode == AddMode) {
        m_add->setVisible(true);
        offset = m_add->contentSize().height;
    }
    updateImputLayerHeight();
    // A slide that is still running is stopped first, or two moves would pull the root to
    // different places.
    m_root->stopAllActions();
    m_root->runAction(actions::sineOut(actions::moveTo(kModeSeconds, {0, offset})));
}

// The row grows with the text up to a height, and then the text scrolls inside it; the buttons stay level with the
// row's first line.
void UIChatBox::updateImputLayerHeight() {
    // A text 78 high gives a background of 114 and a row of 154. A text 300 high is shown at 234,
    // which gives 270 and 310, and the rest is reached by scrolling.
    const float shown = std::min(m_textHeight, kTallestText);
    m_imputBg->setContentSize({m_imputBg->contentSize().width, shown + 36});
    // The left voice button is hidden only in voice mode, and then the row takes its height from
    // the hold-to-talk button, whatever text is waiting in the field. updateLayout() must
    // therefore set the buttons' visibility before it calls this.
    const Button* measure = m_btnLeftVoice->isVisible() ? nullptr : m_btnVoice;
    const float height = (measure ? measure->contentSize().height : m_imputBg->contentSize().height) + 40;

    // This also drops a recheck still waiting from checkTextHeightSoon(), which runs on the same
    // node. That is why onInsert() and onDelete() ask for the recheck after checkTextHeight() and
    // not before.
    m_imput->stopAllActions();
    m_imput->setContentSize({m_imput->contentSize().width, height});
    // A row that gets lower is placed at once and one that gets higher glides up; both end with y
    // equal to the row's height.
    if (height < m_imput->position().y)
        m_imput->setPosition(0, height);
    else
        m_imput->runAction(actions::moveTo(kGrowSeconds, {0, height}));

    // Measured down from the row's top by half the original height: with an original 100 the
    // buttons sit at 50, and in a row grown to 154 they sit at 104.
    const float buttonRow = std::floor(height - m_imputHeight / 2);
    for (Button* button : {m_btnLeftVoice, m_btnLeftKeyboard, m_btnVoice, m_btnRightFace, m_btnRightAdd, m_btnSend})
        button->setPosition(button->position().x, buttonRow);
    m_imputBg->setPosition(m_imputBg->position().x, std::floor(height - kImputPadding));

    m_textScroll->setContentSize({m_textScroll->contentSize().width, shown});
    m_textScroll->setInnerContainerSize({m_textScroll->contentSize().width, m_textHeight});
    m_textScroll->jumpToBottom();
    const bool fits = m_textScroll->contentSize().height >= m_textScroll->innerContainerSize().height;
    m_textScroll->setScrollBarEnabled(!fits);
    m_textScroll->setBounces(!fits);
}

void UIChatBox::checkTextHeight() {
    const float height = m_textField->contentSize().height;
    // An exact comparison is enough, since m_textHeight holds an earlier reading of the same size.
    // An unchanged height starts no new layout.
    if (height != m_textHeight) {
        m_textHeight = height;
        updateImputLayerHeight();
    }
}

// The field has the typed text only after it has asked, so the row looks again a moment later.
void UIChatBox::checkTextHeightSoon() {
    m_imput->runAction(
        actions::sequence({actions::delay(kHeightRecheckSeconds), actions::call([this] { checkTextHeight(); })}));
}

bool UIChatBox::onAttach(TextField& /*field*/) {
    GamePlugin::getInstance()->addBoardCallBackByOnetime(
        guarded([this](bool visible, int height) { keyboardChanged(visible, height); }));
    return false;
}

bool UIChatBox::onDetach(TextField& /*field*/) {
    // Nothing is left to do when keyboardChanged() has already brought the height to 0. Otherwise
    // it is zeroed before the layout, which uses it as the slide's offset.
    if (m_keyboardHeight != 0) {
        m_keyboardHeight = 0;
        updateLayout(TextMode);
    }
    return false;
}

bool UIChatBox::onInsert(TextField& field, std::string_view /*text*/) {
    // Counts characters, not bytes, of what the field holds before the typed text goes in;
    // answering true turns that text away.
    if (characterCount(field.string()) > kMostCharacters)
        return true;
    m_btnSend->setVisible(true);
    checkTextHeight();
    checkTextHeightSoon();
    return false;
}

bool UIChatBox::onDelete(TextField& field, std::string_view deleted) {
    // The field still holds the deleted part at this moment. If that part is the whole text,
    // nothing will remain and the send button goes: deleting "a" from "a" hides it, deleting "a"
    // from "aa" does not.
    m_btnSend->setVisible(deleted != field.string());
    m_textScroll->jumpToBottom();
    checkTextHeight();
    checkTextHeightSoon();
    return false;
}

// The height is stored before updateLayout() reads it as the offset. A keyboard that opens while a
// panel is showing also puts the panel away, as TextMode hides both.
void UIChatBox::keyboardChanged(bool visible, int height) {
    if (m_textField)
        m_keyboardHeight = visible ? static_cast<float>(height) : 0;
    updateLayout(TextMode);
    m_touchMask->setVisible(visible);
}

void UIChatBox::openKeyboard() {
    m_textField->attach();
}

void UIChatBox::closeKeyboard() {
    m_textField->detach();
}

void UIChatBox::addExpressionChat(int index) {
    const std::string word = ExpressionPackage::getInstance()->getExpressionWord(index + 1);
    if (word.empty())
        return;
    // Expressions go in past the typing limit: a token is never cut.
    m_textField->setString(m_textField->string() + formatText("[%s]", word));
    // Called by hand for its effects on the send button and the row's height. The answer does not
    // matter, as the text is already in the field.
    onInsert(*m_textField, m_textField->string());
    if (m_expressionSend)
        m_expressionSend->setEnabled(!m_textField->string().empty());
}

// Takes an expression token away whole, and anything else a character at a time.
void UIChatBox::deleteChatChar() {
    std::string content = m_textField->string();
    if (content.empty())
        return;
    // From "ok[smile]" the first press removes 7 bytes and leaves "ok"; the next finds no token
    // and leaves "o".
    const std::size_t token = trailingTokenLength(content);
    content.resize(token > 0 ? content.size() - token : lastCharacterStart(content));
    m_textField->setString(content);
    onInsert(*m_textField, content);
    const bool empty = content.empty();
    if (m_expressionSend)
        m_expressionSend->setEnabled(!empty);
    // onInsert() shows the send button without looking at whether the text is empty, so hiding it
    // has to come afterwards.
    if (empty)
        m_btnSend->setVisible(false);
}

void UIChatBox::sendChatMsg() {
    std::string content = m_textField->string();
    Util::trim(content);
    // A text of nothing but blanks sends no message and only closes the keyboard.
    if (!content.empty()) {
        auto* msg = make<ChatMsgText>();
        fillSender(msg);
        msg->setContent(content);
        m_textField->setString("");
        // Set by hand, so that the layout on the next line already uses one line instead of the
        // height of the text just sent: the background becomes 39 + 36 = 75 high.
        m_textHeight = kOneLineHeight;
        updateLayout(TextMode);
        m_btnSend->setVisible(false);
        handToOwner(msg);
    }
    closeKeyboard();
}

void UIChatBox::fillSender(ChatMsgData* msg) const {
    const UserData* user = UserData::getInstance();
    msg->setSenderID(user->getUserID());
    msg->setSenderName(user->getUserName());
    msg->setSenderIcon(user->getUserIcon());
}

void UIChatBox::handToOwner(ChatMsgData* msg) {
    msg->setReceiveIcon(receiverIcon(m_from));
    if (m_onSend)
        m_onSend(msg);
}

bool UIChatBox::isPulledPastTop() const {
    const Size view = m_chatList->contentSize();
    // The container's y when the list rests at its top. For a view of 800 and contents of 2000 it
    // is -1200, and a y below -1201 counts as pulled; contents shorter than the view rest at 0.
    const float top = std::min(0.0F, view.height - m_chatList->innerContainerSize().height);
    return m_chatList->innerContainerPosition().y < top - 1;
}

void UIChatBox::inShowUpdateHistory() {
    // The scroll event repeats during one pull, and the flag keeps the work below to the first of
    // them. A game's chat offers no older messages.
    if (m_from == ChatMsgData::FromGameChat || m_labelShown)
        return;
    m_labelShown = true;
    Node* first = m_chatList->item(0);
    if (!first || first->childByTag(kHistoryLabelTag))
        return;
    // The wording follows the result of the last load: once a page came back empty, the next pull
    // says that there is no more.
    Text* label = Text::create(text(m_noMoreHistory ? "NoMoreChatData" : "LoosenToLoadMoreData"), kChatFont, 28);
    label->setTag(kHistoryTextTag);
    label->setAnchor({0.5F, 0.5F});
    auto* ground = make<ImageView>(kHistoryLabelGround);
    ground->setNineSliced(true);
    ground->setInsets({20, 20, 20, 20});
    ground->setTag(kHistoryLabelTag);
    ground->setName("img_history_label");
    ground->setContentSize({label->contentSize().width + 50, label->contentSize().height + 10});
    ground->setAnchor({0.5F, 0.5F});
    label->setPosition(ground->contentSize().width / 2, ground->contentSize().height / 2);
    ground->addChild(label);
    // The label hangs on the first bubble, so it scrolls along and can be found there by its tag.
    // Over a bubble 120 high, a label 40 high is centred at 120 + 20 + 10 = 150, which leaves a
    // gap of 10.
    ground->setPosition(first->contentSize().width / 2,
                        first->contentSize().height + ground->contentSize().height / 2 + 10);
    first->addChild(ground);
}

void UIChatBox::updateHistory(int count) {
    const Node* first = m_chatList->item(0);
    if (!m_labelShown || !first || !first->childByTag(kHistoryLabelTag))
        return;
    // The load runs from a timer, so items are not inserted while the list is still handling the
    // touch.
    scheduleOnce(kHistoryTimer, kHistorySeconds, [this, count] { loadHistory(count); });
}

// Older messages go in above the bubble that was first, which stays where it was at the top of the list.
void UIChatBox::loadHistory(int count) {
    Node* first = m_chatList->item(0);
    if (first)
        first->removeChildByTag(kHistoryLabelTag);
    // Reset before the early returns below, so that the next pull can show the label again even if
    // this load finds nothing.
    m_labelShown = false;
    auto* oldest = dynamic_cast<UIChatItem*>(first);
    if (!oldest)
        return;
    MsgDataManager* store = MsgDataManager::getInstance();
    const std::vector<RefPtr<ChatMsgData>> page =
        store->getChatMsgListFromLocal(oldest->getFileKey(), oldest->getDataKey(), count);
    if (page.empty()) {
        m_noMoreHistory = true;
        return;
    }
    m_noMoreHistory = false;
    int inserted = 0;
    // The page comes newest first and each bubble goes in at index 0, so m9, m8, m7 put above m10
    // end up as m7, m8, m9, m10. A message that is read only now is saved again with its mark.
    for (const RefPtr<ChatMsgData>& msg : page) {
        if (!msg->getIsRead()) {
            msg->setIsRead(true);
            store->saveChatMsgData(msg->getLocalFileKey(m_from), msg.get());
        }
        if (UIChatItem* item = UIChatItem::create(msg.get(), m_from)) {
            m_chatList->insertItem(item, 0);
            ++inserted;
        }
    }
    // Only bubbles really inserted are counted, so this index is that of the former first bubble:
    // after three insertions m10 is item 3.
    m_chatList->jumpToItem(inserted);
}

void UIChatBox::bindVoiceButton() {
    m_voiceIn = child<Layout>(m_voiceOpt, "ly_in");
    m_voiceOut = child<Layout>(m_voiceOpt, "ly_out");
    if (auto* hint = child<Text>(m_voiceIn, "txt_message"))
        hint->setString(text("CancelSendMessage1"));
    if (auto* hint = child<Text>(m_voiceOut, "txt_message"))
        hint->setString(text("CancelSendMessage2"));
    // A press begins with Began and finishes in either Ended, lifted on the button, or Cancelled,
    // lifted off it. Moves in between only change the hint.
    m_btnVoice->onTouch([this](TouchPhase phase) {
        switch (phase) {
            case TouchPhase::Began:
                startSoundRecord();
                break;
            case TouchPhase::Moved:
                holdVoiceButton();
                break;
            case TouchPhase::Ended:
                stopSoundRecord();
                break;
            case TouchPhase::Cancelled:
                cancelSoundRecord();
                break;
        }
    });
}

void UIChatBox::startSoundRecord() {
    m_voiceOpt->setVisible(true);
    if (m_voiceIn && m_voiceOut) {
        m_voiceIn->setVisible(true);
        m_voiceOut->setVisible(false);
    }
    m_recorderBusy = true;
    QzSoundRecord::getInstance()->startRecord(m_soundRecordPath,
                                              guarded([this](const char* path) { soundRecordFinished(path); }));
    m_soundRecordTime = 0;
    // The clock advances in whole ticks, not by the real length of the press: 2.7 seconds have had
    // two ticks and count as 2, and 0.8 seconds count as 0.
    schedule(kSoundRecordTimer, {.interval = 1.0F}, [this](float elapsed) { updateSoundRecord(elapsed); });
    m_btnVoice->setTitleText(text("ReleaseToSend"));
}

void UIChatBox::holdVoiceButton() {
    if (!m_voiceIn || !m_voiceOut)
        return;
    m_voiceIn->setVisible(m_btnVoice->isHighlighted());
    m_voiceOut->setVisible(!m_btnVoice->isHighlighted());
}

// Lifted on the button: the clip goes out once the recorder has finished its file.
void UIChatBox::stopSoundRecord() {
    logInfo("UIChatBox Record stop Touch End");
    m_voiceOpt->setVisible(false);
    // The clock stops before the recorder does, because soundRecordFinished() takes a running
    // clock to mean that the finger is still down. The counted time is kept, as it decides there
    // whether the clip is sent.
    unschedule(kSoundRecordTimer);
    QzSoundRecord::getInstance()->stopRecord();
    restVoiceButton();
    m_btnVoice->setTitleText(text("HoldToTalk"));
}

// Lifted off the button: the recording is dropped when it comes. One that already stopped at its longest (the button
// resting meanwhile hears only a cancel) is whole, and goes out all the same.
void UIChatBox::cancelSoundRecord() {
    m_voiceOpt->setVisible(false);
    // Has to be asked before unschedule(). A running clock means that this lift ends the
    // recording, and a time of 0 makes soundRecordFinished() drop the clip as too short.
    if (isScheduled(kSoundRecordTimer))
        m_soundRecordTime = 0;
    unschedule(kSoundRecordTimer);
    QzSoundRecord::getInstance()->stopRecord();
    m_btnVoice->setTitleText(text("HoldToTalk"));
}

void UIChatBox::updateSoundRecord(float elapsed) {
    m_soundRecordTime += elapsed;
    // The limit is looked at once per tick and must be exceeded, so a sum of exactly 15 goes on
    // until the next tick.
    if (m_soundRecordTime <= kRecordLongestSeconds)
        return;
    unschedule(kSoundRecordTimer);
    QzSoundRecord::getInstance()->stopRecord();
    restVoiceButton();
}

// The button rests a moment after each recording, which keeps one press from starting on the last one's file.
void UIChatBox::restVoiceButton() {
    m_btnVoice->setEnabled(false);
    m_btnVoice->runAction(actions::sequence(
        {actions::delay(kVoiceButtonRestSeconds), actions::call([this] { m_btnVoice->setEnabled(true); })}));
}

// A recording that ends with no file while the finger is still down, or after it was long enough to send, could not
// be recorded (a device with no microphone ends each one so, at once). One under a second is only too short.
void UIChatBox::soundRecordFinished(std::string_view path) {
    m_recorderBusy = false;
    logInfo("sendSoundChatMsg  m_soundRecordTime = {:f}", m_soundRecordTime);
    const bool recording = isScheduled(kSoundRecordTimer);
    const bool longEnough = wholeSeconds(m_soundRecordTime) >= kRecordShortestSeconds;
    if (path.empty() && (recording || longEnough)) {
        soundRecordFailed();
        return;
    }
    // Both a press that was too short and a cancelled one, whose time was set to 0, end here
    // without a message to the user.
    if (!longEnough)
        return;
    sendSoundChatMsg();
}

// Ends what the button shows of a recording still held, since nothing is being recorded any more, and says so; the
// finger's lift then only rests the button.
void UIChatBox::soundRecordFailed() {
    // After a lift the clock is already off, and the hint and the title have been put back by the
    // method that handled it.
    if (isScheduled(kSoundRecordTimer)) {
        unschedule(kSoundRecordTimer);
        m_voiceOpt->setVisible(false);
        m_btnVoice->setTitleText(text("HoldToTalk"));
    }
    m_soundRecordTime = 0;
    MessageTip::Show(text("SoundRecordFailed"));
}

void UIChatBox::sendSoundChatMsg() {
    logInfo("sendSoundChatMsg  begin");
    Bytes clip = QzSoundRecord::readFromStreamFile(m_soundRecordPath.c_str());
    logInfo("sendSoundChatMsg  soundSize = {}", clip.size());
    // Read before the reset on the next line, as the message needs the length.
    const int seconds = wholeSeconds(m_soundRecordTime);
    m_soundRecordTime = 0;
    if (clip.empty()) {
        logWarning("UIChatBox::sendSoundChatMsg the recording could not be read; nothing is sent");
        soundRecordFailed();
        return;
    }
    auto* msg = make<ChatMsgSound>();
    fillSender(msg);
    msg->setChatMsgFrom(m_from);
    // The message only borrows the clip's bytes, so the owner has to finish with them, or copy
    // them, before handToOwner() returns. The pointer is cleared at the end because the clip is
    // freed when this method returns, while the message may live on.
    msg->m_soundData = clip.data();
    msg->m_soundDataSize = static_cast<int>(clip.size());
    msg->setSoundLength(seconds);
    handToOwner(msg);
    // The clip gets a file of its own under the message's key, since the next recording uses
    // m_soundRecordPath again.
    const std::string clipPath = UserData::getInstance()->getLocalChatMsgDataFolder() + msg->getLocalSoundFileKey();
    QzSoundRecord::writeToStreamFile(clip.data(), clipPath.c_str(), static_cast<long>(clip.size()));
    msg->m_soundData = nullptr;
    msg->m_soundDataSize = 0;
}

}  // namespace zavolo
