/*
 * Shows one club at a time as a stack of blocks in a scroll view, in a member's or a visitor's
 * form. The build ends in the visitor's form; entering with a club then asks the server for the
 * whole record of an own club or the short record of another. Replies and later news come as
 * notifications, which update the held record, m_full or m_short, and restack the visible blocks.
 * m_action decides what the one button at the bottom does. Closing and error boxes go through
 * m_onTop, which holds them until the screen is on top.
 */
#include "hall/ui/club/ClubInfoLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/util/Format.h"
#include "core/util/Util.h"
#include "core/view/MessageBox.h"
#include "core/view/TopBar.h"
#include "core/view/ViewData.h"
#include "core/view/ViewManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/data/ReceivedRecords.h"
#include "hall/data/UserData.h"
#include "hall/data/clubs/clubBaseInfo.h"
#include "hall/data/clubs/clubMemberInfo.h"
#include "hall/ui/club/ClubRow.h"
#include "hall/ui/club/ClubVerificationLayer.h"
#include "hall/ui/club/clubMemberHeadItem.h"
#include "net/pictures/IconView.h"
#include "net/pictures/ImageWall.h"
#include "net/web/MyHttpCenter.h"
#include "net/web/MyHttpRequest.h"
#include "net/web/WebApiConfig.h"
#include "net/web/WebApiSign.h"
#include "protocol/hall/SendHallMsg.h"

