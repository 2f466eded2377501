/*
 * Runs the waiting room of one table until the game starts, the table is gone or the player
 * leaves. init() finds the widgets and registers the notification handlers; onEnter() takes the
 * table from the handed notice, fills the room and asks for the player list. News is matched by
 * table code against m_config, save for an error without data, before it changes the avatars, the
 * conversation or the notice strip, or calls leave(). Leaving and message boxes go through
 * whileShowing(), which holds them until the room is on top and drops them if it shows another
 * table by then.
 */
#include "hall/ui/lobby/waiting/PrepareGameView.h"

#include <algorithm>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/view/Loading.h"
#include "core/view/MenuItemWord.h"
#include "core/view/MessageBox.h"
#include "core/view/TopBar.h"
#include "core/view/UIBase.h"
#include "core/view/ViewData.h"
#include "core/view/ViewManager.h"
#include "engine/action/Action.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/data/message/NoticeGameChatData.h"
#include "hall/ui/chat/UIChatBox.h"
#include "net/pictures/IconView.h"
#include "protocol/TexasHoldemConfig.h"
#include "protocol/table/GameFactory.h"
#include "protocol/table/PrepareGameManager.h"
#include "protocol/table/PrepareUser.h"
#include "protocol/table/TexasHoldemSender.h"

