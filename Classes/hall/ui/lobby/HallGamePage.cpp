/*
 * Moves the game page between two positions and takes players to their tables. The tag of m_touch
 * holds the position, and the visibility of m_split decides whether the join button reads the
 * typed code or opens the join screen. The game list reports its count through a callback, which
 * switches between the "no games" picture and the number found. Joining by code just sends a
 * request; the configuration comes back as a notification, and its handler records the join,
 * registers the table and then picks the screen by the game's state.
 */
#include "hall/ui/lobby/HallGamePage.h"

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/util/Format.h"
#include "core/view/Loading.h"
#include "core/view/MessageBox.h"
#include "core/view/TopBar.h"
#include "core/view/ViewData.h"
#include "core/view/ViewManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/data/UserData.h"
#include "hall/data/message/ChatMsgTitle.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/data/message/NoticeGameChatData.h"
#include "hall/ui/MainView.h"
#include "hall/ui/lobby/games/UIGameList.h"
#include "hall/ui/lobby/join/InviteCode.h"
#include "protocol/GameConfig.h"
#include "protocol/table/PrepareGameManager.h"

namespace zavolo {
namespace {

namespace note = notification;

constexpr float kSeconds = 0.35F;
constexpr Color kNoGamesColor = Color::rgb(127, 127, 127);
constexpr Color kGamesColor = Color::rgb(254, 247, 165);
constexpr const char* kToTop = "am_totop";
constexpr const char* kToCentre = "am_tocenter";

void gotoView(const char* name, Ref* data) {
    ViewManager::getInstance()->GotoView(name, data, ViewManager::Default, kSeconds);
}

}  // namespace

// The RefPtr owns the page while it is being set up, so a failed initGameLayer releases it. On
// success autorelease takes over that reference and leak() gives it up without releasing it a
// second time.
HallGamePage* HallGamePage::create(MainView& hall, Size size) {
    RefPtr<HallGamePage> page = makeRef<HallGamePage>(hall);
    if (!page->initGameLayer(size))
        return nullptr;
    page->autorelease();
    return page.leak();
}

// The observers are in place before initGameLayer has found any widget, so their two handlers must
// not use the page's widgets.
HallGamePage::HallGamePage(MainView& hall) : m_hall(hall) {
    observe(note::kGetGameConfig, [this](const Payload& payload) { onGetGameSuccess(payload); });
    observe(note::kGetGameFailed, [this] { onGetGameFailed(); });
}

HallGamePage::~HallGamePage() = default;

bool HallGamePage::initGameLayer(Size size) {
    if (!Layer::init())
        return false;
    setName(kName);
    setContentSize(size);
    m_root = loadLayout(kLayout);
    if (!m_root)
        return false;
    m_root->setPosition(0, 0);
    addChild(m_root);

    if (Node* bar = child<Node>(m_root, "img_top_bg"))
        TopBar(*bar).setTitle(text("TitleQuickGame"));
    m_split = child<ImageView>(m_root, "img_split");

    m_inviteCode = child<TextField>(m_root, "txf_invitecode");
    if (m_inviteCode) {
        m_inviteCode->setTextColor(colors::kBlack);
        m_inviteCode->setPlaceholder(text("InvitationCode"));
    }
    if (auto* join = child<Button>(m_root, "btn_join")) {
        join->setTitleText(text("JoinGame"));
        join->onClick([this] { onJoin(); });
        m_joinInfo = child<Text>(join, "txt_join_info");
        if (m_joinInfo)
            m_joinInfo->setString(text("JoinGameDescription"));
    }
    if (auto* create = child<Button>(m_root, "btn_create")) {
        create->setTitleText(text("MeCreateGame"));
        create->onClick([this] { onCreate(); });
        m_createInfo = child<Text>(create, "txt_create_info");
        if (m_createInfo)
            m_createInfo->setString(text("MeCreateGameDescription"));
    }

    auto* game = child<Layout>(m_root, "ly_game");
    // The two info texts are found inside the join and create buttons, so this check also fails
    // when a button is missing. The title bar and the code field may be absent; joinByCode reads a
    // missing field as an empty code.
    if (!game || !m_split || !m_joinInfo || !m_createInfo)
        return false;
    game->setVisible(true);
    m_touch = child<Layout>(game, "ly_touch");
    m_gameInfo = child<Text>(game, "txt_gameinfo");
    auto* listArea = child<Layout>(game, "ly_gamelist");
    auto* templ = child<Layout>(m_root, "ly_gameTmp");
    m_noGamesPicture = child<ImageView>(game, "img_nogames");
    m_noGamesHint = child<Text>(game, "txt_nogames");
    if (!m_touch || !m_gameInfo || !listArea || !templ || !m_noGamesPicture || !m_noGamesHint)
        return false;
    m_touch->setSwallowTouches(true);
    m_touch->setTouchEnabled(true);
    m_touch->setZ(2);
    // The tag is where the page's position is kept: position() and onDragEnded both read it.
    m_touch->setTag(Centre);
    m_gameInfo->setString(text("NotToJoinAnyGame"));
    m_noGamesHint->setString(text("NoGamesHint"));
    // The page starts as empty and stays so until the list reports a count.
    showNoGames(true);
    templ->setVisible(false);

    const Size area = listArea->contentSize();
    m_gameList = UIGameList::create(area.width, area.height, templ);
    if (!m_gameList)
        return false;
    m_gameList->setPosition(0, 0);
    listArea->addChild(m_gameList, 1);
    m_gameList->setGameNumberUpdate([this](int count) { onGameCount(count); });

    m_touch->onTouch([this](TouchPhase phase) {
        // A cancelled touch ends the drag as well; otherwise a drag that the engine takes away
        // would leave the page where it was.
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
            onDragEnded();
    });
    return true;
}

HallGamePage::Position HallGamePage::position() const {
    return m_touch && m_touch->tag() == Top ? Top : Centre;
}

// In the centre the typed code is joined; at the top the field is hidden, so the join screen asks for one.
void HallGamePage::onJoin() {
    if (m_split->isVisible())
        joinByCode();
    else
        ViewManager::getInstance()->GotoView("JoinGameView", ViewManager::Default, kSeconds);
}

// Unlike the join screen, the hall sends any six bytes, also those that give no table code.
void HallGamePage::joinByCode() {
    // When InviteCode::read gives no code, nothing is sent and the page stays as it is.
    if (const std::optional<int> code = InviteCode::read(m_inviteCode ? m_inviteCode->string() : std::string()))
        InviteCode::sendGetGameConfig(*code);
}

void HallGamePage::onCreate() {
    auto* data = make<ViewData>();
    data->setInt("CreateType", GameConfig::CreateInHall);
    // A table created in the hall belongs to no club or group, hence -1 and an empty name.
    data->setInt("TargetID", -1);
    data->setString("TargetName", "");
    gotoView("CreateGameView", data);
}

// A drag of more than 50 points on the list's header moves the page; the hall measured it as the touch ended.
void HallGamePage::onDragEnded() {
    const float travel = m_hall.touchMoveY();
    // The travel must exceed the limit and fit the position: in the centre 51 moves the page up
    // and 50 does not, at the top it takes -51 to bring it back. Other drags change nothing.
    if (m_touch->tag() == Centre && travel > kDragTravel) {
        playTimeline(*m_root, kToTop);
        m_touch->setTag(Top);
        m_joinInfo->setVisible(false);
        m_createInfo->setVisible(false);
        m_split->setVisible(false);
        if (m_gameList->getGameNumber() > 0)
            m_gameInfo->setVisible(false);
    } else if (m_touch->tag() == Top && travel < -kDragTravel) {
        // The tag turns to Centre at once, but the texts and the split return in the timeline's
        // callback. Until that runs, m_split is still hidden and a tap on join opens the join
        // screen.
        playTimeline(*m_root, kToCentre, false, [this] {
            m_joinInfo->setVisible(true);
            m_createInfo->setVisible(true);
            m_split->setVisible(true);
        });
        m_touch->setTag(Centre);
        m_gameInfo->setVisible(true);
    }
}

void HallGamePage::showNoGames(bool none) {
    m_noGamesPicture->setVisible(none);
    m_noGamesHint->setVisible(none);
}

void HallGamePage::onGameCount(int count) {
    showNoGames(count < 1);
    if (count < 1) {
        m_gameInfo->setString(text("NotToJoinAnyGame"));
        m_gameInfo->setTextColor(kNoGamesColor);
    } else {
        m_gameInfo->setString(formatText(text("DiscoverGameAndNumber"), count));
        m_gameInfo->setTextColor(kGamesColor);
    }
    // A count can arrive while the page is at the top, where the line is hidden; the text and
    // colour set above are then ready for when the page returns to the centre.
    if (!m_split->isVisible())
        m_gameInfo->setVisible(false);
}

void HallGamePage::onGetGameSuccess(const Payload& payload) {
    // Comes before the payload is checked, so that the loading sign goes even when no
    // configuration can be read.
    Loading::Hide();
    auto* config = payload.object<GameConfig>();
    if (!config)
        return;
    UserData& me = *UserData::getInstance();
    auto* joined = make<ChatMsgTitle>();
    // The player's own join is stored as read, with the table's code as receiver.
    joined->setIsRead(true);
    joined->setSenderID(me.getUserID());
    joined->setSenderName(me.getUserName());
    joined->setReceiverID(config->getGameCode());
    joined->setContent(text("JoinGameSuccess"));

    // The notice is made for Texas Hold'em alone, so a waiting room of another game type opens no
    // screen below.
    NoticeGameChatData* notice = nullptr;
    if (config->getGameType() == GameConfig::TexasHoldem)
        notice = make<NoticeGameChatData>(joined, config);
    if (config->getCreateType() == GameConfig::CreateInHall)
        MsgDataManager::getInstance()->updateGameChatMsg(joined, config);
    // The table is registered before any screen opens and for every state, so with NoState the
    // join is registered although the player stays on the current screen.
    PrepareGameManager::getInstance()->enterGame(PrepareGameManager::FromGameList, config->getGameID(),
                                                 config->getGameCode(), me.getUserID(), {});
    switch (config->getGameState()) {
        case GameConfig::WaitingRoom:
            if (notice)
                gotoView("PrepareGameView", notice);
            break;
        case GameConfig::Started:
            gotoView("GameView", config);
            break;
        case GameConfig::NoState:
            break;
    }
}

void HallGamePage::onGetGameFailed() {
    Loading::Hide();
    MessageBox::Show(text("JoinGameMessage3"));
}

}  // namespace zavolo
