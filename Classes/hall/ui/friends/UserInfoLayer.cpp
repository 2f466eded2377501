/*
 * Fills a player's profile from server answers that arrive one after another. Entering with a
 * friendLayerInfo for a new player wipes the old profile, stores the id in m_shownID and sends one
 * request; the details answer then fills the header and the club answer after it adds the rows.
 * The handlers compare ids before they change the profile, since answers for other players reach
 * the same observers. m_user stays zeroed until the details are in, so a userID of 0 there means
 * "not loaded yet". Friendship changes are shown when the server reports them, not when a button
 * is tapped.
 */
#include "hall/ui/friends/UserInfoLayer.h"

#include <algorithm>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/util/Format.h"
#include "core/util/Util.h"
#include "core/view/MenuItemWord.h"
#include "core/view/MessageBox.h"
#include "core/view/RowTapGuard.h"
#include "core/view/TopBar.h"
#include "core/view/ViewData.h"
#include "core/view/ViewManager.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/data/ReceivedRecords.h"
#include "hall/data/UserData.h"
#include "hall/data/message/ChatMsgData.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/ui/club/ClubRow.h"
#include "hall/ui/friends/FriendVerificationLayer.h"
#include "net/pictures/IconView.h"
#include "protocol/hall/SendHallMsg.h"

