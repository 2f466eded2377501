/*
 * Shows one notice as a row of the message list, in one of three kinds fixed at creation: system,
 * chat or table chat. The kind decides which parts are built, how updateNoticeData() draws them
 * and where a tap leads. The row keeps a reference to its notice and reads count, time and sort
 * level from it on demand, so it holds no copies that could go stale. Reading or deleting a notice
 * goes through MsgDataManager, and the row's owner hears of count changes through a callback.
 */
#include "hall/ui/notices/UINoticeItem.h"

#include "core/Languages.h"
#include "core/Sounds.h"
#include "core/util/Format.h"
#include "core/util/Util.h"
#include "core/view/RowTemplate.h"
#include "core/view/ViewData.h"
#include "core/view/ViewManager.h"
#include "engine/action/Action.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/data/message/NoticeChatData.h"
#include "hall/data/message/NoticeGameChatData.h"
#include "net/pictures/IconView.h"
#include "protocol/GameConfig.h"
#include "protocol/table/GameFactory.h"

namespace zavolo {
namespace {

constexpr float kSeconds = 0.35F;
constexpr int kBadgeZ = 10;
// The sound plays at most once in this many seconds, over all rows.
constexpr double kSoundGapSeconds = 1;

struct StateLook {
    Color tint;
    const char* textKey;
};

// A state other than waiting or started, even an unknown one, is drawn as an ended game.
StateLook lookOfState(int state) {
    switch (state) {
        case GameConfig::WaitingRoom:
            return {Color::rgb(138, 231, 254), "GameIsPrepare"};
        case GameConfig::Started:
            return {Color::rgb(46, 204, 113), "GameInGame"};
        default:
            return {Color::rgb(125, 125, 125), "GameIsEnd"};
    }
}

// The play time counts in minutes from the table's creation, by this device's clock. A table made
// at 12:00 for 30 minutes is still open at exactly 12:30 and over just after.
bool hasEnded(const NoticeGameChatData& notice) {
    DateTime end = notice.getCreateTime();
    end.AddMinutes(notice.getGameTime());
    return end < DateTime::Now();
}

}  // namespace

// Shared by all rows, so that a list drawing many unread notices at once plays one sound and not
// one per row.
DateTime UINoticeItem::m_noticeTime;

UINoticeItem* UINoticeItem::create(NoticeMsgData::NoticeMsgType kind, const Widget* templ) {
    auto* row = new UINoticeItem();
    // The row joins the autorelease pool only once it is complete; until then it is deleted by
    // hand.
    if (!row->initWithNormal(kind, templ)) {
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

UINoticeItem::~UINoticeItem() = default;

bool UINoticeItem::initWithNormal(NoticeMsgData::NoticeMsgType kind, const Widget* templ) {
    if (!Layout::init() || !templ)
        return false;
    m_kind = kind;
    setAnchor({0, 0});
    setContentSize(templ->contentSize());
    // The copy comes first, because the avatar, the button and the highlight are all looked up
    // inside it by part().
    copyTemplate(*templ);
    if (kind != NoticeMsgData::TypeSystem)
        addAvatar();
    if (auto* button = part<Button>("btn_delete")) {
        button->setTitleText(text("Delete"));
        // Only chat rows can be swiped open and deleted. The layer moves left by the button's
        // width, hence the minus sign: a button 120 wide gives -120.
        if (kind == NoticeMsgData::TypeChat) {
            bindDeleteButton();
            m_swipe.bind(*m_content, -button->contentSize().width);
        }
    }
    // The highlight is there from the start but fully transparent; touches only fade it. A row
    // without one is refused, since inTouch() and outTouch() use it unchecked.
    m_highlight = part<Node>("img_bg");
    if (m_highlight)
        m_highlight->setOpacity(0);
    return m_highlight != nullptr;
}

// The row's widgets are copies of the template's, on a layer of their own that the swipe moves.
void UINoticeItem::copyTemplate(const Widget& templ) {
    m_content = RowTemplate::fromTemplate(templ);
    m_content->setName("ly_content");
    m_content->setPosition(0, 0);
    addChild(m_content);
    // Ground and number are lifted above the other widgets, the ground to 10 and the number to 11,
    // so the digits stay on top of their ground.
    for (const char* badge : {"img_new_count", "txt_new_count"}) {
        if (Node* node = m_content->childByName(badge))
            node->setZ(kBadgeZ + (node->name() == "txt_new_count" ? 1 : 0));
    }
}

// The avatar takes the place and size of the template's picture, right above the highlight.
void UINoticeItem::addAvatar() {
    auto* place = part<ImageView>("img_ico");
    m_avatar = IconView::create();
    if (!place || !m_avatar)
        return;
    place->setVisible(false);
    m_avatar->setName("UserIcon");
    // Each axis is scaled by itself: a place 90 wide and an avatar 120 wide give 0.75. The place
    // is only hidden, as its position and depth are still read below.
    m_avatar->setScale(place->contentSize().width / m_avatar->contentSize().width,
                       place->contentSize().height / m_avatar->contentSize().height);
    m_avatar->setPosition(place->position());
    m_content->addChild(m_avatar, place->z());
}

void UINoticeItem::bindDeleteButton() {
    auto* button = part<Button>("btn_delete");
    button->onClick([this] { deleteNotice(); });
    // A finger on the delete button fades the row's highlight out, so that the row does not look
    // pressed along with the button.
    button->onTouch([this](TouchPhase phase) {
        if (phase == TouchPhase::Began || phase == TouchPhase::Moved)
            outTouch();
    });
}

// Looks only inside the moving layer, and gives null as long as there is none.
template <class T>
T* UINoticeItem::part(std::string_view name) const {
    return m_content ? child<T>(*m_content, name) : nullptr;
}

void UINoticeItem::updateNoticeData(NoticeMsgData* notice) {
    if (!notice)
        return;
    // The notice is stored before drawing, because the draw methods read it from the member. The
    // callback comes last, so a listener that asks for newCount() gets the new notice's number. A
    // null notice changes nothing.
    m_notice = notice;
    switch (m_kind) {
        case NoticeMsgData::TypeSystem:
            updateSystemNotice();
            break;
        case NoticeMsgData::TypeChat:
            updateChatNotice();
            break;
        case NoticeMsgData::TypeGameChat:
            updateGameNotice();
            break;
    }
    countChanged();
}

std::string UINoticeItem::getDataKey() const {
    return m_notice ? m_notice->getDataKey() : "";
}

int UINoticeItem::getSortLevel() const {
    return m_notice ? m_notice->getSortLevel() : 0;
}

// A row without a notice answers with neutral values, here the zero time, so a list can sort it
// without a check.
DateTime UINoticeItem::getTime() const {
    return m_notice ? m_notice->getTime() : DateTime(0L);
}

// A negative count is taken as 0, so it cannot lower a sum over several rows.
int UINoticeItem::newCount() const {
    return m_notice ? std::max(m_notice->getNewCount(), 0) : 0;
}

// Drawing

void UINoticeItem::updateSystemNotice() {
    updateNewCountUI();
    // Must run before the icon is read, as it may fill it in. A system row has no avatar and shows
    // the path in the template's own picture.
    takeDefaultIcon(kSystemIconKind);
    if (auto* picture = part<ImageView>("img_ico"))
        picture->setPicture(m_notice->getIcon());
    part<Text>("txt_title")->setString(m_notice->getTitle());
    auto* content = part<Text>("txt_content");
    content->setString(Util::getStrFittingBox(*content, m_notice->getContent()));
    showTime();
}

void UINoticeItem::updateChatNotice() {
    auto* chat = dynamic_cast<NoticeChatData*>(m_notice.get());
    if (!chat)
        return;
    updateNewCountUI();
    takeDefaultIcon(chat->getFromType());
    // A club shows its own picture; a group and a friend the picture of their id's kind.
    const IconType type = chat->getFromType() == ChatMsgData::FromFriend ? IconTypeUser : IconTypeClub;
    if (m_avatar)
        m_avatar->updateIcon({.id = chat->getDataID(), .type = type, .path = chat->getIcon()});
    part<Text>("txt_title")->setString(chat->getTitle());
    part<Text>("txt_content")->setString(contentLine(chat->getSenderName(), chat->getContent()));
    showTime();
    showReceived(chat->getIsReceive());
}

void UINoticeItem::updateGameNotice() {
    auto* game = dynamic_cast<NoticeGameChatData*>(m_notice.get());
    if (!game)
        return;
    updateNewCountUI();
    // A table is pictured by its creator, so the default is the one for a user.
    takeDefaultIcon(ChatMsgData::FromFriend);
    if (m_avatar)
        m_avatar->updateIcon({.id = game->getCreaterID(), .type = IconTypeUser, .path = game->getIcon()});
    part<Text>("txt_title")->setString(game->getTitle());
    part<Text>("txt_content")->setString(contentLine(game->getSenderName(), game->getContent()));
    showReceived(game->getIsReceive());
    const StateLook look = lookOfState(game->getGameState());
    part<ImageView>("img_state")->setTint(look.tint);
    part<Text>("txt_word_state")->setString(text(look.textKey));
}

// "Sender: message" cut to twice the label's width, and shortened again when, wrapped at whole words, it would still
// need more lines than the label has room for.
std::string UINoticeItem::contentLine(const std::string& sender, const std::string& content) const {
    auto* label = part<Text>("txt_content");
    const std::string line = sender.empty() ? content : formatText("%s: %s", sender.c_str(), content.c_str());
    // For a label 200 wide the line is first cut at 400, about two lines of text. Wrapping at
    // whole words can leave gaps at the line ends and push it to a third line, which the second
    // fitting then removes.
    return Util::getStrFittingBox(
        *label, Util::getStrWithWidthLimit(line, label->fontName(), label->fontSize(), label->contentSize().width * 2));
}

void UINoticeItem::showTime() {
    if (auto* time = part<Text>("txt_time"))
        time->setString(m_notice->getTime().ToShortCustomeString());
}

void UINoticeItem::showReceived(bool received) {
    // The mark stands for messages that are not received, so it hides when `received` is true.
    if (auto* mark = part<Node>("img_ico_receive"))
        mark->setVisible(!received);
}

void UINoticeItem::takeDefaultIcon(int kind) {
    // The default is written into the notice itself, not just drawn. Later draws find it there,
    // and it is part of the notice that doClick() hands over for saving.
    if (m_notice->getIcon().empty())
        m_notice->setIcon(getDefaultIco(kind));
}

std::string UINoticeItem::getDefaultIco(int kind) {
    switch (kind) {
        case ChatMsgData::FromGroup:
            return kGroupPicture;
        case ChatMsgData::FromClub:
            return kClubPicture;
        case kSystemIconKind:
            return kSystemPicture;
        default:
            return kUserPicture;
    }
}

void UINoticeItem::updateNewCountUI() {
    auto* ground = part<Node>("img_new_count");
    auto* number = part<Text>("txt_new_count");
    if (!ground || !number)
        return;
    // With no unread messages both badge parts hide and the method ends before the sound, so
    // clearing the count on a tap is silent. Above the limit the badge shows "99+" instead of the
    // number.
    const int count = newCount();
    ground->setVisible(count > 0);
    number->setVisible(count > 0);
    if (count < 1)
        return;
    number->setString(count > kBadgeLimit ? "99+" : formatText("%d", count));
    playNoticeSound();
}

// Never at the table, and at most about once a second however many rows draw unread messages. A clock set back
// would otherwise silence it until it caught up.
void UINoticeItem::playNoticeSound() {
    const DateTime now = DateTime::Now();
    // 0.6 seconds after the last sound the row stays silent; after 1.5 it may play. A clock set
    // back by 5 seconds gives -5, which counts as long enough. The time is noted only when a sound
    // really plays, so suppressed ones do not extend the silence.
    const double sinceLast = (now - m_noticeTime).TotalSeconds();
    if ((sinceLast >= 0 && sinceLast <= kSoundGapSeconds) || ViewManager::getInstance()->IsCurrentView("GameView") ||
        !UserData::getInstance()->getIsPlayNoticeSound())
        return;
    m_noticeTime = now;
    Sounds::getInstance()->playEffect(kNoticeSound);
}

// Touches

void UINoticeItem::inTouch() {
    // An earlier fade may still be running. It is stopped first, or two fades would pull at the
    // same opacity; outTouch() does the same.
    m_highlight->stopAllActions();
    m_highlight->runAction(actions::fadeTo(kPressSeconds, 255));
}

void UINoticeItem::outTouch() {
    m_highlight->stopAllActions();
    m_highlight->runAction(actions::fadeTo(kReleaseSeconds, 0));
}

// A tap on an open row only closes it. Otherwise the notice is read from now on, and opens what it leads to.
void UINoticeItem::doClick(Vec2) {
    if (m_swipe.isOpen()) {
        moveRecover();
        return;
    }
    if (!m_notice)
        return;
    // Saving, the count callback or the removal of the notice may make the list drop this row
    // while the method is still running. The extra reference keeps the row alive until the end.
    const RefPtr<UINoticeItem> keep(this);
    // Only a count that was really reset is redrawn, saved and reported, in that order, so a
    // listener finds the row and the store already up to date.
    if (m_notice->resetNewCount()) {
        updateNewCountUI();
        MsgDataManager::getInstance()->saveNoticeMsgData(m_notice.get());
        countChanged();
    }
    switch (m_kind) {
        case NoticeMsgData::TypeSystem:
            clickSystemNotice();
            break;
        case NoticeMsgData::TypeChat:
            clickChatNotice();
            break;
        case NoticeMsgData::TypeGameChat:
            clickGameChatNotice();
            break;
    }
}

void UINoticeItem::clickSystemNotice() {
    ViewManager::getInstance()->GotoView("SystemMsgListView", ViewManager::Default, kSeconds);
}

void UINoticeItem::clickChatNotice() {
    auto* chat = dynamic_cast<NoticeChatData*>(m_notice.get());
    if (!chat)
        return;
    // The chat room gets all it needs as view data: the kind of partner and its id, the title, and
    // the key of the local file with the conversation.
    auto* data = make<ViewData>();
    data->setInt("RoomType", chat->getFromType());
    data->setString("BackName", text("Message"));
    data->setString("ChatRoomName", chat->getTitle());
    data->setString("FileKey", chat->getLocalFileKey());
    data->setInt("NoticeDataID", chat->getDataID());
    data->setInt("InfoID", 0);
    ViewManager::getInstance()->GotoView("ChatRoomView", data, ViewManager::Default, kSeconds);
}

// A table whose time is up is over: its notice goes, which takes the row with it.
void UINoticeItem::clickGameChatNotice() {
    auto* game = dynamic_cast<NoticeGameChatData*>(m_notice.get());
    if (!game)
        return;
    if (hasEnded(*game))
        MsgDataManager::getInstance()->removeNoticeMsgData(game->getDataKey());
    else
        GameFactory::getInstance()->enterGame(game);
}

// Only the store is told, by the notice's key; the row does not take itself out of the list.
void UINoticeItem::deleteNotice() {
    if (m_notice)
        MsgDataManager::getInstance()->removeNoticeMsgData(m_notice->getDataKey());
}

void UINoticeItem::countChanged() {
    // The callback is optional, so a row also works without a listener.
    if (m_onNewCount)
        m_onNewCount();
}

}  // namespace zavolo
