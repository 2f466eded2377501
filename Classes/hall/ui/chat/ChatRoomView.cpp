/*
 * Shows one conversation and keeps it in step with the message store and the server's
 * notifications. Entering takes the opening data, builds a fresh UIChatBox for a new conversation
 * and resets the notice's unread count; the stored history follows when the transition has
 * finished, and messages that arrive in between wait in m_early. The box hands written messages to
 * sendChatMsg(), which stores one version and sends another. News that the user may no longer talk
 * here ends in closeWith(), whose box and step back are queued in m_onTop.
 */
#include "hall/ui/chat/ChatRoomView.h"

#include <algorithm>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/util/Format.h"
#include "core/view/Loading.h"
#include "core/view/MessageBox.h"
#include "core/view/TopBar.h"
#include "core/view/ViewData.h"
#include "core/view/ViewManager.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "hall/data/UserData.h"
#include "hall/data/clubs/ClubMessages.h"
#include "hall/data/clubs/clubBaseInfo.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/data/message/NoticeChatData.h"
#include "hall/ui/chat/UIChatBox.h"
#include "hall/ui/chat/UIChatItem.h"
#include "protocol/hall/SendHallMsg.h"

namespace zavolo {
namespace {

namespace note = notification;

constexpr float kSeconds = 0.35F;
// The layout root and the chat box are both children of the view, so 100 against 1 keeps the title
// bar above the bubbles. The games strip is a child of the root, and its order counts only among
// the root's children.
constexpr int kTopBarZ = 100;
constexpr int kGameListZ = 129;
constexpr int kChatBoxZ = 1;
constexpr int kCheckPassed = 1;
constexpr int kLeftTheClub = 1;

ViewManager& views() {
    return *ViewManager::getInstance();
}

}  // namespace

ChatRoomView* ChatRoomView::create() {
    return make<ChatRoomView>();
}

// The constructor and destructor are defined here, where TopBar is a complete type: the unique_ptr
// to it cannot be destroyed where the class is only declared.
ChatRoomView::ChatRoomView() = default;

ChatRoomView::~ChatRoomView() = default;

bool ChatRoomView::init() {
    if (!ViewBase::init())
        return false;
    m_root = loadLayout(kLayout);
    if (!m_root)
        return false;
    addChild(m_root, kTopBarZ);
    bindTopBar();
    observeTheConversation();
    return true;
}

// The parts looked up here are optional. A missing one leaves its pointer null, and the code that
// uses it later checks for that, so the room still opens.
void ChatRoomView::bindTopBar() {
    Node* bar = child<Node>(m_root, "img_top_bg");
    if (!bar)
        return;
    m_topBar = std::make_unique<TopBar>(*bar);
    m_topBar->setTitle(text("CreateGame"));
    m_topBar->addBackWord([this] { m_onTop.run([] { views().Back(ViewManager::Default, kSeconds); }); });
    m_settings = child<Button>(bar, "btn_settings");
    if (m_settings)
        m_settings->onClick([this] { onClickSettings(); });
    m_gamesStrip = child<Node>(m_root, "ly_games");
    if (!m_gamesStrip)
        return;
    m_gamesStrip->setZ(kGameListZ);
    m_gameList = child<Button>(m_gamesStrip, "btn_game_list");
    if (m_gameList)
        m_gameList->onClick([this] { onClickGameList(); });
}

// A club's games button has a strip of its own under the title bar, and the conversation begins under the strip, so
// that the button covers no bubble, the newest included. A friend's room has no such button.
float ChatRoomView::gamesStripHeight() const {
    return m_gamesStrip && m_gamesStrip->isVisible() ? m_gamesStrip->contentSize().height : 0;
}

void ChatRoomView::observeTheConversation() {
    observe(note::kChatDataUpdate, [this](const Payload& payload) { onUpdateChatData(payload); });
    observe(note::kRelationshipError, [this](const Payload& payload) { onUpdateChatError(payload); });
    observe(note::kChatDataRelationQuery, [this](const Payload& payload) { onRelationQuery(payload); });
    observe(note::kClubQuitUpdate, [this](const Payload& payload) { onQuitClubCallBack(payload); });
    observe(note::kClubDelUserUpdate, [this](const Payload& payload) { onDelClubMemberCallBack(payload); });
}

void ChatRoomView::onEnter() {
    ViewBase::onEnter();
    m_onTop.viewEntered();
    // False means that the shown conversation stays: its box, its history and the place to which
    // the reader has scrolled are left alone.
    if (!takeOpeningData())
        return;
    const bool isClub = m_roomType == ChatMsgData::FromClub;
    if (m_settings)
        m_settings->setVisible(isClub);
    if (m_gamesStrip)
        m_gamesStrip->setVisible(isClub);
    if (m_gameList)
        m_gameList->setVisible(isClub);
    if (m_topBar)
        m_topBar->setTitle(m_roomName);
    // The strip's visibility must be set before this, because the box's height depends on it. With
    // a visible height of 1136 and a strip of 80, a club's box is 1136 - 128 - 80 = 928 high and a
    // friend's is 1008.
    openChatBox();
    readTheNotice();
}

// Another conversation replaces the one shown; the same one, or none, keeps it.
bool ChatRoomView::takeOpeningData() {
    const ViewData* data = viewData();
    if (!data)
        return false;
    const auto kind = data->getEnumValue<ChatMsgData::ChatMsgFrom>("RoomType");
    const int target = data->getInt("NoticeDataID");
    if (target <= 0 || isThisRoom(target, kind))
        return false;
    // A conversation that was closing while a screen covered the room goes now, without its question: the room
    // goes on to another.
    if (m_closing) {
        // This must come before the new id and kind are stored, since the removal goes by
        // m_targetID and m_roomType.
        removeConversation();
        m_closing = false;
    }
    m_roomType = kind;
    m_targetID = target;
    m_fileKey = data->getString("FileKey");
    m_roomName = data->getString("ChatRoomName");
    // From here until loadHistory() runs, arriving messages go to m_early instead of the box.
    m_historyLoaded = false;
    m_early.clear();
    setUserData(nullptr);
    return true;
}

void ChatRoomView::openChatBox() {
    // The old box goes first, so that chatBox(), which searches by name, can only find the new
    // one.
    removeChildByName(kChatBoxName);
    const Size visible = director().visibleSize();
    UIChatBox* box = UIChatBox::create(m_roomType, m_targetID, m_roomName, visible.width,
                                       visible.height - kTopBarHeight - gamesStripHeight(),
                                       [this](ChatMsgData* msg) { sendChatMsg(msg); });
    if (!box)
        return;
    box->setName(kChatBoxName);
    box->setPosition(0, 0);
    addChild(box, kChatBoxZ);
}

// Opening a conversation reads what waited there.
void ChatRoomView::readTheNotice() {
    MsgDataManager& messages = *MsgDataManager::getInstance();
    auto* notice = dynamic_cast<NoticeChatData*>(
        messages.getNoticeMsgFromLocal(NoticeMsgData::makeDataKey(NoticeMsgData::TypeChat, m_targetID)));
    // The key is made from the id without the conversation's kind, so the kind is compared before
    // anything is reset: a notice of club 7 must not be marked as read by opening friend 7. A
    // count that needed no reset causes no update.
    if (notice && notice->getFromType() == m_roomType && notice->resetNewCount())
        messages.updateNoticeMsg(notice, true);
}

void ChatRoomView::onEnterTransitionDidFinish() {
    ViewBase::onEnterTransitionDidFinish();
    if (!m_historyLoaded)
        loadHistory();
}

// The newest page, oldest first, then what came meanwhile and is not in it.
void ChatRoomView::loadHistory() {
    UIChatBox* box = chatBox();
    if (!box)
        return;
    // Set only once there is a box. Without one the flag stays false and messages go on collecting
    // in m_early.
    m_historyLoaded = true;
    const std::vector<RefPtr<ChatMsgData>> stored =
        MsgDataManager::getInstance()->getChatMsgListFromLocal(m_fileKey, "", kHistoryPage);
    // The store returns the newest message first, while addChatMsg() appends at the end. A page of
    // m5, m4, m3 is therefore walked backwards and shown as m3, m4, m5.
    for (auto msg = stored.rbegin(); msg != stored.rend(); ++msg)
        box->addChatMsg(msg->get());
    std::vector<RefPtr<ChatMsgData>> early;
    early.swap(m_early);
    for (const RefPtr<ChatMsgData>& msg : early) {
        // A message that arrived before the page was read may be in the store by now as well. With
        // a page that ends in m20 and with m20 and m21 waiting, only m21 is added.
        const bool inHistory = std::any_of(stored.begin(), stored.end(), [&](const RefPtr<ChatMsgData>& known) {
            return known->getDataKey() == msg->getDataKey();
        });
        if (!inHistory)
            box->addChatMsg(msg.get());
    }
}

void ChatRoomView::onExit() {
    UIChatItem::resetTime();
    ViewBase::onExit();
}

UIChatBox* ChatRoomView::chatBox() const {
    // Null before the first box is made or when making it failed, so callers check the result.
    return dynamic_cast<UIChatBox*>(childByName(kChatBoxName));
}

bool ChatRoomView::isThisRoom(int targetID, int kind) const {
    return targetID == m_targetID && kind == m_roomType;
}

// The message is stored and shown as it is, for this device; the server gets a copy, on which a friend's device
// files the conversation under the sender.
void ChatRoomView::sendChatMsg(ChatMsgData* msg) {
    if (!msg)
        return;
    msg->setReceiverID(m_targetID);
    msg->setReceiveName(m_roomName);
    // Cloned before the receiver fields are swapped, so that the swap touches only what is sent.
    // When user 5 writes to friend 9, the stored message has receiver 9 and the sent copy has
    // receiver 5; for club 30 both keep 30.
    const RefPtr<ChatMsgData> copy(msg->clone());
    MsgDataManager::getInstance()->updateChatMsg(m_roomType, msg);
    if (m_roomType == ChatMsgData::FromFriend) {
        copy->setReceiverID(copy->getSenderID());
        copy->setReceiveName(copy->getSenderName());
        copy->setReceiveIcon(copy->getSenderIcon());
    }
    SendHallMsg::sendChatData(UserData::getInstance()->getUserID(), m_targetID, m_roomType, copy->getChatMsgType(),
                              copy.get());
}

void ChatRoomView::onClickSettings() {
    if (m_roomType != ChatMsgData::FromClub)
        return;
    clubBaseInfo* club = clubBaseInfo::create();
    club->m_clubID = m_targetID;
    club->m_clubName = m_roomName;
    club->m_clubType = "MyClub";
    views().GotoView("ClubInfoLayer", club, ViewManager::Default, kSeconds);
}

void ChatRoomView::onClickGameList() {
    auto* data = make<ViewData>();
    data->setInt("CreateType", m_roomType);
    data->setInt("TargetID", m_targetID);
    data->setString("TargetName", m_roomName);
    views().GotoView("GameManageView", data, ViewManager::Default, kSeconds);
}

// Notifications

void ChatRoomView::onUpdateChatData(const Payload& payload) {
    auto* msg = payload.object<ChatMsgData>();
    if (!msg || !isThisRoom(msg->getReceiverID(), msg->getChatMsgFrom()))
        return;
    if (!m_historyLoaded) {
        // Read, as the box marks what it shows, before the store files it.
        msg->setIsRead(true);
        m_early.emplace_back(msg);
        return;
    }
    if (UIChatBox* box = chatBox())
        box->addChatMsg(msg);
}

void ChatRoomView::onUpdateChatError(const Payload& payload) {
    const auto* error = payload.object<ViewData>();
    // A missing field reads as -1, which matches no room: m_targetID starts at 0 and is above 0
    // once a conversation is open.
    if (error && isThisRoom(error->getInt("TargetID", -1), error->getInt("FromType", -1)))
        doRelationError();
}

void ChatRoomView::onRelationQuery(const Payload& payload) {
    // Hidden before the checks, so that the wait ends even when the answer is a pass or belongs to
    // another conversation.
    Loading::Hide();
    const auto* answer = payload.object<ViewData>();
    if (!answer || !isThisRoom(answer->getInt("TargetID", -1), answer->getInt("FromType", -1)) ||
        answer->getInt("CheckResult") == kCheckPassed)
        return;
    std::string format = "error";
    if (m_roomType == ChatMsgData::FromFriend)
        format = text("CheckChatQueryMsg1");
    else if (m_roomType == ChatMsgData::FromClub)
        format = text("CheckChatQueryMsg2");
    const std::string message = formatText(format, m_roomName.c_str());
    // The task may run much later, so it carries the id and kind of now and compares them again
    // before it shows anything.
    m_onTop.run([this, message, target = m_targetID, kind = m_roomType] {
        if (!isThisRoom(target, kind))
            return;
        MessageBox::Show(message, guarded([this](MessageBox::MessageBoxResult) {
                             m_onTop.runNextFrame([this] { deleteNoticeAndBack(); });
                         }));
    });
}

void ChatRoomView::onQuitClubCallBack(const Payload& payload) {
    const auto left = payload.record<wire::CMD_SC_ExitClubBack>();
    // The kind is tested as well as the id, because a friend with id 12 must stay open when the
    // user leaves club 12.
    if (m_roomType == ChatMsgData::FromClub && left && left->result == kLeftTheClub && left->clubID == m_targetID)
        deleteNoticeAndBack();
}

void ChatRoomView::onDelClubMemberCallBack(const Payload& payload) {
    const auto removed = payload.record<wire::ClubMemberRemovedBack>();
    // The removal of another member matches the club too; only the user's own removal closes the
    // room.
    if (m_roomType == ChatMsgData::FromClub && removed && removed->clubID == m_targetID &&
        UserData::getInstance()->isSelf(removed->userID))
        deleteNoticeAndBack();
}

void ChatRoomView::deleteNoticeAndBack() {
    closeWith(text("ChatRoomDelete"), "");
}

void ChatRoomView::doRelationError() {
    const char* key = "ChatRoomDelete";
    if (m_roomType == ChatMsgData::FromClub)
        key = "AreNotInTheClub";
    else if (m_roomType == ChatMsgData::FromFriend)
        key = "IsNotTheFriend";
    closeWith(text(key), "");
}

// Once, however many reasons come: the box waits until the room is on top, and going back acts on the room. The
// question is about the conversation shown when it came; a room that has gone on to another meanwhile asks nothing.
void ChatRoomView::closeWith(const std::string& message, const std::string& caption) {
    if (m_closing)
        return;
    m_closing = true;
    m_onTop.run([this, message, caption, target = m_targetID, kind = m_roomType] {
        // m_closing is false here when takeOpeningData() has already removed the conversation
        // while this task was waiting. Otherwise it stays true after the box is answered, until
        // another conversation is opened, so later reasons raise no second box.
        if (!m_closing || !isThisRoom(target, kind))
            return;
        MessageBox::Show(message, caption, MessageBox::ButtonsOK, guarded([this](MessageBox::MessageBoxResult) {
                             removeConversation();
                             m_onTop.run([] { views().Back(ViewManager::Default, kSeconds); });
                         }));
    });
}

void ChatRoomView::removeConversation() {
    MsgDataManager::getInstance()->removeConversation(m_targetID, m_roomType);
}

}  // namespace zavolo
