/*
 * Builds one friend request's row and keeps it in step with the server. The accept and delete
 * buttons only send a message; the row turns to its accepted look when the notice of the new
 * friend arrives. The count of new requests is lowered through one method with a flag, so a
 * request that is accepted and later deleted is subtracted once.
 */
#include "hall/ui/friends/NewFriendItem.h"

#include <utility>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/util/Util.h"
#include "core/view/Loading.h"
#include "core/view/ViewManager.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "hall/data/friends/ContactsDataManager.h"
#include "hall/data/friends/friendLayerInfo.h"
#include "net/pictures/IconView.h"
#include "protocol/hall/SendHallMsg.h"

namespace zavolo {
namespace {

constexpr float kSeconds = 0.35F;

// The rectangle of a button anchored at its lower left, in its parent's space.
bool holds(const Node* button, Vec2 local) {
    // The point must be in the space of the button's parent, here the row's body. A null button
    // holds no point.
    return button && Rect{button->position(), button->contentSize()}.contains(local);
}

}  // namespace

NewFriendItem* NewFriendItem::create(const wire::CMD_SC_GetApplyListBack& record) {
    // A row that fails to initialise is deleted here and null is returned; one that succeeds is
    // autoreleased, so the caller does not delete it.
    auto* row = new NewFriendItem();
    if (!row->initWithInfo(record)) {
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

NewFriendItem::~NewFriendItem() = default;

bool NewFriendItem::initWithInfo(const wire::CMD_SC_GetApplyListBack& record) {
    if (!Layout::init())
        return false;
    // The record is copied because the taps and the notification read it long after the caller's
    // reference may have ended.
    m_record = record;
    // A request that arrives already handled starts with the flag down, so removing it leaves the
    // count alone.
    m_countsAsNew = record.state == wire::CMD_SC_GetApplyListBack::kWaiting;
    m_root = loadLayout(kLayout);
    if (!m_root)
        return false;
    setAnchor({0, 0});
    setContentSize(m_root->contentSize());
    // The row's travel is the screen's width less the row's own, negative for a row wider than the
    // screen: 750 less 900 gives -150, enough to bring the right edge into view.
    m_swipe.bind(*m_root, director().visibleSize().width - m_root->contentSize().width);

    m_body = child<ImageView>(m_root, "imgItem");
    if (!m_body)
        return false;
    const int userID = record.userID;
    m_body->setTag(userID);

    if (auto* place = child<ImageView>(m_body, "imgHeadIcon"))
        IconView::createInPlaceOf(*place, {.id = userID, .type = IconTypeUser});
    // Each on one line, cut short of what stands beside it.
    for (const auto& [label, shown] :
         {std::pair{"tfName", record.nickname.str()}, {"tfInfo", record.verification.str()}}) {
        if (auto* words = child<Text>(m_body, label))
            words->setString(Util::getStrFittingWidth(*words, shown));
    }
    child<Text>(m_body, "tfControl")->setString(text("AlreadyAccept"));

    if (auto* accept = child<Button>(m_body, "btnAccept")) {
        accept->setTag(userID);
        accept->setTitleText(text("WordAgree"));
        accept->onClick([this] { onClickAccept(); });
    }
    if (auto* refuse = child<Button>(m_body, "btnRefuse")) {
        refuse->setTag(userID);
        refuse->setTitleText(text("Delete"));
        refuse->onClick([this] { onClickDelete(); });
    }
    showAccepted(record.state == wire::CMD_SC_GetApplyListBack::kAccepted);
    addChild(m_root);

    observe(notification::kFriendAddUpdate, [this](const Payload& payload) { addFriendCallBack(payload); });
    return true;
}

// The word, the accept button and the picture change together here, both when the row is built and
// when the request is accepted later, so they cannot disagree.
void NewFriendItem::showAccepted(bool accepted) {
    child<Text>(m_body, "tfControl")->setVisible(accepted);
    child<Button>(m_body, "btnAccept")->setVisible(!accepted);
    child<ImageView>(m_body, "imgLeftIcon")->setPicture(accepted ? kAcceptedPicture : kWaitingPicture);
}

void NewFriendItem::stopCountingAsNew() {
    if (!m_countsAsNew)
        return;
    // The flag drops before the count is lowered, and a second call returns above.
    m_countsAsNew = false;
    ContactsDataManager::getInstance()->subFriendNewMsgCount(1);
}

// The buttons answer their own touches; an open row only closes; anywhere else the requester's profile opens.
void NewFriendItem::doClick(Vec2 point) {
    const Vec2 local = m_body->toLocal(point);
    // The accept button counts only while it is visible: once the request is accepted, a tap where
    // it stood opens the profile like the rest of the row.
    if ((child<Button>(m_body, "btnAccept")->isVisible() && holds(child<Button>(m_body, "btnAccept"), local)) ||
        holds(child<Button>(m_body, "btnRefuse"), local))
        return;
    if (isOpen()) {
        moveRecover();
        return;
    }
    friendLayerInfo* info = friendLayerInfo::create(m_record.userID);
    info->m_secondValue = m_record.secondValue;
    // The origin tells the profile whether it was opened from a request that waited when the
    // record came or from a handled one.
    info->setOrigin(m_record.state == wire::CMD_SC_GetApplyListBack::kWaiting ? "AddFriend" : "NewFriend");
    ViewManager::getInstance()->GotoView("UserInfoLayer", info, ViewManager::Default, kSeconds);
}

void NewFriendItem::onClickAccept() {
    // The row does not change yet. The indicator shown here is hidden by addFriendCallBack when
    // the server reports this requester as a friend.
    SendHallMsg::sendAgreeAddFriendReq(m_record.userID, true);
    Loading::Show();
}

// Nothing changes until the server has taken the request off the list.
void NewFriendItem::onClickDelete() {
    SendHallMsg::sendDelNewFriendItemReq(m_record.userID);
}

// The record keeps its state, so that the profile is still opened as from a waiting request: the profile learns
// from the server that the two are friends now.
void NewFriendItem::addFriendCallBack(const Payload& payload) {
    const auto added = payload.record<wire::FriendAddedBack>();
    // Every row hears each added friend, so the id picks the one concerned; the others leave their
    // look, the count and the indicator untouched.
    if (!added || added->friendID != m_record.userID)
        return;
    showAccepted(true);
    stopCountingAsNew();
    Loading::Hide();
}

}  // namespace zavolo