namespace zavolo {
namespace {

namespace note = notification;

constexpr float kSeconds = 0.35F;
constexpr float kStripInSeconds = 0.3F;
constexpr float kStripOutSeconds = 0.5F;
// One text takes 0.2 seconds to come in, 2 to be read and 0.2 to go out, so three queued texts
// keep the strip up for about 7.2 seconds.
constexpr float kNoticeMoveSeconds = 0.2F;
constexpr float kNoticeReadSeconds = 2;
// Distance that a text slides: in from this far to the right of its place, and out as far to the
// left.
constexpr float kNoticeTravel = 500;

int myID() {
    return UserData::getInstance()->getUserID();
}

std::string noticeText(const std::string& name, const char* key) {
    return name + " " + text(key);
}

}  // namespace

// Gives null when init() fails. Otherwise the autorelease pool holds the view's reference, so the
// caller has to have it retained.
PrepareGameView* PrepareGameView::create() {
    RefPtr<PrepareGameView> view = makeRef<PrepareGameView>();
    if (!view->init())
        return nullptr;
    view->autorelease();
    return view.leak();
}

PrepareGameView::PrepareGameView() = default;

// Defined here because destroying the object that m_topBar owns needs the full definition of
// TopBar, which this file includes.
PrepareGameView::~PrepareGameView() = default;

bool PrepareGameView::init() {
    if (!ViewBase::init())
        return false;
    m_root = loadLayout(kLayout);
    if (!m_root)
        return false;
    addChild(m_root);
    bindTopBar(*m_root);

    m_players = child<ScrollView>(m_root, "sv_player");
    if (m_players)
        m_players->setBounces(true);
    m_noticeStrip = child<ImageView>(m_root, "img_enter_notice");
    // The strip is hidden by opacity, and its place is remembered because the animations move it
    // and have to bring it back to the same spot.
    if (m_noticeStrip) {
        m_noticeStrip->setOpacity(0);
        m_noticeBasePos = m_noticeStrip->position();
    }
    m_noticeText = child<Text>(m_root, "txt_enter_notice");
    if (m_noticeText) {
        m_noticeText->setOpacity(0);
        m_noticeTextPos = m_noticeText->position();
    }
    m_gameInfo = child<Layout>(m_root, "ly_gameInfo");
    // Comes last, so that the handlers find the widget fields already set.
    observeTheTable();
    return true;
}

// Until the room knows its table, its action word says "Disband" and does nothing.
void PrepareGameView::bindTopBar(Node& root) {
    Node* bar = child<Node>(root, "img_top_bg");
    // Without the bar both m_topBar and m_actionItem stay unset, which is why onEnter() tests
    // them.
    if (!bar)
        return;
    m_topBar = std::make_unique<TopBar>(*bar);
    m_topBar->setTitle(text("TitleGameName"));
    m_topBar->addBackWord([this] { leave(Leaving::Back); });
    m_actionItem = m_topBar->addActionWord(text("Disband"), {});
}

void PrepareGameView::observeTheTable() {
    observe(note::kGameChatDataUpdate, [this](const Payload& payload) { onUpdateGameChatData(payload); });
    observe(note::kUpdatePrepareTableUserList, [this](const Payload& payload) { onUpdatePlayerList(payload); });
    observe(note::kUpdatePrepareTableUserListError,
            [this](const Payload& payload) { onUpdatePlayerListError(payload); });
    observe(note::kUpdatePrepareTableUserEnter, [this](const Payload& payload) { onPlayerEnter(payload); });
    observe(note::kUpdatePrepareTableUserExit, [this](const Payload& payload) { onPlayerExit(payload); });
    observe(note::kDismissTableSuccess, [this](const Payload& payload) { onDismissTable(payload); });
    observe(note::kExitTableSuccess, [this](const Payload& payload) { onExitTable(payload); });
    observe(note::kStartTableSuccess, [this](const Payload& payload) { onStartGame(payload); });
    observe(note::kStartTableFailed, [this](const Payload& payload) { onStartGameError(payload); });
    // A refused disband or leave has nothing to show but must not leave the room covered.
    observe(note::kDismissTableFailed, [] { Loading::Hide(); });
    observe(note::kExitTableFailed, [] { Loading::Hide(); });
}

void PrepareGameView::onEnter() {
    ViewBase::onEnter();
    m_onTop.viewEntered();

    // An entry without a notice changes nothing: the room keeps its table, conversation and
    // players.
    auto* notice = dynamic_cast<NoticeGameChatData*>(handedData());
    if (!notice)
        return;
    // Read before m_config is replaced, since the steps below compare the old table with the new
    // one. It is 0 when the room had no table.
    const int shown = tableCode();
    if (notice->getGameType() == GameConfig::TexasHoldem)
        m_config = new TexasHoldemConfig(notice->getGameConfig());
    if (!m_config)
        return;
    // Named again while it shows a table: the panel and the conversation are built anew below, in place of the old.
    if (shown != 0) {
        removeChildByTag(kChatBoxTag);
        if (m_gameInfo)
            m_gameInfo->removeAllChildren();
    }
    // Named for another table while a going back of the last one waited: this table's room starts afresh.
    if (shown != 0 && shown != tableCode()) {
        // The waiting step of the old table is dropped by whileShowing() because the code has
        // changed, but m_leaving would still be set and leave() would refuse from then on. For the
        // same table the mark and the avatars stay.
        m_leaving = Leaving::No;
        if (m_players)
            m_players->innerContainer()->removeAllChildren();
    }

    // The creator can disband the table, while the other players can just leave it.
    const bool isCreator = m_config->getCreaterID() == myID();
    if (m_actionItem) {
        // The height is read before the item is set up anew and is put back after it. The anchor
        // at the right edge makes a longer word grow to the left.
        const float y = m_actionItem->position().y;
        if (isCreator)
            m_actionItem->initWithString(text("Disband"), [this](MenuItem&) { dismissTable(); });
        else
            m_actionItem->initWithString(text("Exit"), [this](MenuItem&) { exitTable(); });
        m_actionItem->setAnchor({1, 0.5F});
        m_actionItem->setPosition(TopBar::kActionWordX, y);
    }
    if (m_topBar)
        m_topBar->setTitle(m_config->getGameName());
    if (UIBase* panel = GameFactory::getInstance()->getPrepareGameInfo(m_config.get()); panel && m_gameInfo)
        m_gameInfo->addChild(panel);
    m_chatFileKey = notice->getLocalFileKey();
    openChatBox();
    // Asked for once m_config is in place, since the answers are matched against its table code.
    PrepareGameManager::getInstance()->updatePrepareUserList(tableCode());
    setUserData(nullptr);
}

// The conversation fills the screen below the notice strip's middle, under the layout.
void PrepareGameView::openChatBox() {
    // Uses the remembered place, as the strip itself may be in the middle of an animation. A place
    // at 900 and a strip 60 high give 930; without a strip the height is 0.
    const float height = m_noticeStrip ? m_noticeBasePos.y + m_noticeStrip->contentSize().height / 2 : 0;
    UIChatBox* box = UIChatBox::create(ChatMsgData::FromGameChat, m_config->getGameID(), m_config->getGameName(),
                                       director().visibleSize().width, height,
                                       [this](ChatMsgData* message) { sendChatMsg(message); });
    if (!box)
        return;
    // The other methods find the box by this tag, and onEnter() removes it by the tag before a new
    // one is opened.
    box->setTag(kChatBoxTag);
    box->setPosition(0, 0);
    addChild(box, -1);
}

void PrepareGameView::onEnterTransitionDidFinish() {
    ViewBase::onEnterTransitionDidFinish();
    auto* box = dynamic_cast<UIChatBox*>(childByTag(kChatBoxTag));
    if (!box)
        return;
    // m_chatFileKey comes from onEnter(), so this relies on the entry having run before the
    // transition ends.
    const std::vector<RefPtr<ChatMsgData>> stored =
        MsgDataManager::getInstance()->getChatMsgListFromLocal(m_chatFileKey, "", kChatPage);
    if (stored.empty())
        return;
    // Messages that arrived during the transition are in the box already and would show twice if
    // the store holds them too. With nothing stored, the box is left as it is.
    box->cleanupChatMsg();
    // Added from the back of the stored list to its front, so the list's first message ends up
    // last in the conversation.
    for (auto message = stored.rbegin(); message != stored.rend(); ++message)
        box->addChatMsg(message->get());
}

// Counts the avatars in the row, so there is no separate number to keep in step.
int PrepareGameView::playerCount() const {
    return m_players ? static_cast<int>(m_players->innerContainer()->children().size()) : 0;
}

// The message itself is stored, which shows it here through the store's announcement; a copy made before that
// goes to the table.
void PrepareGameView::sendChatMsg(ChatMsgData* message) {
    if (!message || !m_config)
        return;
    // Filled in before the clone, so that the stored message and the sent copy name the same
    // table. onUpdateGameChatData() shows a message by this ID.
    message->setReceiverID(tableCode());
    message->setReceiveName(m_config->getGameName());
    if (const std::string icon = m_config->getGameIcon(); !icon.empty())
        message->setReceiveIcon(icon);
    const RefPtr<ChatMsgData> copy(message->clone());
    MsgDataManager::getInstance()->updateGameChatMsg(message, m_config.get());
    TexasHoldemSender::sendGameChatdData(ChatMsgData::FromGameChat, myID(), tableCode(), copy->getChatMsgType(),
                                         copy.get());
}

// Table actions

void PrepareGameView::dismissTable() {
    // The cover stays up while the request is under way; a refusal lifts it in observeTheTable().
    // m_config needs no test, since onEnter() sets this action after it has a table.
    Loading::Show();
    TexasHoldemSender::sendDismissTable(m_config->getGameID(), tableCode(), myID());
}

void PrepareGameView::exitTable() {
    Loading::Show();
    TexasHoldemSender::sendExitTable(m_config->getGameID(), tableCode(), myID());
}

void PrepareGameView::leave(Leaving how) {
    // The first reason to leave wins: if the start of the game is followed by news that the table
    // is gone, the room still goes to the table. The mark stays until onEnter() brings another
    // table.
    if (m_leaving != Leaving::No)
        return;
    m_leaving = how;
    whileShowing([this, how] {
        if (how == Leaving::ToTable)
            ViewManager::getInstance()->GotoView("GameView", ViewManager::Replace, m_config.get(), ViewManager::Default,
                                                 kSeconds);
        else
            ViewManager::getInstance()->Back(ViewManager::Default, kSeconds);
    });
}

// What the table shown asks for once the room is on top, unless the room shows another table by then.
void PrepareGameView::whileShowing(std::function<void()> task) {
    // The code is captured now and compared when the task runs. If table 41 asks to leave while
    // another view covers the room, and the room is then given table 52, the task finds 41 against
    // 52 and does nothing.
    m_onTop.run([this, code = tableCode(), task = std::move(task)] {
        if (code == tableCode())
            task();
    });
}

// Notifications

int PrepareGameView::tableCode() const {
    return m_config ? m_config->getGameCode() : 0;
}

bool PrepareGameView::isOwnTable(const Payload& payload) const {
    const auto* data = payload.object<ViewData>();
    // The test of m_config matters: without a table tableCode() is 0, and a payload with code 0
    // would match.
    return m_config && data && data->getInt("TableCode") == tableCode();
}

void PrepareGameView::onUpdateGameChatData(const Payload& payload) {
    auto* message = payload.object<ChatMsgData>();
    // Looked up for each message, as onEnter() may have put a new box in place of the old one.
    auto* box = dynamic_cast<UIChatBox*>(childByTag(kChatBoxTag));
    if (m_config && message && box && message->getReceiverID() == tableCode())
        box->addChatMsg(message);
}

void PrepareGameView::onUpdatePlayerList(const Payload& payload) {
    const auto* list = payload.object<PrepareUserList>();
    if (!m_config || !list || list->getGameCode() != tableCode() || !m_players)
        return;
    // The list replaces the whole row. The inner width goes back to the visible one first, because
    // addPlayerIco() can widen it but doesn't narrow it.
    m_players->innerContainer()->removeAllChildren();
    m_players->setInnerContainerSize(m_players->contentSize());
    for (const RefPtr<PrepareUser>& user : list->m_users)
        addPlayerIco(user->getUserID());
}

void PrepareGameView::onUpdatePlayerListError(const Payload& payload) {
    const auto* error = payload.object<ViewData>();
    // An error without data names no table, so it can't be matched and the room is left at once.
    if (!error) {
        leave(Leaving::Back);
        return;
    }
    if (!isOwnTable(payload))
        return;
    // No state means that there is no table to wait for: the player is told and leaves on closing
    // the box. A started game leads straight to the table, and a table still waiting keeps the
    // room open.
    switch (error->getEnumValue<GameConfig::GameState>("GameStatus", GameConfig::NoState)) {
        case GameConfig::NoState:
            whileShowing([this] {
                MessageBox::Show(text("ChatItemMessage1"), text("MessageBoxDefaultCaption2"),
                                 guarded([this](MessageBox::MessageBoxResult) { leave(Leaving::Back); }));
            });
            break;
        case GameConfig::Started:
            leave(Leaving::ToTable);
            break;
        case GameConfig::WaitingRoom:
            break;
    }
}

void PrepareGameView::onPlayerEnter(const Payload& payload) {
    const auto* user = payload.object<PrepareUser>();
    if (!m_config || !user || user->getGameCode() != tableCode() || !m_players)
        return;
    // The avatar's tag is the user's ID, so a repeated entry adds neither a second avatar nor a
    // second notice.
    if (m_players->innerContainer()->childByTag(user->getUserID()))
        return;
    addPlayerIco(user->getUserID());
    updateNotice(noticeText(user->getName(), "EnterGame"));
}

void PrepareGameView::onPlayerExit(const Payload& payload) {
    const auto* user = payload.object<PrepareUser>();
    if (!m_config || !user || user->getGameCode() != tableCode() || !m_players)
        return;
    // A player without an avatar here is not announced as leaving.
    if (!m_players->innerContainer()->childByTag(user->getUserID()))
        return;
    const std::string name = user->getName();
    removePlayerIco(user->getUserID());
    updateNotice(noticeText(name, "ExitGame"));
}

void PrepareGameView::onDismissTable(const Payload& payload) {
    if (isOwnTable(payload))
        leave(Leaving::Back);
}

void PrepareGameView::onExitTable(const Payload& payload) {
    if (isOwnTable(payload))
        leave(Leaving::Back);
}

void PrepareGameView::onStartGame(const Payload& payload) {
    // The cover is lifted before the table is checked, so the answer for another table uncovers
    // the room too.
    Loading::Hide();
    if (isOwnTable(payload))
        leave(Leaving::ToTable);
}

void PrepareGameView::onStartGameError(const Payload& payload) {
    Loading::Hide();
    if (!isOwnTable(payload))
        return;
    // The room is left when the player closes the box, not when the failure arrives.
    whileShowing([this] {
        MessageBox::Show(text("ChatItemMessage1"),
                         guarded([this](MessageBox::MessageBoxResult) { leave(Leaving::Back); }));
    });
}

// The avatar row: packed from the left, one slot of the avatar's width and a gap each.

void PrepareGameView::addPlayerIco(int userID) {
    IconView* avatar = IconView::create(IconView::IconData{.id = userID, .type = IconTypeUser});
    if (!avatar || !m_players)
        return;
    Node* row = m_players->innerContainer();
    // Taken before the avatar is added, so it is the index of the free slot. With a width of 80
    // and a gap of 10 a slot is 90, and the third avatar stands at 10 + 2 * 90 = 190.
    const int count = static_cast<int>(row->children().size());
    // Measured by contentSize(), without kAvatarScale; removePlayerIco() has to reckon the slot
    // the same way or gaps would appear.
    const float slot = avatar->contentSize().width + kAvatarGap;
    avatar->setScale(kAvatarScale);
    avatar->setAnchor({0, 0});
    avatar->setPosition(kAvatarGap + static_cast<float>(count) * slot, 0);
    avatar->setTag(userID);
    const float needed = static_cast<float>(count + 1) * slot;
    // The inner area grows when the slots outrun the visible width and is otherwise left alone.
    if (m_players->contentSize().width < needed)
        m_players->setInnerContainerSize({needed, m_players->contentSize().height});
    row->addChild(avatar);
}

void PrepareGameView::removePlayerIco(int userID) {
    // The row is used untested, so a caller must have checked m_players, as onPlayerExit() does.
    Node* row = m_players->innerContainer();
    Node* avatar = row->childByTag(userID);
    if (!avatar)
        return;
    // Slot and position are read before the avatar is removed, since removal may free it.
    const float slot = avatar->contentSize().width + kAvatarGap;
    const float x = avatar->position().x;
    const Size inner = m_players->innerContainerSize();
    // Gives back one slot but stays at least as wide as the visible part: 360 less 90 in a view of
    // 300 gives 300, not 270.
    m_players->setInnerContainerSize({std::max(inner.width - slot, m_players->contentSize().width), inner.height});
    avatar->removeFromParent();
    for (const RefPtr<Node>& other : row->children()) {
        // Closes the gap: of avatars at 10, 100 and 190, taking out the one at 100 moves the last
        // to 100. Those to the left stay, so the count again points to the first free slot.
        if (other->position().x > x)
            other->setPosition(other->position().x - slot, other->position().y);
    }
}

// The notice strip: it drops in, shows each queued text once in arrival order, and leaves after the last.

void PrepareGameView::updateNotice(const std::string& notice) {
    if (!m_noticeStrip || !m_noticeText)
        return;
    // An empty notice queues nothing and moves the strip on to its next text; the animations end
    // with such a call.
    if (notice.empty()) {
        showNextNotice();
        return;
    }
    m_noticeQueue.push_back(notice);
    // The running animation picks up the queued text by itself; starting a second one would make
    // the strip drop in again.
    if (m_isNoticeShowing)
        return;
    m_isNoticeShowing = true;
    const float height = m_noticeStrip->contentSize().height;
    // The strip may still be sliding out, since showNextNotice() clears the flag when that slide
    // begins. Stopping it keeps the two movements from pulling against each other.
    m_noticeStrip->stopAllActions();
    // Starts one strip height above its place, made opaque there, and drops in. A place at 900 and
    // a height of 60 mean from 960 to 900.
    m_noticeStrip->runAction(actions::sequence({
        actions::place(m_noticeBasePos + Vec2{0, height}),
        actions::fadeTo(0, 255),
        actions::moveTo(kStripInSeconds, m_noticeBasePos),
        actions::call([this] { updateNotice(""); }),
    }));
}

void PrepareGameView::showNextNotice() {
    if (m_noticeQueue.empty()) {
        // Cleared before the strip has gone, so that a notice arriving during the slide brings the
        // strip back at once.
        m_isNoticeShowing = false;
        m_noticeText->setOpacity(0);
        const float height = m_noticeStrip->contentSize().height;
        // The slide leaves the strip a full height above its place, so it is put back once it is
        // invisible.
        m_noticeStrip->runAction(actions::sequence({
            actions::spawn({actions::fadeOut(kStripOutSeconds), actions::moveBy(kStripOutSeconds, {0, height})}),
            actions::place(m_noticeBasePos),
        }));
        return;
    }
    m_noticeText->setString(m_noticeQueue.front());
    // Taken off the queue as it is shown, so the call at the end of the animation meets the next
    // text or an empty queue.
    m_noticeQueue.pop_front();
    m_noticeText->setOpacity(0);
    const Vec2 at = m_noticeTextPos;
    m_noticeText->setPosition(at + Vec2{kNoticeTravel, 0});
    // The text returns to its place after it has faded out, and the last step comes back here
    // through updateNotice(), which repeats until the queue is empty.
    m_noticeText->runAction(actions::sequence({
        actions::spawn({actions::fadeIn(kNoticeMoveSeconds), actions::moveTo(kNoticeMoveSeconds, at)}),
        actions::delay(kNoticeReadSeconds),
        actions::spawn(
            {actions::fadeOut(kNoticeMoveSeconds), actions::moveTo(kNoticeMoveSeconds, at - Vec2{kNoticeTravel, 0})}),
        actions::place(at),
        actions::call([this] { updateNotice(""); }),
    }));
}

}  // namespace zavolo
