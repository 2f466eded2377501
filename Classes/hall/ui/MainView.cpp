/*
 * Builds the hall from its layout and keeps it in step with the sign-in. The constructor
 * subscribes to the notifications; init then loads the layout, binds the tab bar, makes a layer
 * and a page for each tab, and opens the start tab. A chosen tab comes back from the tab bar as a
 * key, which indexes both the layers and the pages' onShown callbacks, so the order of HallTab
 * ties all three together. Two handlers can stop the connection and hand over to the login view.
 */
#include "hall/ui/MainView.h"

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/util/ChipSum.h"
#include "core/view/Loading.h"
#include "core/view/MessageBox.h"
#include "core/view/MessageTip.h"
#include "core/view/RedSign.h"
#include "core/view/TabBar.h"
#include "core/view/TopBar.h"
#include "core/view/ViewData.h"
#include "core/view/ViewManager.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "hall/data/clubs/ClubDataManager.h"
#include "hall/data/friends/ContactsDataManager.h"
#include "protocol/hall/MainMessageController.h"
#include "protocol/hall/SendHallMsg.h"

namespace zavolo {
namespace {

namespace note = notification;

constexpr TabBar::Colours kTabColours{.normal = Color::rgb(157, 157, 157), .chosen = Color::rgb(253, 245, 171)};
constexpr int kPageZ = 1;
constexpr int kDragTrackerPriority = -10;
constexpr float kLoginSeconds = 0.35F;
constexpr const char* kMomentsBarLayout = "res/HallTitleBar.csb";

// Ends the signed-in period: the login view becomes the only view, which destroys the hall.
void backToLogin() {
    ViewManager::getInstance()->GotoView("LoginView", ViewManager::ToRoot, ViewManager::SlideInFromLeft, kLoginSeconds);
}

}  // namespace

MainView* MainView::create() {
    return make<MainView>();
}

MainView::MainView() {
    observeTheSignIn();
}

// Defined here, where TabBar is a complete type: the header only declares it, and the unique_ptr
// that holds it needs the full type to delete it.
MainView::~MainView() = default;

bool MainView::init() {
    if (!ViewBase::init())
        return false;
    m_rootNode = loadLayout(kLayout);
    if (!m_rootNode)
        return false;
    addChild(m_rootNode);
    m_contentLayout = child<Layout>(m_rootNode, "ly_content");
    if (!m_contentLayout)
        return false;
    bindTabBar();
    // bindTabBar has no result of its own. When a check box is missing it returns before adding a
    // tab, so the count is 0 instead of 5 and the hall fails to build here.
    if (m_tabBar->count() != kHallTabCount)
        return false;
    initTabButtons();
    trackDrags();
    return true;
}

// The five tabs, by key; the game tab wears no word, only its picture.
void MainView::bindTabBar() {
    m_tabBar = std::make_unique<TabBar>(kTabColours);
    auto* contacts = child<CheckBox>(m_rootNode, "chb_contacts");
    auto* moments = child<CheckBox>(m_rootNode, "chb_moments");
    auto* game = child<CheckBox>(m_rootNode, "chb_game");
    auto* standings = child<CheckBox>(m_rootNode, "chb_gamescore");
    auto* me = child<CheckBox>(m_rootNode, "chb_me");
    if (!contacts || !moments || !game || !standings || !me)
        return;

    // The mark's image and text are optional, unlike the check boxes: without either one
    // updateMomentsBadge does nothing and the hall still opens.
    m_newCountImage = child<ImageView>(moments, "img_new_count");
    m_newCountText = child<Text>(moments, "txt_new_count");
    updateMomentsBadge(0);
    m_contactRedSign = RedSign::create(contacts);

    auto* gameWord = Text::create("");
    game->addChild(gameWord);
    // addTab takes no key, so the order of these calls must stay that of HallTab: contacts 0,
    // moments 1, game 2, standings 3, me 4.
    m_tabBar->addTab(contacts, tabWord(*contacts, "TabContacts"));
    m_tabBar->addTab(moments, tabWord(*moments, "TabMoments"));
    m_tabBar->addTab(game, gameWord);
    m_tabBar->addTab(standings, tabWord(*standings, "TabGameScore"));
    m_tabBar->addTab(me, tabWord(*me, "TabMe"));
    m_tabBar->onChoose([this](int key) { showLayerWithKey(key); });
}

Text* MainView::tabWord(Node& box, const char* textKey) {
    auto* word = child<Text>(box, "txt_word");
    if (word)
        word->setString(text(textKey));
    return word;
}

// Every page is made now and lives as long as the hall; the moments page opens first.
void MainView::initTabButtons() {
    // All layers must exist before the bar and the pages are added, since both look their layer up
    // in m_tabLayers.
    for (int key = 0; key < kHallTabCount; ++key) {
        auto* page = make<Layer>();
        page->setContentSize(m_contentLayout->contentSize());
        page->setPosition(0, 0);
        page->setVisible(false);
        m_contentLayout->addChild(page, kPageZ);
        m_tabLayers[key] = page;
    }
    initMomentsBar();
    for (HallTab tab : {kMomentsTab, kGameTab, kContactsTab, kStandingsTab, kMeTab})
        addPage(tab);
    // Comes last because opening a tab uses its layer and its onShown callback, which are both in
    // place only now.
    showTabWithKey(kStartTab);
}

void MainView::addPage(HallTab tab) {
    Layer* layer = m_tabLayers[tab];
    HallPage page = makeHallPage(tab, *this, layer->contentSize());
    if (page.node) {
        page.node->setPosition(page.position);
        layer->addChild(page.node);
    }
    // Stored even when it is empty or no page was made; showLayerWithKey tests it before the call,
    // and a tab without a page opens as an empty layer.
    m_onPageShown[tab] = std::move(page.onShown);
}

// The moments page has a title bar of the hall's own; its notice list fills the page below it.
void MainView::initMomentsBar() {
    Layer* page = m_tabLayers[kMomentsTab];
    Node* bar = loadLayout(kMomentsBarLayout);
    if (!bar)
        return;
    // The bar starts from the top edge of the page. The list made in HallPages is
    // kMomentsBarHeight shorter to leave it room: on a page 1000 high the list gets 872.
    bar->setPosition(0, page->contentSize().height);
    page->addChild(bar, kPageZ);
    TopBar(*bar).setTitle(text("TabMoments"));
}

void MainView::showTabWithKey(int key) {
    m_tabBar->choose(key);
}

int MainView::shownTab() const {
    return m_tabBar->chosen();
}

Layer* MainView::tabPage(int key) const {
    return key >= 0 && key < kHallTabCount ? m_tabLayers[key] : nullptr;
}

void MainView::showLayerWithKey(int key) {
    if (key < 0 || key >= kHallTabCount)
        return;
    for (Layer* page : m_tabLayers)
        page->setVisible(false);
    m_tabLayers[key]->setVisible(true);
    // Runs after the layer has become visible, and again each time the tab is chosen. The
    // standings page refreshes its data this way.
    if (m_onPageShown[key])
        m_onPageShown[key]();
}

void MainView::updateMomentsBadge(int unread) {
    if (!m_newCountImage || !m_newCountText)
        return;
    const bool shown = unread > 0;
    m_newCountImage->setVisible(shown);
    m_newCountText->setVisible(shown);
    // 99 shows as "99" and 100 as "99+". For 0 the text is still set, but it is hidden.
    m_newCountText->setString(unread > kBadgeLimit ? "99+" : std::to_string(unread));
}

// Measures each touch on the screen before any widget hears it, without taking it from them.
void MainView::trackDrags() {
    auto* tracker = make<TouchListener>();
    tracker->swallows = false;
    tracker->onBegan = [this](const Touch& touch) {
        m_touchBeganPos = touch.location;
        // Cleared at the start because only onEnded sets it: a cancelled touch then leaves 0 and
        // not the distance of the touch before. A touch from y 300 to y 520 gives 220, and a
        // downward one is negative.
        m_touchMoveY = 0;
        return true;
    };
    tracker->onEnded = [this](const Touch& touch) {
        m_touchEndedPos = touch.location;
        m_touchMoveY = m_touchEndedPos.y - m_touchBeganPos.y;
    };
    // The tracker has to hear the end of a touch before the game page does, since that page reads
    // touchMoveY in its own end handler.
    addTouchListener(tracker, kDragTrackerPriority);
}

// Called from the constructor, so a handler may run before init has made the widgets; one that
// uses a widget must check it for null, as onNewMsgRedSignUpdate does.
void MainView::observeTheSignIn() {
    observe(note::kNetworkError, [] { logInfo("[info] MainView::onNetworkError."); });
    observe(note::kReconnectSuccess, [this] { onNetworkReconnectSuccess(); });
    observe(note::kRelogonBack, [this](const Payload& payload) { onNetworkReConnectBack(payload); });
    observe(note::kSystemLoginOut, [this](const Payload& payload) { onSystemLogonOout(payload); });
    observe(note::kClubNewMsgUpdate, [this] { onNewMsgRedSignUpdate(); });
    observe(note::kFriendNewMsgUpdate, [this] { onNewMsgRedSignUpdate(); });
    observe(note::kSystemMessageTip, [this](const Payload& payload) { onMessageTip(payload); });
}

void MainView::onNetworkReconnectSuccess() {
    SendHallMsg::sendReLoginReq(UserData::getInstance()->getUserID());
    logInfo("[info] MainView::onNetworkReconnectSuccess");
    // The indicator goes as soon as the request is sent; the answer arrives later, in
    // onNetworkReConnectBack.
    Loading::Hide();
}

// A refused re-login gives the sign-in up. The connection is closed first, so that the login view starts afresh.
void MainView::onNetworkReConnectBack(const Payload& payload) {
    const auto* answer = payload.object<ViewData>();
    if (!answer)
        return;
    const int code = answer->getInt("Code");
    // Only code 0 ends the signed-in period here; every other code leaves the hall as it is.
    if (code != 0) {
        logInfo("[info] MainView::onNetworkReConnectBack connect success code = {}", code);
        return;
    }
    logError("[error] MainView::onNetworkReConnectBack connect error code = {}", code);
    MainMessageController::getInstance()->stop();
    backToLogin();
}

// Signed in elsewhere: the connection closes at once, so that no reconnect follows, and the login view comes
// whichever way the message is closed.
void MainView::onSystemLogonOout(const Payload& payload) {
    const auto* order = payload.object<ViewData>();
    if (!order || order->getInt("ErrorCode") != 1)
        return;
    MainMessageController::getInstance()->stop();
    // The callback captures nothing, so it does not depend on the hall still being there when the
    // message is closed.
    MessageBox::Show(text("SystemLoginOutMessage"), [](MessageBox::MessageBoxResult) { backToLogin(); });
}

void MainView::onNewMsgRedSignUpdate() {
    // One mark serves friends and clubs. Both counts are read afresh, so it does not matter which
    // of the two notifications came: 3 from friends and 4 from clubs show as 7.
    if (m_contactRedSign)
        m_contactRedSign->setMsgCount(addChips(ContactsDataManager::getInstance()->getFriendNewMsgCount(),
                                               ClubDataManager::getInstance()->getClubNewMsgCount()));
}

void MainView::onMessageTip(const Payload& payload) {
    if (const auto* tip = payload.object<ViewData>())
        MessageTip::Show(tip->getString("MessageTip"));
}

}  // namespace zavolo
