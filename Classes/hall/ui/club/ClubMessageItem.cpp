/*
 * Shows one request to join a club and sends the founder's answer or deletion to the server.
 * Clicking a button changes nothing in the row: the new state comes back as a notification, which
 * answered() matches by user, stores in m_record and shows through showState(). The notifications
 * are observed only between onEnter and onExit. Deletion is finished by ClubMessageLayer, which
 * removes the row.
 */
#include "hall/ui/club/ClubMessageItem.h"

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/view/MessageBox.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "hall/data/clubs/ClubDataManager.h"
#include "net/pictures/IconView.h"
#include "protocol/hall/SendHallMsg.h"

namespace zavolo {

ClubMessageItem* ClubMessageItem::create(const Record& record, bool canAccept) {
    auto* row = new ClubMessageItem();
    if (!row->initWithInfo(record, canAccept)) {
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

ClubMessageItem::~ClubMessageItem() = default;

bool ClubMessageItem::initWithInfo(const Record& record, bool canAccept) {
    if (!Layout::init())
        return false;
    // The row has its own copy, so an answer stored here does not alter the record that the caller
    // passed in.
    m_record = record;
    m_canAccept = canAccept;
    m_root = loadLayout(kLayout);
    m_item = m_root ? child<Node>(m_root, "imgItem") : nullptr;
    m_accept = m_item ? child<Button>(m_item, "btnAccept") : nullptr;
    m_refuse = m_item ? child<Button>(m_item, "btnRefuse") : nullptr;
    m_control = m_item ? child<Text>(m_item, "tfControl") : nullptr;
    // showState() uses these three without checking them, so a layout that lacks one fails here
    // and create() returns null.
    if (!m_accept || !m_refuse || !m_control)
        return false;
    setAnchor({0, 0});
    setContentSize(m_root->contentSize());
    m_swipe.bind(*m_root, director().visibleSize().width - m_root->contentSize().width);

    if (auto* place = child<Node>(m_item, "imgHeadIcon"))
        IconView::createInPlaceOf(*place, {.id = getFriendId(), .type = IconTypeUser});
    child<Text>(m_item, "tfName")->setString(record.name.str());
    child<Text>(m_item, "tfVerificationInfo")->setString(record.message.str());

    m_accept->setTitleText(text("WordAgree"));
    m_accept->onClick([this] { onClickAccept(); });
    m_refuse->setTitleText(text("WordReject"));
    m_refuse->onClick([this] { onClickRefuse(); });
    auto* remove = child<Button>(m_item, "btnDel");
    remove->onClick([this] { onClickDelete(); });
    child<Text>(remove, "tfDel")->setString(text("Delete"));
    // Needs m_record and the three controls set above. A record that came Accepted reads
    // "AlreadyAdded"; one still Pending shows the two buttons instead.
    showState("AlreadyAdded");
    addChild(m_root);
    return true;
}

// Any state that the list does not know leaves the row as its layout has it. An accepted request reads as
// `acceptedKey`: "AlreadyAdded" when it came accepted, "AlreadyAccept" when it was accepted here.
void ClubMessageItem::showState(const char* acceptedKey) {
    const char* answer = m_record.state == Record::Accepted  ? acceptedKey
                         : m_record.state == Record::Refused ? "AlreadyRefuse"
                                                             : nullptr;
    // Neither answered nor waiting: visibility and words are left alone.
    if (!answer && !isPending())
        return;
    m_accept->setVisible(isPending());
    m_refuse->setVisible(isPending());
    m_control->setVisible(!isPending());
    if (answer)
        m_control->setString(text(answer));
}

void ClubMessageItem::observeAnswers() {
    observe(notification::kClubAddUserUpdate, [this](const Payload& payload) {
        if (const auto member = payload.record<wire::CMD_SC_GetClubMemberInfoBack>())
            answered(member->userID, Record::Accepted);
    });
    // A refusal carries just the user's number, whereas an admission carries a whole member
    // record.
    observe(notification::kClubRefuseUserUpdate, [this](const Payload& payload) {
        if (const auto userID = payload.integer())
            answered(*userID, Record::Refused);
    });
}

void ClubMessageItem::onEnter() {
    SwipeListRow::onEnter();
    // Paired with stopObservingAll() in onExit, so a row that enters the scene again does not
    // observe twice.
    observeAnswers();
}

void ClubMessageItem::onExit() {
    stopObservingAll();
    SwipeListRow::onExit();
}

void ClubMessageItem::onClickAccept() {
    // Only acceptance needs room in the club; refusing and deleting are not held back. The flag
    // was fixed when the row was built and does not follow later changes in the member count.
    if (!m_canAccept) {
        MessageBox::Show(text("ClubMemberExceedLimit"));
        return;
    }
    SendHallMsg::sendClubMessageAccept(m_record.clubID, getFriendId(), true);
}

void ClubMessageItem::onClickRefuse() {
    SendHallMsg::sendClubMessageAccept(m_record.clubID, getFriendId(), false);
}

void ClubMessageItem::onClickDelete() {
    SendHallMsg::sendClubMessageDelete(m_record.clubID, getFriendId());
}

// Only a waiting request is answered, and counted off, once.
void ClubMessageItem::answered(int userID, Record::State state) {
    // The pending test keeps the count right when a notification repeats: with 3 waiting, the
    // first answer takes one off and leaves 2, and a second for the same user stops here.
    if (userID != getFriendId() || !isPending())
        return;
    // The state is stored before showState(), which reads it. It also makes isPending() false, so
    // a later deletion of this row by ClubMessageLayer does not count it off again.
    m_record.state = state;
    showState("AlreadyAccept");
    if (ClubData* club = ClubDataManager::getInstance()->getClubDataById(m_record.clubID))
        club->subNewAlerts(1);
}

// The answer buttons take their own taps; a tap elsewhere on an open row closes it.
void ClubMessageItem::doClick(Vec2 point) {
    for (const Button* button : {m_accept, m_refuse}) {
        // After an answer the buttons are hidden, and a tap where they were counts as a tap on the
        // row.
        if (button->isVisible() && button->worldBox().contains(point))
            return;
    }
    if (m_swipe.isOpen())
        moveRecover();
}

}  // namespace zavolo