namespace zavolo {
namespace {

namespace note = notification;

constexpr float kSeconds = 0.35F;
constexpr float kCoinGap = 8;
constexpr const char* kClubOrigin = "FriendClub";

ViewManager& views() {
    return *ViewManager::getInstance();
}

}  // namespace

UserInfoLayer* UserInfoLayer::create() {
    return make<UserInfoLayer>();
}

UserInfoLayer::UserInfoLayer() = default;

UserInfoLayer::~UserInfoLayer() = default;

// Observers are registered last, after every required widget was found, because their handlers use
// the widgets without checking them.
bool UserInfoLayer::init() {
    if (!ViewBase::init())
        return false;
    m_root = loadLayout(kLayout);
    if (!m_root)
        return false;
    addChild(m_root);
    if (!bindWidgets())
        return false;

    observe(note::kFriendInfoUpdate, [this](const Payload& payload) { initFromUserInfo(payload); });
    observe(note::kFriendDelUpdate, [this](const Payload& payload) { callbackDelFriend(payload); });
    observe(note::kFriendInfoClubUpdate, [this](const Payload& payload) { callbackClubInfo(payload); });
    observe(note::kFriendAddUpdate, [this](const Payload& payload) { callBackAddFriend(payload); });
    return true;
}

bool UserInfoLayer::bindWidgets() {
    m_scroll = child<ScrollView>(m_root, "primaryScroll");
    m_sendMsg = child<Button>(m_root, "btnSendMsg");
    // These two are searched inside the scroll view, so a layout without one gives null here and
    // fails the check below instead of being dereferenced.
    m_userInfo = m_scroll ? child<Button>(m_scroll, "btnUserInfo") : nullptr;
    m_clubsHeader = m_scroll ? child<Node>(m_scroll, "imgSignBack") : nullptr;
    Node* bar = child<Node>(m_root, "imgTopBack");
    if (!m_scroll || !m_sendMsg || !m_userInfo || !m_clubsHeader || !bar)
        return false;
    m_scroll->setScrollBarEnabled(false);
    // Read once, before showSignature moves this label; read later, it could be the x of a centred
    // signature.
    m_signatureX = child<Node>(m_userInfo, "tfSignature")->position().x;
    m_sendMsg->onClick([this] { onClickSendMsg(); });
    child<Text>(m_clubsHeader, "tfRegion")->setString(text("JoinTheClub"));
    bindTopBar(*bar);
    return true;
}

// "Delete" is there from the start and shows only while the shown player is a friend.
void UserInfoLayer::bindTopBar(Node& bar) {
    TopBar top(bar, TopBar::kSocialNames);
    top.setTitle(text("DetailedData"));
    m_backWord = top.addBackWord();
    m_deleteWord = top.addActionWord(text("Delete"), [this] { onClickDelFriend(); });
    m_deleteWord->setVisible(false);
}

void UserInfoLayer::onEnter() {
    ViewBase::onEnter();
    m_onTop.viewEntered();
    takeOpeningData();
}

// A payload for another player replaces the profile shown; the same player's, or none, keeps it.
bool UserInfoLayer::takeOpeningData() {
    // The cast gives null both for no data and for data of another type; either way the profile
    // stays as it is.
    auto* info = dynamic_cast<friendLayerInfo*>(handedData());
    if (!info)
        return false;
    // Stored even when the player is the same, because onClickSendMsg reads the origin from it and
    // the profile may have been reopened from another place.
    m_info = info;
    if (info->m_userID == m_shownID)
        return false;
    showUser(info->m_userID);
    return true;
}

// The order matters: the old profile is cleared first, and m_shownID must be set before
// showHeadPicture reads it and before an answer is compared with it.
void UserInfoLayer::showUser(int userID) {
    forgetShownUser();
    m_shownID = userID;
    showHeadPicture();
    SendHallMsg::sendGetFriendData(userID);
}

// Nothing of the player shown before stays: details, picture, clubs, "Delete" and an open friend request.
void UserInfoLayer::forgetShownUser() {
    // Zeroing the record also sets its userID to 0, which stops the action button and makes the
    // club and new-friend handlers ignore what arrives before the new details.
    m_user = {};
    m_isFriend = false;
    m_request.close();
    removeClubRows();
    // m_head is cleared together with the removal, so that a failed IconView::create or a second
    // call leaves no pointer to a removed node.
    if (m_head) {
        m_head->removeFromParent();
        m_head = nullptr;
    }
    m_deleteWord->setVisible(false);
    m_backWord->setTextString(text("Back"));
    child<Text>(m_userInfo, "tfName")->setString("");
    child<Text>(m_userInfo, "tfSignature")->setString("");
    child<Text>(m_userInfo, "tfCoin")->setString("");
    child<Node>(m_userInfo, "imgCoin")->setVisible(false);
    child<Node>(m_userInfo, "imgGender")->setVisible(false);
    child<Text>(m_sendMsg, "tfSendMsg")->setString("");
    m_sendMsg->setVisible(false);
    m_clubsHeader->setVisible(false);
    layOutContent(1, m_clubsHeader->contentSize().height);
    // Comes after the new content size, because the top of the scroll view depends on that size.
    m_scroll->jumpToTop();
}

// The layout's image serves as a measure and is hidden: the icon takes its position, depth and
// size. Width and height are scaled separately, so an icon of 100 by 100 in a place of 80 by 80
// gets 0.8 for both. If no icon can be made, the place stays empty.
void UserInfoLayer::showHeadPicture() {
    auto* place = child<ImageView>(m_userInfo, "imgHead");
    place->setVisible(false);
    m_head = IconView::create({.id = m_shownID, .type = IconTypeUser});
    if (!m_head)
        return;
    m_head->setScale(place->contentSize().width / m_head->contentSize().width,
                     place->contentSize().height / m_head->contentSize().height);
    m_head->setPosition(place->position());
    m_userInfo->addChild(m_head, place->z());
}

// The head of 102/14; what follows it, the player's clubs, comes again in 102/17 and is read from there.
void UserInfoLayer::initFromUserInfo(const Payload& payload) {
    const auto* reply = payload.object<ReceivedRecords>();
    const auto head = reply ? reply->record<wire::CMD_SC_GetFriendInfoBack>() : std::nullopt;
    if (!head) {
        logWarning("UserInfoLayer: details of {} bytes are shorter than their head", reply ? reply->getLength() : 0);
        return;
    }
    // Noted before the check below, since details of another player announce that player's club
    // list. With 7 shown, details of 9 set this to 9, and callbackClubInfo then drops the list
    // that follows instead of putting it under 7.
    m_lastDetailsID = head->userID;
    if (head->userID != m_shownID)
        return;
    m_user = *head;
    // Details can arrive again for the same player; the old rows go and the content shrinks back,
    // and the club answer that follows builds them anew.
    removeClubRows();
    layOutContent(1, m_clubsHeader->contentSize().height);

    auto* name = child<Text>(m_userInfo, "tfName");
    // The label gets the fitted name, while m_user keeps the whole one for the conversation title
    // and the delete question.
    name->setString(Util::getStrFittingWidth(*name, m_user.nickname.str()));
    const std::string signature = m_user.signature.str();
    showSignature(signature.empty() ? text("DefaultSignatureTXT") : signature);
    auto* gender = child<ImageView>(m_userInfo, "imgGender");
    gender->setPicture(m_user.gender == 0 ? kWomanPicture : kManPicture);
    gender->setVisible(true);
    showScore(m_user.score);

    // y grows upwards and the header's position is its lower edge, so subtracting the clubs
    // header's own height puts it directly below. With the header at y 600 and a clubs header 60
    // high, it lands at 540.
    Vec2 below = m_userInfo->position();
    below.y -= m_clubsHeader->contentSize().height;
    m_clubsHeader->setPosition(below);
    m_clubsHeader->setVisible(true);
    // The clubs header starts with the "no club" prompt, which callbackClubInfo hides once a list
    // with at least one club comes. An empty list leaves it standing.
    child<Text>(m_clubsHeader, "tfRegionPrompt")->setString(text("ClubNotJionClub"));
    child<Node>(m_clubsHeader, "tfRegionPrompt")->setVisible(true);

    m_isFriend = m_user.isFriend != 0;
    m_deleteWord->setVisible(m_isFriend);
    showAction();
}

// A short signature stands centred on the screen; one as wide as its label starts where the label does.
void UserInfoLayer::showSignature(const std::string& signature) {
    auto* label = child<Text>(m_userInfo, "tfSignature");
    const std::string shown = Util::getStrFittingWidth(*label, signature);
    label->setString(shown);
    // The fitted text is measured, not the full signature, so a shortened one counts with the
    // width it really shows. On a screen 750 wide, a text of 150 starts at x 300.
    const float width = Util::getUTF8StringWidth(shown.c_str(), label->fontName().c_str(), label->fontSize());
    const bool fits = label->contentSize().width > width;
    label->setPosition(fits ? (director().visibleSize().width - width) / 2 : m_signatureX, label->position().y);
}

// The chips and their mark stand centred together under the name.
void UserInfoLayer::showScore(long long score) {
    auto* coin = child<Text>(m_userInfo, "tfCoin");
    auto* mark = child<Node>(m_userInfo, "imgCoin");
    const std::string shown = formatText("%lld", score);
    coin->setString(shown);
    const float width = Util::getUTF8StringWidth(shown.c_str(), coin->fontName().c_str(), coin->fontSize());
    const float markWidth = mark->contentSize().width;
    const float left = (m_userInfo->contentSize().width - (markWidth + kCoinGap + width)) / 2;
    mark->setPosition(left + markWidth / 2, mark->position().y);
    coin->setPosition(left + markWidth + kCoinGap, coin->position().y);
    mark->setVisible(true);
}

void UserInfoLayer::showAction() {
    child<Text>(m_sendMsg, "tfSendMsg")->setString(text(m_isFriend ? "SendMessage" : "AddFriend"));
    m_sendMsg->setVisible(true);
}

// The header, `rows` rows of a club's height (the clubs header counts as one) and the action button's height: the
// room that this leaves below the last club keeps it clear of the strip that the button stands on.
void UserInfoLayer::layOutContent(float rows, float extra) {
    const Size view = m_scroll->contentSize();
    const float height =
        std::max(m_userInfo->contentSize().height + rows * clubRowHeight() + m_sendMsg->contentSize().height + extra,
                 view.height);
    m_scroll->setInnerContainerSize({view.width, height});
    m_userInfo->setPosition(0, height - m_userInfo->contentSize().height);
}

// The layout is loaded just to be measured and is not added to the screen. If it can't be loaded,
// rows count as 0 high.
float UserInfoLayer::clubRowHeight() const {
    const Node* measure = loadLayout(ClubRow::kLayout);
    return measure ? measure->contentSize().height : 0;
}

// 102/17 follows the details of the same player, so a club list counts only after the shown player's details.
void UserInfoLayer::callbackClubInfo(const Payload& payload) {
    const auto* reply = payload.object<ReceivedRecords>();
    const ByteView bytes = reply ? reply->bytes() : ByteView();
    // The answer must be a whole number of club records; a remainder means the bytes can't be
    // split reliably, so none are shown. Zero bytes pass this check and end at the empty test
    // below.
    if (bytes.size() % sizeof(wire::CMD_SC_GetFriendClubListBack) != 0) {
        logError(
            "[error] UserInfoLayer::callbackClubInfo failed \"strlength % sizeof(CMD_SC_GetFriendClubListBack) "
            "== 0\" ({} bytes)",
            bytes.size());
        return;
    }
    const auto clubs = readRecords<wire::CMD_SC_GetFriendClubListBack>(bytes);
    // m_lastDetailsID outlives a change of player, so the m_user test is needed too. After going
    // from 7 to 9 and back to 7, it may still say 7 from the first visit, but m_user is empty
    // until the new details come, and a late list is dropped.
    if (clubs.empty() || m_shownID == 0 || m_lastDetailsID != m_shownID || m_user.userID != m_shownID)
        return;
    removeClubRows();
    layOutContent(static_cast<float>(clubs.size() + 1), 0);
    Vec2 cursor = m_userInfo->position();
    cursor.y -= m_clubsHeader->contentSize().height;
    m_clubsHeader->setPosition(cursor);
    m_clubsHeader->setVisible(true);
    child<Node>(m_clubsHeader, "tfRegionPrompt")->setVisible(false);
    // Each added row moves the cursor down by its own height: from 540, rows of 100 land at 440
    // and 340.
    for (const auto& club : clubs)
        addClubRow(club, cursor.y);
}

void UserInfoLayer::addClubRow(const wire::CMD_SC_GetFriendClubListBack& club, float& cursor) {
    auto* row = make<Layout>();
    const ClubRow::Club shown{.id = club.clubID,
                              .name = club.clubName.str(),
                              .memberCount = club.memberCount,
                              .memberLimit = club.memberLimit};
    // The tap handler copies the id and the name, because `shown` is gone by the time a row is
    // tapped. A row without a button is dropped before the cursor moves, so it leaves no gap.
    Button* button = ClubRow::buildSummary(
        *row, shown, [this] { return RowTapGuard::allowsTap(*m_scroll); },
        [id = shown.id, name = shown.name] { ClubRow::openDetail(id, name, kClubOrigin); });
    if (!button)
        return;
    button->setTag(club.clubID);
    // Without an introduction the name and the count stand in the middle of the row.
    child<Node>(button, "tfIntroduce")->setVisible(false);
    for (const char* line : {"tfName", "tfPeopleCount"}) {
        Node* words = child<Node>(button, line);
        words->setPosition(words->position().x, button->contentSize().height / 2);
    }
    row->setName(kClubRowName);
    cursor -= row->contentSize().height;
    row->setPosition(0, cursor);
    m_scroll->innerContainer()->addChild(row);
    m_clubRows.push_back(row);
}

// The rows belong to the scroll container and the vector just points at them, so it has to be
// emptied along with their removal.
void UserInfoLayer::removeClubRows() {
    for (Node* row : m_clubRows)
        row->removeFromParent();
    m_clubRows.clear();
}

void UserInfoLayer::callBackAddFriend(const Payload& payload) {
    // The new friend's id leads the record.
    const auto added = payload.record<WireInt>();
    // Compared with the loaded details, not with m_shownID: before they arrive there is no name to
    // act on, and they bring the friend flag themselves.
    if (!added || m_shownID == 0 || *added != m_user.userID)
        return;
    m_isFriend = true;
    m_request.close();
    showAction();
}

// Only the shown player's removal matters: that conversation goes, and so does the profile, once it is on top.
void UserInfoLayer::callbackDelFriend(const Payload& payload) {
    const auto removed = payload.record<wire::CMD_SC_DeleteFriendBack>();
    if (!removed || m_shownID == 0 || removed->friendID != m_shownID)
        return;
    // Uses the same id and kind from which openConversation builds the file key, so it is this
    // friend's conversation that goes.
    MsgDataManager::getInstance()->removeConversation(m_shownID, ChatMsgData::FromFriend);
    m_isFriend = false;
    m_deleteWord->setVisible(false);
    // The way back may have to wait, so until then the button offers what fits a player who is no
    // longer a friend.
    showAction();
    // Unless the profile shows another player by the time it is on top again.
    m_onTop.run([this, shown = m_shownID] {
        if (shown == m_shownID)
            views().Back(ViewManager::Default, kSeconds);
    });
}

void UserInfoLayer::onClickSendMsg() {
    if (m_isFriend) {
        openConversation();
        return;
    }
    if (m_user.userID == 0)
        return;
    // Accepting just sends the answer; the button changes when the server's friend-added
    // notification reaches callBackAddFriend.
    if (m_info && m_info->origin() == kWaitingRequest) {
        SendHallMsg::sendAgreeAddFriendReq(m_user.userID, true);
        return;
    }
    m_request.toggle(FriendVerificationLayer::recordFor(m_user.userID, m_user.nickname.view()));
}

void UserInfoLayer::openConversation() {
    const int userID = m_user.userID;
    auto* data = make<ViewData>();
    data->setInt("RoomType", ChatMsgData::FromFriend);
    data->setString("BackName", text("Message"));
    data->setString("ChatRoomName", m_user.nickname.str());
    data->setString("FileKey", ChatMsgData::makeLocalFileKey(userID, ChatMsgData::FromFriend));
    // In a conversation with a friend, the conversation's id and the id of the person are the
    // same, so both keys get it.
    data->setInt("NoticeDataID", userID);
    data->setInt("InfoID", userID);
    views().GotoView("ChatRoomView", ViewManager::TreeLevel, data, ViewManager::Default, kSeconds);
}

void UserInfoLayer::onClickDelFriend() {
    if (!m_isFriend)
        return;
    // The id is copied and `this` is not captured, so the confirmation removes the player it
    // named, whatever the profile shows by then. m_isFriend stays set until the server confirms in
    // callbackDelFriend.
    const int userID = m_user.userID;
    MessageBox::Show(formatText("%s%s", text("IsDeleteFriend"), m_user.nickname.str()),
                     text("MessageBoxDefaultCaption2"), MessageBox::ButtonsOKCancel,
                     [userID](MessageBox::MessageBoxResult result) {
                         if (result == MessageBox::ResultOK)
                             SendHallMsg::sendDeleteFriendReq(UserData::getInstance()->getUserID(), userID);
                     });
}

}  // namespace zavolo