namespace zavolo {
namespace {

namespace note = notification;

// Scheduling and cancelling must use the same name, or dropClub could not stop the delayed return.
constexpr const char* kRelationBackTimer = "relationBack";
// The founder's mark is drawn one step above the head, since the head is added later and would
// otherwise cover it.
constexpr int kCreaterHeadZ = 3;
constexpr int kCreaterIconZ = 4;
constexpr int kVerificationZ = 50;
constexpr std::size_t kBlockSize = 600;
constexpr std::size_t kBlockNameBytes = 63;
constexpr std::size_t kNameBytes = 63;
constexpr std::size_t kIntroductionBytes = 511;

ViewManager& views() {
    return *ViewManager::getInstance();
}

// Replaces a text field of a held record, cleared first and cut to its width.
template <std::size_t N>
void replaceText(FixedText<N>& field, const std::string& text, std::size_t most) {
    // Keeps the smaller of `most` and N - 1 bytes: with a limit of 63, a name of 100 bytes in a
    // field of 64 is cut to 63.
    field = std::string_view(text).substr(0, std::min(most, N - 1));
}

}  // namespace

ClubInfoLayer* ClubInfoLayer::create() {
    return make<ClubInfoLayer>();
}

// Web requests and pictures are registered under this screen's pointer, so both are withdrawn
// before the object goes and no late answer is delivered to it.
ClubInfoLayer::~ClubInfoLayer() {
    MyHttpCenter::getInstance()->removeAllHttpReqs(this);
    ImageWall::clean(this);
}

bool ClubInfoLayer::init() {
    if (!ViewBase::init())
        return false;
    m_root = loadLayout(kLayout);
    if (!m_root)
        return false;
    addChild(m_root);
    m_bar = child<Node>(m_root, "imgTopBack");
    m_scroll = child<ScrollView>(m_root, "primaryScroll");
    m_actionButton = child<Button>(m_root, "btnRequestJoin");
    m_actionLabel = child<Text>(m_actionButton, "tfRequestJoin");
    Node* baseItem = loadLayout(kBaseItemLayout);
    Node* alertSwitch = loadLayout(kSwitchLayout);
    Node* verifySwitch = loadLayout(kSwitchLayout);
    if (!m_bar || !m_scroll || !m_actionButton || !m_actionLabel || !baseItem || !alertSwitch || !verifySwitch)
        return false;
    m_scroll->setScrollBarEnabled(false);

    TopBar top(*m_bar, TopBar::kSocialNames);
    top.setTitle(text("Culbdata"));
    top.addBackWord([this] { returnToBack(); });

    Node* content = m_scroll->innerContainer();
    m_pager = child<PageView>(content, "backPictPage");
    m_creater = child<Node>(content, "imgCreater");
    m_memberRow = child<Button>(content, "btnMember");
    m_introduce = child<Node>(content, "imgIntroduce");
    m_introduceInfo = child<Text>(m_introduce, "tfIntroduceInfo");
    m_card = child<Node>(content, "btnCard");
    m_deleteRecord = child<Button>(content, "btnDeleteRecord");
    m_createTime = child<Text>(content, "tfCreateTime");
    if (!m_pager || !m_creater || !m_memberRow || !m_introduceInfo || !m_card || !m_deleteRecord || !m_createTime)
        return false;
    child<Node>(content, "btnFunb")->setVisible(false);
    // Sharing the card is not offered.
    auto* share = child<Button>(m_card, "btnShare");
    share->setTitleText(text("ClubShare"));
    share->setVisible(false);
    m_createrPlace = child<Node>(m_creater, "imgUserHead");
    m_createrMark = child<Node>(m_creater, "imgCreaterIcon");
    m_createrName = child<Text>(m_creater, "tfCreaterName");
    if (!m_createrPlace || !m_createrMark || !m_createrName)
        return false;
    // The x from the layout is remembered here, because showFounderHead moves the name to the left
    // for visitors and has to put it back for members.
    m_createrNameX = m_createrName->position().x;
    child<Text>(m_creater, "tfCreateTitle")->setString(text("CludFounder"));
    child<Text>(m_memberRow, "tfMember")->setString(text("ClubMember"));
    child<Text>(m_introduce, "tfIntroduceTitle")->setString(text("ClubProfiles"));
    child<Text>(m_card, "tfCard")->setString(text("ClubID"));
    child<Text>(m_deleteRecord, "tfDeleteRecord")->setString(text("ClubEmpty"));
    m_memberRow->onClick([this] { onClickMember(); });
    m_actionButton->onClick([this] { onClickRequestJoin(); });
    m_actionLabel->setString(text("ApplyJoin"));

    m_baseItem = child<Button>(baseItem, "btnItem");
    if (!m_baseItem)
        return false;
    baseItem->removeFromParent();
    // A node has one parent at a time, so the row leaves the layout it was loaded with before the
    // scroll content takes it.
    m_baseItem->removeFromParent();
    content->addChild(m_baseItem);
    m_mail = child<Button>(m_baseItem, "btnMailBack");
    child<Node>(m_baseItem, "imgItem")->setVisible(false);
    if (!m_mail)
        return false;
    m_mail->setVisible(false);

    m_alertRow = child<Node>(alertSwitch, "imgBack");
    m_verifyRow = child<Node>(verifySwitch, "imgBack");
    if (!m_alertRow || !m_verifyRow)
        return false;
    // The two rows come from two loads of the same layout. They move into the scroll content so
    // that refreshLayout can place them in the same coordinates as the other blocks.
    for (Node* row : {m_alertRow, m_verifyRow}) {
        row->removeFromParent();
        content->addChild(row);
    }
    m_alertSwitch = child<CheckBox>(m_alertRow, "cBoxPower");
    m_verifySwitch = child<CheckBox>(m_verifyRow, "cBoxPower");
    child<Text>(m_alertRow, "tfTitle")->setString(text("ClubNewAlerts"));
    child<Text>(m_verifyRow, "tfTitle")->setString(text("CLubApplication"));

    initControls();
    initPager();
    // Has to come after the blocks and the action button are found, since it ends in
    // refreshLayout, which reads them all.
    initListForOther();
    return true;
}

// Only the manager's hand-over is a payload: Back hands nothing, and what is shown stays.
void ClubInfoLayer::onEnter() {
    ViewBase::onEnter();
    m_onTop.viewEntered();
    // Entering again with the same object does not ask for the club a second time; a different
    // object replaces the club shown.
    if (auto* club = dynamic_cast<clubBaseInfo*>(handedData()); club && club != m_club.get())
        takePayload(club);
}

void ClubInfoLayer::onEnterTransitionDidFinish() {
    ViewBase::onEnterTransitionDidFinish();
    m_entered = true;
    // An error that came before the screen had finished entering only set the flag. The return
    // starts here instead, after a delay.
    if (m_relationError)
        scheduleOnce(kRelationBackTimer, kErrorBackDelay, [this] { returnToBack(); });
}

void ClubInfoLayer::onExit() {
    // From here on onRelationshipError only sets its flag, and the next finished transition acts
    // on it.
    m_entered = false;
    ViewBase::onExit();
}

// Switches the screen to `club`. What was built for the old club goes first, then the new ID is
// set, because the handlers compare incoming records with m_clubID.
void ClubInfoLayer::takePayload(clubBaseInfo* club) {
    if (m_club)
        dropClub();
    m_club = club;
    m_clubID = club->m_clubID;
    // Observed before the request goes out, so that the reply cannot come unheard.
    observeClub();
    // The choice of request decides the form of the screen: the whole record leads to the member's
    // view, the short one keeps the visitor's.
    if (club->m_clubType == kOwnClub)
        SendHallMsg::sendGetClubDataReq(m_clubID);
    else
        SendHallMsg::sendGetClubSimpleDataReq(m_clubID);

    reflashBackGroup();
    if (auto* place = child<Node>(m_baseItem, "imgItem")) {
        m_clubIcon = IconView::create({.id = m_clubID, .type = IconTypeClub}, kClubStencil);
        if (m_clubIcon) {
            // The icon is stretched to the hidden placeholder, each axis by itself: a place 80
            // wide and an icon 160 wide give a horizontal scale of 0.5.
            m_clubIcon->setScale(place->contentSize().width / m_clubIcon->contentSize().width,
                                 place->contentSize().height / m_clubIcon->contentSize().height);
            m_clubIcon->setPosition(place->position());
            m_baseItem->addChild(m_clubIcon, place->z());
        }
    }
    loadPictures();
}

// Everything built for the club shown before; the screen is as it was built, but for its observers.
void ClubInfoLayer::dropClub() {
    // With m_full empty, the next whole record counts as the first again and builds the founder's
    // head and the member's view anew.
    m_full.reset();
    m_short.reset();
    cleanMemberInfo();
    if (m_createrHead) {
        m_createrHead->removeFromParent();
        m_createrHead = nullptr;
    }
    if (m_clubIcon) {
        m_clubIcon->removeFromParent();
        m_clubIcon = nullptr;
    }
    cleanOwnerControls();
    cleanPictures();
    removeVerification();
    // Left set, this flag would make passiveQuitClubInfo ignore the user's leaving of the next
    // club.
    m_leaving = false;
    m_relationError = false;
    // A return still pending belongs to the old club and would close the screen on the new one.
    unschedule(kRelationBackTimer);
    m_action = AskToJoin;
    m_actionLabel->setString(text("ApplyJoin"));
    m_actionButton->setPictures(kEnterUp, kEnterDown);
    child<Text>(m_baseItem, "tfName")->setString("");
    child<Text>(m_baseItem, "tfPeopleCount")->setString("");
    child<Text>(m_creater, "tfCreaterName")->setString("");
    m_createTime->setString("");
    initListForOther();
}

void ClubInfoLayer::observeClub() {
    // These observers are registered once and last beyond the club they were first set for:
    // dropClub leaves them in place and the next club uses the same ones.
    if (m_observing)
        return;
    m_observing = true;
    observe(note::kClubDataGetUpdate, [this](const Payload& payload) { initClubInfoAllCallBack(payload); });
    observe(note::kClubSimpleDataGetUpdate, [this](const Payload& payload) { initClubInfoSimpleCallBack(payload); });
    observe(note::kClubGetMemberUpdate, [this](const Payload& payload) { initClubMemberCallBack(payload); });
    observe(note::kClubGetBelongUpdate, [this](const Payload& payload) { initClubBeloneCallBack(payload); });
    observe(note::kClubSettingUpdate, [this](const Payload& payload) { initClubSettingCallBack(payload); });
    observe(note::kClubQuitUpdate, [this](const Payload& payload) { initClubDelCallBack(payload); });
    observe(note::kClubIntoUpdate, [this](const Payload& payload) { initAdoptVerificationCallBack(payload); });
    observe(note::kClubAddUserUpdate, [this](const Payload& payload) { addMemberCallBack(payload); });
    observe(note::kClubDelUserUpdate, [this](const Payload& payload) { initDelMemberCallBack(payload); });
    observe(note::kClubBackAddUpdate, [this](const Payload& payload) { addBackPictCallBack(payload); });
    observe(note::kClubBackDelUpdate, [this](const Payload& payload) { delBackPictCallBack(payload); });
    observe(note::kClubNewMemberVerificationUpdate,
            [this](const Payload& payload) { onNewMemberVerificationCallBack(payload); });
    observe(note::kRelationshipError, [this](const Payload& payload) { onRelationshipError(payload); });
    observe(note::kClubInfoFaceUpdate, [this](const Payload& payload) { refreshClubIcon(payload); });
}

// Records

void ClubInfoLayer::initClubInfoAllCallBack(const Payload& payload) {
    const auto* reply = payload.object<ReceivedRecords>();
    const auto record = reply ? reply->record<wire::CMD_SC_GetClubInfoBack>() : std::nullopt;
    if (!record) {
        logError(
            "[error] ClubInfoLayer::initClubInfoAllCallBack failed \"strlength >= "
            "sizeof(CMD_SC_GetClubInfoBack)\" ({} bytes)",
            reply ? reply->getLength() : 0);
        return;
    }
    // Replies for another club are for another screen.
    if (record->clubID != m_clubID)
        return;
    // Only the first whole record adds the founder's head, switches to the member's view and asks
    // for the members. A later one refreshes the texts and restacks the blocks, so no second head
    // is added.
    const bool first = !m_full;
    m_full = record;
    child<Text>(m_creater, "tfCreaterName")->setString(record->createrName.str());
    showClubLine(record->clubName.str(), record->memberCount, record->memberLimit);
    m_createTime->setString(record->createTime.str());
    initInstroductInfo(record->introduction.str());
    if (!first)
        return refreshLayout();

    auto* place = child<Node>(m_creater, "imgUserHead");
    m_createrHead = clubMemberHeadItem::create(1, record->createrHeadSecond, record->createrID);
    if (m_createrHead && place) {
        // A head places its lower left corner; the layout's place is as large as a head.
        const Size size = place->contentSize();
        // The anchor's share of the size is taken off: a place at x 60 with anchor 0.5 and width
        // 80 puts the head's left edge at 60 - 40 = 20.
        m_createrHead->setPosition(place->position().x - place->anchor().x * size.width,
                                   place->position().y - place->anchor().y * size.height);
        m_creater->addChild(m_createrHead, kCreaterHeadZ);
        place->setVisible(false);
    }
    if (auto* overlay = child<Node>(m_creater, "imgCreaterIcon"))
        overlay->setZ(kCreaterIconZ);
    initListForSelf();
    SendHallMsg::sendGetClubMember(m_clubID, 0, kFirstMembers);
}

void ClubInfoLayer::initClubInfoSimpleCallBack(const Payload& payload) {
    const auto* reply = payload.object<ReceivedRecords>();
    const std::size_t length = reply ? reply->getLength() : 0;
    // Zero needs its own test, because 0 divides evenly and would pass as whole records. A missing
    // reply counts as length 0 too, so `reply` is not null below this check.
    if (length == 0 || length % sizeof(wire::CMD_SC_GetClubSimpleInfoBack) != 0) {
        logError(
            "[error] ClubInfoLayer::initClubInfoSimpleCallBack failed \"strlength % "
            "sizeof(CMD_SC_GetClubSimpleInfoBack) == 0\" ({} bytes)",
            length);
        return;
    }
    const auto record = reply->record<wire::CMD_SC_GetClubSimpleInfoBack>();
    if (!record || record->clubID != m_clubID)
        return;
    m_short = record;
    child<Text>(m_creater, "tfCreaterName")->setString(record->createrName.str());
    showClubLine(record->clubName.str(), record->memberCount, record->memberLimit);
    m_createTime->setString(record->createTime.str());
    initInstroductInfo(record->introduction.str());
    initListForOther();
}

void ClubInfoLayer::showClubLine(const std::string& name, int count, int limit) {
    showClubName(name);
    child<Text>(m_baseItem, "tfPeopleCount")->setString(formatText("%d/%d", count, limit));
}

// On one line, as the club rows show it: a long name without spaces would wrap over the member count.
void ClubInfoLayer::showClubName(const std::string& name) {
    if (auto* label = child<Text>(m_baseItem, "tfName"))
        label->setString(Util::getStrFittingWidth(*label, name));
}

// The whole record goes before the short one; 0 means that neither has come.
int ClubInfoLayer::heldClubID() const {
    return m_full ? m_full->clubID.value() : m_short ? m_short->clubID.value() : 0;
}

// Points into the held record itself, so a change through it changes what the screen holds. It is
// null without a record and must not be kept past dropClub, which empties both.
WireInt* ClubInfoLayer::heldMemberCount() {
    return m_full ? &m_full->memberCount : m_short ? &m_short->memberCount : nullptr;
}

int ClubInfoLayer::heldMemberLimit() const {
    return m_full ? m_full->memberLimit.value() : m_short ? m_short->memberLimit.value() : 0;
}

// Views

void ClubInfoLayer::initListForSelf() {
    // Set before anything else, so that membership news meant for the visitor's button is ignored
    // from now on. This method reads m_full, which the caller must have filled.
    m_memberView = true;
    m_action = LeaveClub;
    m_actionLabel->setString(text("DeleteAndExit"));
    m_actionButton->setPictures(kLeaveUp, kLeaveDown);
    // The verification switch is shown to the founder alone, by comparing the record's creator
    // with the signed-in user.
    m_verifyRow->setVisible(m_full->createrID == UserData::getInstance()->getUserID());
    for (Node* shown : {static_cast<Node*>(m_memberRow), m_card, m_alertRow, static_cast<Node*>(m_deleteRecord)})
        shown->setVisible(true);
    child<Text>(m_card, "tfCardNum")->setString(formatText("%d", m_full->cardID.value()));
    initOwnerControls();
    initMemberSetup();
    showFounderHead(true);
    refreshLayout();
}

// Hides the members' blocks but leaves m_action and its label alone: it runs again with each short
// record, and a relation learned before that record must stay on the button.
void ClubInfoLayer::initListForOther() {
    m_memberView = false;
    for (Node* hidden :
         {static_cast<Node*>(m_memberRow), m_card, m_alertRow, m_verifyRow, static_cast<Node*>(m_deleteRecord)})
        hidden->setVisible(false);
    showFounderHead(false);
    refreshLayout();
}

// Only the whole record names the founder: a visitor's shows the name alone, since a default head in its place would
// pass for the founder's own picture.
void ClubInfoLayer::showFounderHead(bool shown) {
    m_createrMark->setVisible(shown);
    // The placeholder stands in only while no real head has been made; otherwise it would show
    // behind the head.
    m_createrPlace->setVisible(shown && !m_createrHead);
    const float headX = m_createrPlace->position().x - m_createrPlace->anchor().x * m_createrPlace->contentSize().width;
    // A visitor's name starts at the left edge of the empty head place, and a member's returns to
    // its x from the layout.
    m_createrName->setPosition(shown ? m_createrNameX : headX, m_createrName->position().y);
}

// The blocks stand from the top of the content down, in their order, the hidden ones left out; the creation time
// closes them, centred, and the room below it keeps the action button clear of the content.
void ClubInfoLayer::refreshLayout() {
    // One list serves both loops below, so the measured height and the placed blocks cannot
    // disagree on order or visibility. A new block has to be added here to be stacked.
    const std::vector<Node*> blocks{m_pager, m_baseItem, m_creater,   m_memberRow,    m_introduce,
                                    m_card,  m_alertRow, m_verifyRow, m_deleteRecord, m_createTime};
    float height = m_actionButton->contentSize().height + kContentMargin;
    for (const Node* block : blocks) {
        if (block->isVisible())
            height += block->contentSize().height;
    }
    const Size view = m_scroll->contentSize();
    // Content shorter than the view is stretched to it, so that the stack still starts at the top:
    // in a view 1000 high, blocks needing 700 are placed from 1000 downward.
    height = std::max(height, view.height);
    m_scroll->setInnerContainerSize({view.width, height});
    const float x = m_pager->position().x;
    float y = height;
    for (Node* block : blocks) {
        if (!block->isVisible())
            continue;
        // y grows upward, so a block's height is taken off before it is placed: from 1000, a block
        // 300 high stands at 700 and the next begins below it.
        y -= block->contentSize().height;
        block->setPosition(block == m_createTime ? view.width / 2 : x, y);
    }
    placeIndicator();
}

// Sizes the introduction label by hand from the text's length and grows its block to match. An
// empty introduction is replaced by the default text first.
void ClubInfoLayer::initInstroductInfo(std::string introduction) {
    if (introduction.empty())
        introduction = text("DefaultSignatureTXT");
    Text* label = m_introduceInfo;
    const float width = label->contentSize().width;
    // A second label in the same font, without a fixed width, measures the text as it would run on
    // one line.
    Text* measure = Text::create(introduction, label->fontName(), label->fontSize());
    const Size line = measure ? measure->contentSize() : Size{width, label->fontSize()};
    // One line more than the division needs is kept as room for words that wrap early: a text 1000
    // wide in a label 400 wide gives 2.5, rounded up to 3, plus 1 makes 4. At a line height of 20
    // the label is 4 * 22 = 88 high.
    const float lines = std::floor(std::ceil(line.width / width) + 1);
    label->setContentSize({width, lines * (line.height + 2)});
    label->setString(introduction);

    // 40 is added around the label, so 88 asks for a block of 128; a block already higher than
    // that keeps its height.
    const float height = std::max(label->contentSize().height + 40, m_introduce->contentSize().height);
    m_introduce->setContentSize({m_introduce->contentSize().width, height});
    for (Node* part : {static_cast<Node*>(child<Text>(m_introduce, "tfIntroduceTitle")), static_cast<Node*>(label)})
        part->setPosition(part->position().x, height / 2);
    refreshLayout();
}

// The action button

void ClubInfoLayer::onClickRequestJoin() {
    // Each action waits for the record it reads, the short one for a visitor and the whole one for
    // a member. Until that reply has come, a tap does nothing.
    switch (m_action) {
        case AskToJoin:
            if (m_short)
                askToJoin();
            break;
        case EnterChat:
            if (m_short)
                enterChat();
            break;
        case LeaveClub:
            if (m_full)
                confirmLeave();
            break;
    }
}

void ClubInfoLayer::askToJoin() {
    // The button works as a toggle: a tap while the request form is open closes it.
    if (m_verification)
        return removeVerification();
    if (!m_short)
        return;
    // The form takes its data as one block of bytes: the club ID in wire form at the start, the
    // name right behind it. The block starts out all zero, so a name cut to 63 bytes still ends in
    // a zero.
    std::vector<std::uint8_t> block(kBlockSize, 0);
    const WireInt id = m_short->clubID;
    std::memcpy(block.data(), &id, sizeof id);
    const std::string name = m_short->clubName.str();
    std::memcpy(block.data() + sizeof id, name.data(), std::min(name.size(), kBlockNameBytes));
    // The block is local and gone when this method returns, so the form has to take what it needs
    // during create.
    m_verification = ClubVerificationLayer::create(block.data(), [this] { removeVerification(); });
    if (m_verification)
        addChild(m_verification, kVerificationZ);
}

void ClubInfoLayer::removeVerification() {
    if (!m_verification)
        return;
    m_verification->removeFromParent();
    m_verification = nullptr;
}

void ClubInfoLayer::enterChat() {
    if (!m_short)
        return;
    ClubRow::openChat(m_clubID, m_short->clubName.str(), ViewManager::TreeLevel);
}

void ClubInfoLayer::confirmLeave() {
    if (!m_full)
        return;
    const std::string name = m_full->clubName.str();
    MessageBox::Show(formatText("%s%s", text("IsClub"), name), text("MessageBoxDefaultCaption2"),
                     MessageBox::ButtonsOKCancel,
                     guarded([this](MessageBox::MessageBoxResult result) { ConfirmDeleteClub(result); }));
}

// OK only sends the request. The screen stays until the server's answer reaches
// initClubDelCallBack.
void ClubInfoLayer::ConfirmDeleteClub(MessageBox::MessageBoxResult result) {
    if (result == MessageBox::ResultOK)
        SendHallMsg::sendQuitClubReq(m_clubID);
}

// Membership

void ClubInfoLayer::initClubBeloneCallBack(const Payload& payload) {
    const auto belong = payload.record<wire::ClubBelongBack>();
    // In the member's view the button is for leaving, so a relation that comes late must not
    // relabel it.
    if (!belong || m_memberView)
        return;
    // The relation number from the server is used as the action itself, which ties the values of
    // Action to the protocol; 1 also picks the label for entering the club.
    m_action = static_cast<Action>(belong->relation.value());
    m_actionLabel->setString(text(belong->relation == 1 ? "ClubEnteringtheclub" : "ApplyJoin"));
    m_actionButton->setPictures(kEnterUp, kEnterDown);
}

// Once the user is admitted, the button opens the chat without a new record being asked for;
// enterChat takes the club's name from the short record already held.
void ClubInfoLayer::initAdoptVerificationCallBack(const Payload& payload) {
    const auto admitted = payload.record<wire::CMD_CS_GetClubListBack>();
    if (!admitted || admitted->clubID != m_clubID || m_memberView)
        return;
    m_action = EnterChat;
    m_actionLabel->setString(text("JoinClub"));
    m_actionButton->setPictures(kEnterUp, kEnterDown);
}

void ClubInfoLayer::initClubDelCallBack(const Payload& payload) {
    const auto answer = payload.record<wire::CMD_SC_ExitClubBack>();
    if (!answer || answer->clubID != m_clubID || !holdsRecord())
        return;
    // A result of 1 means the user has left. Any other keeps the screen and shows an error once it
    // is on top.
    if (answer->result == 1)
        return passiveQuitClubInfo();
    whileShowing([] { MessageBox::Show(text("DeleteError")); });
}

void ClubInfoLayer::initDelMemberCallBack(const Payload& payload) {
    const auto removed = payload.record<wire::ClubMemberRemovedBack>();
    if (!removed || !holdsRecord() || removed->clubID != heldClubID())
        return;
    // The same notice serves both cases: the user's own ID means being put out of the club,
    // another's only changes the member list.
    if (UserData::getInstance()->isSelf(removed->userID))
        passiveQuitClubInfo();
    else
        delMemberCallBack(removed->userID);
}

// The viewer is no longer in the club: the web service hears of it, and the screen goes once it is on top, so that
// a screen opened over it (the club's chat) is not the one that closes.
void ClubInfoLayer::passiveQuitClubInfo() {
    // A quit answer and a removal notice can both report the same leaving; the flag lets the first
    // one through, so the service is told once and the screen goes back once.
    if (m_leaving)
        return;
    m_leaving = true;
    // The sign-in key is the service's to give, so it stands form-encoded: whatever it holds stays one value.
    const std::string query = WebApiSign::Form()
                                  .add("cid", heldClubID())
                                  .addTyped("signin_key", UserData::getInstance()->getSigninKey())
                                  .urlQuery();
    // Nothing here depends on the service's answer, hence the empty callback.
    MyHttpRequest::createByGet(WebApiConfig::accountBaseUrl() + "/api/club/delbackimg?" + query, "DeleteClub", this,
                               MyHttpRequest::Callback());
    whileShowing([this] { returnToBack(); });
}

void ClubInfoLayer::initClubSettingCallBack(const Payload& payload) {
    const auto setting = payload.record<wire::ClubSettingBack>();
    if (!setting || setting->clubID != m_clubID || !holdsRecord())
        return;
    const std::string name = setting->clubName.str();
    const std::string introduction = setting->introduction.str();
    // The held record is changed along with the labels, because the edit view, the join form, the
    // chat and the leave question take their texts from it later.
    if (m_full) {
        replaceText(m_full->clubName, name, kNameBytes);
        replaceText(m_full->introduction, introduction, kIntroductionBytes);
    } else if (m_short) {
        replaceText(m_short->clubName, name, kNameBytes);
        replaceText(m_short->introduction, introduction, kIntroductionBytes);
    }
    showClubName(name);
    initInstroductInfo(introduction);
}

void ClubInfoLayer::onRelationshipError(const Payload& payload) {
    const auto* error = payload.object<ViewData>();
    // A payload without a TargetID reads as -1 and is treated as meant for another club.
    if (!error || error->getInt("TargetID", -1) != m_clubID)
        return;
    m_relationError = true;
    if (m_entered)
        whileShowing([this] { returnToBack(); });
}

// What the club shown asks for once the screen is on top, unless the screen shows another club by then.
void ClubInfoLayer::whileShowing(std::function<void()> task) {
    // The ID is copied when the task is queued and compared when it runs: a task queued for club 7
    // is dropped if the screen shows club 9 by then.
    m_onTop.run([this, club = m_clubID, task = std::move(task)] {
        if (club == m_clubID)
            task();
    });
}

void ClubInfoLayer::refreshClubIcon(const Payload& payload) {
    const auto* club = payload.object<clubBaseInfo>();
    if (club && club->m_clubID == m_clubID && m_clubIcon)
        m_clubIcon->updateIcon({.id = m_clubID, .type = IconTypeClub});
}

// The way out for the back word, the error timer and the leaving tasks. Back is asked of the view
// manager and names no screen, so it has to wait until this one is on top.
void ClubInfoLayer::returnToBack() {
    m_onTop.run([] { views().Back(ViewManager::Default, kSeconds); });
}

}  // namespace zavolo
