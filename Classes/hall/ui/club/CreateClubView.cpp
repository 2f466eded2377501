/*
 * Keeps the form hidden until the server has said how many clubs the user has and may have. init
 * registers the observers and then asks; clubCountCallBack stores the two numbers, and
 * initViewFromClubCount alone decides from them between the form and the limit notice. A
 * successful creation raises the stored count and goes through the same method, so the two states
 * cannot be set up differently.
 */
#include "hall/ui/club/CreateClubView.h"

#include <limits>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/util/Format.h"
#include "core/util/Util.h"
#include "core/view/Loading.h"
#include "core/view/TopBar.h"
#include "engine/action/Action.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"
#include "hall/data/clubs/ClubMessages.h"
#include "hall/ui/club/ClubRow.h"
#include "platform/GamePlugin.h"
#include "protocol/hall/SendHallMsg.h"

namespace zavolo {
namespace {

constexpr Color kCountWhite{255, 255, 255, 255};
constexpr Color kCountRed{231, 76, 60, 255};
constexpr float kKeyboardSeconds = 0.3F;

}  // namespace

CreateClubView* CreateClubView::create() {
    return make<CreateClubView>();
}

CreateClubView::~CreateClubView() {
    // GamePlugin holds the callback that init registered under this key, and the callback captures
    // this view, so it is taken out when the view goes.
    GamePlugin::getInstance()->removeBoardCallBack(kNameKey);
}

bool CreateClubView::init() {
    if (!ViewBase::init())
        return false;
    m_root = loadLayout(kLayout);
    if (!m_root)
        return false;
    addChild(m_root);
    m_content = child<Node>(m_root, "ly_content");
    Node* bar = child<Node>(m_root, "imgTopBack");
    Node* nameBox = child<Node>(m_content, "imgClubName");
    m_name = child<TextField>(nameBox, "editClubName");
    auto* createButton = child<Button>(m_content, "btnCreate");
    if (!m_content || !bar || !nameBox || !m_name || !createButton)
        return false;

    TopBar top(*bar, TopBar::kSocialNames);
    top.setTitle(text("ClubEstablishClub"));
    top.addBackWord();

    child<Text>(m_content, "tfNameTitle")->setString(text("ClubName"));
    m_name->setPlaceholder(text("ClubNameTXT"));
    m_name->onEvent([this](TextFieldEvent event) { onClubNameFieldEvent(event); });
    GamePlugin::getInstance()->addBoardCallBack(kNameKey,
                                                guarded([this](bool visible, int height, const std::string& key) {
                                                    didSoftKeyBoardCallBackByKey(visible, height, key);
                                                }));
    createButton->onClick([this] { onClickCreate(); });
    child<Text>(createButton, "tfCreate")->setString(text("ClubEstablishBtn"));
    child<Text>(m_content, "tfCreatePrompt")->setString(text("ClubUpperlimitTXT"));
    // Nothing can be created while the allowed number is unknown. The first three come back with
    // the form, tfCreatePrompt only at the limit.
    for (const char* waiting : {"tfNameTitle", "imgClubName", "btnCreate", "tfCreatePrompt"})
        child<Node>(m_content, waiting)->setVisible(false);

    observe(notification::kClubCreateUpdate, [this](const Payload& payload) {
        if (const auto created = payload.record<wire::ClubCreatedBack>())
            createClubCallBack(created->club.clubID, created->club.clubName.str());
    });
    observe(notification::kClubCountUpdate, [this](const Payload& payload) {
        if (const auto counts = payload.record<wire::ClubCountBack>())
            clubCountCallBack(counts->created, counts->allowed);
    });
    // Sent last, so that both observers are in place whenever the answer comes.
    SendHallMsg::sendGetClubCountReq();
    return true;
}

// Leaving lets the form down as a hidden keyboard would.
void CreateClubView::onExit() {
    stopObservingAll();
    didSoftKeyBoardCallBackByKey(false, 0, "");
    ViewBase::onExit();
}

// The name field makes its key the current one when it takes the keyboard.
void CreateClubView::onClubNameFieldEvent(TextFieldEvent event) {
    if (event == TextFieldEvent::Attach)
        GamePlugin::getInstance()->setCurrentBoardKey(kNameKey);
}

// While the keyboard shows, the form moves up until the name box rests with its anchor on the keyboard's top edge;
// when it hides, the form goes back down.
void CreateClubView::didSoftKeyBoardCallBackByKey(bool visible, int height, const std::string& key) {
    float fieldY = 0;
    if (key == kNameKey) {
        // A node's position is in its parent's coordinates, so it is the parent that turns it into
        // a world position, to be compared with the keyboard's height.
        if (Node* nameBox = child<Node>(m_content, "imgClubName"))
            fieldY = nameBox->parent()->toWorld(nameBox->position()).y;
    }
    // The current height of the content is part of the sum because fieldY already includes it.
    // With the content at 0, the field at 500 and a keyboard of 600, the target is 100; if the
    // keyboard then grows to 650, the field is at 600 and the target is 100 + 650 - 600 = 150.
    const float targetY =
        GamePlugin::covers(visible, height) ? m_content->position().y + static_cast<float>(height) - fieldY : 0;
    // A move still running would pull the content towards its old target at the same time as the
    // new one.
    m_content->stopAllActions();
    m_content->runAction(actions::sineOut(actions::moveTo(kKeyboardSeconds, {0, targetY})));
    logInfo("didIntroduceKeyBoardCallBack  initPosY = {}, height = {}, moveY = {}", fieldY, height, targetY);
}

void CreateClubView::onClickCreate() {
    if (m_name->string().empty())
        return;
    SendHallMsg::sendCreateClubReq(Util::getStrWithCountLimit(m_name->string(), kNameBytes), m_area);
    // Goes up only once a request is out; an empty name has already returned above.
    // createClubCallBack takes it down.
    Loading::Show();
}

void CreateClubView::clubCountCallBack(int created, int allowed) {
    m_createdCount = created;
    m_allowedCount = allowed;
    initViewFromClubCount();
}

void CreateClubView::createClubCallBack(int clubID, const std::string& name) {
    Loading::Hide();
    ClubRow::openChat(clubID, name, ViewManager::Replace);
    // The count is the server's; it goes up to the most an int holds.
    if (m_createdCount < std::numeric_limits<int>::max())
        ++m_createdCount;
    // The count is raised here without asking again: 2/5 becomes 3/5, while 4/5 becomes 5/5 and
    // turns the form into the limit notice.
    initViewFromClubCount();
}

void CreateClubView::initViewFromClubCount() {
    auto* label = child<Text>(m_content, "tfCreatedClub");
    auto* count = child<Text>(m_content, "tfClubCount");
    // The text is set before the label's width is read further down, since the width follows from
    // the text.
    label->setString(text("CulbEstablishClubTXT"));
    count->setString(formatText("%d/%d", m_createdCount, m_allowedCount));

    // Equal counts mean the limit is reached, so 0/0 offers no form either.
    const bool mayCreate = m_createdCount < m_allowedCount;
    for (const char* form : {"tfNameTitle", "imgClubName", "btnCreate", "imgClubIcon"})
        child<Node>(m_content, form)->setVisible(mayCreate);
    child<Node>(m_content, "imgSorry")->setVisible(!mayCreate);
    if (!mayCreate)
        child<Node>(m_content, "tfCreatePrompt")->setVisible(true);
    // The label moves first, because the band and the count take their positions from it.
    label->setPosition(label->position().x, mayCreate ? kFormCountY : kLimitCountY);
    // The band behind the counts follows them, so that they stand in its middle either way.
    if (Node* band = child<Node>(m_content, "imgCountBand"))
        band->setPosition(band->position().x, label->position().y);
    count->setTextColor(mayCreate ? kCountWhite : kCountRed);
    // The label's x is taken as its middle: at x 300 and 120 wide, the count is placed at 300 + 60
    // + 12 = 372.
    count->setPosition(label->position().x + label->contentSize().width / 2 + kCountGap, label->position().y);
}

}  // namespace zavolo
