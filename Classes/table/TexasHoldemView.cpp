/*
 * Draws one poker table and plays on it the records that come from the server. A record enters
 * through updateGameData, which wraps it in a GameState with its handler and puts it on the frame
 * list or the ordered queue; pauses are applied at once. Handlers of the ordered queue that
 * animate pause their state first and release it in the last step of their action sequence, so the
 * next record of the hand finds the table at rest. The handlers share the own chair, the chair to
 * act, the in-hand and paused flags, and the board pictures, whose tags hold the card bytes. The
 * table has to be built before anything is played: the manager is paused at creation and released
 * in onEnter. A scene record redraws the whole table from the server's state, on entry as well as
 * after a reconnect.
 */
#include "table/TexasHoldemView.h"

#include <algorithm>
#include <cmath>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/Sounds.h"
#include "core/util/ChipSum.h"
#include "core/util/Format.h"
#include "core/view/Loading.h"
#include "core/view/MessageBox.h"
#include "core/view/ViewData.h"
#include "core/view/ViewManager.h"
#include "engine/action/Action.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "hall/data/message/ChatMsgGameExpression.h"
#include "hall/data/message/ChatMsgSound.h"
#include "protocol/TexasHoldemConfig.h"
#include "protocol/game/CGameLogic.h"
#include "protocol/records/GameBuyScoreApply.h"
#include "protocol/records/GameBuyScoreError.h"
#include "protocol/records/GameBuyScoreSuccess.h"
#include "protocol/records/GameBuyScoreWait.h"
#include "protocol/records/GameClosingData.h"
#include "protocol/records/GameEnd.h"
#include "protocol/records/GameLeave.h"
#include "protocol/records/GameLookOn.h"
#include "protocol/records/GameScene.h"
#include "protocol/records/GameSendPoker.h"
#include "protocol/records/GameSetAutoBuyScore.h"
#include "protocol/records/GameSetUp.h"
#include "protocol/records/GameSidePort.h"
#include "protocol/records/GameSitDown.h"
#include "protocol/records/GameStart.h"
#include "protocol/records/InsureClearing.h"
#include "protocol/records/InsureMode.h"
#include "protocol/records/InsurePlayer.h"
#include "protocol/records/InsurePlayerState.h"
#include "protocol/records/StatePause.h"
#include "protocol/records/StateStart.h"
#include "protocol/table/GameFactory.h"
#include "protocol/table/GameStateManager.h"
#include "protocol/table/TexasHoldemManager.h"
#include "protocol/table/TexasHoldemSender.h"
#include "table/TableChair.h"
#include "table/UICenterPort.h"
#include "table/UIGameNotice.h"
#include "table/UIGameTooltip.h"
#include "table/UIMenu.h"
#include "table/UIMyOperate.h"
#include "table/panels/UIBuyScore.h"
#include "table/panels/UIBuyScoreApply.h"
#include "table/panels/UIClosing.h"
#include "table/panels/UICurrentPlayer.h"
#include "table/panels/UIExpression.h"
#include "table/panels/UIGameInfo.h"
#include "table/panels/UIHandPatterns.h"
#include "table/panels/UIHostSetting.h"
#include "table/panels/UISoundRecord.h"
#include "table/panels/UIUserInfo.h"

namespace zavolo {
namespace {

using OptType = GameOperate::GameOptType;
namespace act = actions;

constexpr const char* kLayout = "res/texasholdem.csb";
constexpr const char* kCardBack = "res/ui/common/poker/100@2x.png";
constexpr const char* kHighlight = "res/ui/common/poker/101@2x.png";
// Transition time given to ViewManager both when the player leaves and when a failed reconnect
// sends them back.
constexpr float kBackSeconds = 0.35F;
constexpr int kRootZ = -1;
constexpr int kBoardZ = 12;
constexpr int kRunnerZ = 10;
// The back that flies to board place p gets this value minus p, so place 4 still has 14 and stays
// above the board's 12.
constexpr int kFlyingCardZ = 18;
// In a flop, card j drops to this value plus j shortly before it lands: 10, 11, 12. In the air the
// first card was on top (18, 17, 16); on the pile the third must be, because it is the one that
// turns over.
constexpr int kLandedCardZ = 10;
// Used for the move of the seats and for the wait before they are laid out anew; the two must stay
// equal, or the seats change while still moving.
constexpr float kTurnSeconds = 0.5F;
constexpr int kReconnectSeconds = 30;
constexpr int kBoardTagLimit = 99;
constexpr int kPauseNotice = UIGameNotice::GamePause;
constexpr Color kShowdownGrey = Color::rgb(128, 128, 128);

// The hand start: the button, the blinds and the deal.
constexpr float kButtonToSmallBlind = 0.3F;
constexpr float kSmallToBigBlind = 0.2F;
constexpr float kBlindsToDeal = 0.5F;
// Time between two dealt cards. dealHoleCards spaces the cards with it and onGameStart computes
// the length of the deal from it, so both follow a change here.
constexpr float kDealStep = 0.1F;
constexpr float kDealTail = 0.3F;

// The board: a flop lands in a pile and spreads, later cards come alone.
constexpr float kCardFlight = 0.3F;
// Time between the starts of the three flop cards. The third starts at 0.2 and flies 0.3, so it
// lands at 0.5, just when kFlopTurnWait ends.
constexpr float kFlopStep = 0.1F;
constexpr float kFlopLanding = 0.2F;
// Time from a card's start to its turning over. It must not be shorter than the flight: for a flop
// that is 0.2 + 0.3 = 0.5, for a single card 0.3, which then lies face down for another 0.2.
constexpr float kFlopTurnWait = 0.5F;
constexpr float kEdgeOn = 0.1F;
constexpr float kFaceIn = 0.2F;
// Counted from the moment the face begins to turn in, so it contains the 0.2 of kFaceIn and leaves
// 0.3 of rest.
constexpr float kFlipRest = 0.5F;
// The second card moves one place in this time and the third moves two places in twice the time,
// so evenly spaced places are passed at one speed.
constexpr float kSpreadNear = 0.2F;
constexpr float kSpreadFar = 0.4F;
// The sum of the flop's steps: 0.5 until the turn, 0.1 to edge-on, 0.5 rest and 0.4 spread make
// 1.5. Change one of those and this must change too, or later cards start too early or too late.
constexpr float kFlopSeconds = 1.5F;
constexpr float kAfterFlopPause = 0.8F;
// Distance between the starts of two single cards. One card needs 0.5 + 0.1 + 0.5 = 1.1, so it is
// done 0.4 before the next one starts.
constexpr float kSingleCardStep = 1.5F;
// Time that the hands get to turn face up before the board goes on, when a record asks for both.
constexpr float kFlipLead = 1.2F;
constexpr float kBoardTail = 0.2F;

// Actions, side pots and the end of a hand.
constexpr float kAfterFlight = 0.2F;
// Added to the hold after an action that ends a betting round, so that the bets can fly to the
// middle before the next record is played.
constexpr float kRoundEndWait = 1.0F;
constexpr float kSidePortWait = 1.0F;
// How long an offer restored by a scene waits for the side pots that follow the scene before it opens without them.
constexpr float kRestoredOfferWait = 3.0F;
// The end of a hand waits this long for each seat with a bet: three bets give 3.0 seconds before
// the pots are paid.
constexpr float kBetFlightEach = 1.0F;
constexpr float kBeforeAward = 0.5F;
constexpr float kAfterAward = 0.5F;
constexpr float kAfterVictory = 4.3F;
constexpr float kWinBadgeDelay = 1.0F;
// Also decides how long the win badge is seen: it appears after 1.0 and the clearing hides it at
// 4.2.
constexpr float kCleanDelay = 4.2F;
constexpr float kShareFade = 3.0F;

// By TexasHoldemView::TablePanel, for the log.
constexpr const char* kPanelNames[] = {"player",    "hand-ranking", "expression",      "live record",
                                       "review",    "buy-in",       "buy-in approval", "results",
                                       "insurance", "voice",        "voice playback",  "host settings"};

// Guards the arrays indexed by chair. Chair numbers come from records, and the own chair is -1
// after the player has given up the seat, so both pass through here first.
bool isChair(int chair) {
    return chair >= 0 && chair < TexasHoldemView::kChairCount;
}

// A card byte: colour 0 to 3 in the high nibble, value 1 to 13 in the low one.
bool isCard(int card) {
    // Both halves are checked. 0x3D passes with value 13; 0x3E fails because its value is 14; 0x41
    // fails because 65 is not below 0x40; 0 and negative numbers fail the first test.
    const int value = card & 0x0F;
    return card > 0 && card < 0x40 && value >= 1 && value <= 13;
}

// Turns every byte that is no card into 0, so that later code can test a card with a simple
// "greater than 0" and an empty board place can carry tag 0.
int cardOrNone(int card) {
    return isCard(card) ? card : 0;
}

// A board place with no known card shows its back.
std::string cardPicture(int card) {
    return isCard(card) ? TableChair::cardPicture(card) : kCardBack;
}

int ownUserID() {
    return UserData::getInstance()->getUserID();
}

template <class Record>
Record* recordOf(GameState* state) {
    // Gives null for a missing state, and the handlers test the result before they touch it, so a
    // handler called with the wrong record does nothing.
    return state ? recordAs<Record>(dynamic_cast<GameDataBase*>(state->getData())) : nullptr;
}

// The children of a board picture are the highlight frames that updatePatternsPoker hangs on it,
// so removing all children takes away exactly those.
void clearMarks(ImageView* image) {
    image->removeAllChildren();
}

// The voice panel, which also plays the table's voice messages, when the table has one.
UISoundRecord* voicePanel(UIBase* panel) {
    // A static cast is enough because initInfoPanels is the one place that fills this slot, and it
    // puts a UISoundRecord there or leaves it null.
    return static_cast<UISoundRecord*>(panel);
}

// Fetches a panel by its slot and checks its type at run time. The result is null when the layout
// had no such panel, so callers test it before use.
template <class Panel, class Panels, class Which>
Panel* panelIn(const Panels& panels, Which which) {
    return dynamic_cast<Panel*>(panels[static_cast<int>(which)]);
}

}  // namespace

// Gives null when the config is missing; nothing is loaded or drawn until the view enters the
// stage.
TexasHoldemView* TexasHoldemView::create(GameConfig* config) {
    auto* view = make<TexasHoldemView>();
    if (!view || !view->initWithGameConfig(config))
        return nullptr;
    return view;
}

// These three are observed from the start, before the table exists, so their handlers must cope
// with missing seats. The chat observers follow at the end of initTableUI, when there are seats to
// draw on.
TexasHoldemView::TexasHoldemView() {
    observe(notification::kGameSharePoker, [this](const Payload& payload) { onShareHandPoker(payload); });
    observe(notification::kAutoReconnect, [this] { onUpdateAutoReconnect(); });
    observe(notification::kRelogonBack, [this] { onNetworkReConnectBack(); });
}

// The managers and the factory are singletons that outlive the view, so their state for this table
// is reset here. Once the config is cleared, updateGameData drops whatever still arrives and
// gameCode() gives 0.
TexasHoldemView::~TexasHoldemView() {
    TexasHoldemManager::getInstance()->resetData();
    m_config = nullptr;
    m_inHand = false;
    m_paused = false;
    GameStateManager::getInstance()->resetManager();
    stopObservingAll();
    GameFactory::getInstance()->exitGame();
}

bool TexasHoldemView::initWithGameConfig(GameConfig* config) {
    if (!config)
        return false;
    // The table keeps its own config, rebuilt from the caller's string form, so later changes such
    // as the buy-in control flag do not touch the caller's object.
    m_config = new TexasHoldemConfig(config->getStringData());
    GameStateManager* states = GameStateManager::getInstance();
    // The manager is shared with tables opened earlier, so it is reset before the first record of
    // this one is queued.
    states->resetManager();
    // Nothing is played before the table is built.
    states->pauseState();
    return true;
}

void TexasHoldemView::onEnter() {
    ViewBase::onEnter();
    // The table is built once, however often the view comes back on stage.
    if (!m_built)
        initTableUI(loadLayout(kLayout));
    // If the layout could not be loaded, the table is not built and the manager stays paused; the
    // next entry tries again. Records queued meanwhile wait in the manager.
    if (m_built)
        GameStateManager::getInstance()->unPauseState();
}

// Building the table

template <class Panel>
Panel* TexasHoldemView::addPanel(Node& root, const char* layoutName, int z) {
    // Turns a named part of the loaded layout into a panel. The depth is set on the layout itself,
    // while the panel object becomes a child of the view. A missing layout gives null, and the
    // member or slot then stays null, which is why each use of a panel tests it.
    auto* layout = child<Layout>(root, layoutName);
    if (!layout)
        return nullptr;
    layout->setZ(z);
    Panel* panel = Panel::create(layout);
    if (panel)
        addChild(panel);
    return panel;
}

// Builds everything in an order the steps depend on: panels first, then the buttons, then the chip
// panels, which are handed one of those buttons, then seats and board. initGameConfig comes after
// these because it asks the server for the scene that will be drawn on them.
void TexasHoldemView::initTableUI(Node* root) {
    if (!root)
        return;
    // Set once there is a root. From here on the view is not built a second time, and pause
    // records are applied directly instead of being kept.
    m_built = true;
    m_root = root;
    root->setName("RootNode");
    addChild(root, kRootZ);

    m_menu = addPanel<UIMenu>(*root, "ly_menu", 22);
    if (m_menu) {
        m_menu->setClickStand([this] { doMySelfStandUp(); });
        m_menu->setClickHostSetting([this] { openHostSetting(); });
        m_menu->setClickHandPatterns([this] { openHandPatterns(); });
        m_menu->setClickBuyScore([this] { openBuyScore(); });
        m_menu->setClickExitGame([this] { exitGame(); });
    }
    m_centerPort = addPanel<UICenterPort>(*root, "ly_centerport", 13);
    m_myOperate = addPanel<UIMyOperate>(*root, "ly_my_opt", 21);
    if (m_myOperate) {
        // The action bar's layout covers part of the table; without swallowing, touches beside its
        // buttons still reach what lies under it.
        m_myOperate->getRootLayout()->setSwallowTouches(false);
        // The choice is just sent. The chips, the pot and the turn on the table change when the
        // server's GameOperate record comes back and onGameOperate plays it.
        m_myOperate->setCallback([this](OptType type, int amount) {
            TexasHoldemSender::sendAddScore(amount, static_cast<int>(type), gameCode(), ownUserID());
        });
        m_myOperate->setAutoStandUpCallback([this] { doMySelfStandUp(); });
    }
    m_gameNotice = addPanel<UIGameNotice>(*root, "ly_gamenotice", 10);
    m_gameTooltip = addPanel<UIGameTooltip>(*root, "ly_gametooltip", 10);
    initInfoPanels(*root);
    m_shareHand = child<Layout>(*root, "ly_shareHand");
    if (m_shareHand) {
        // The strip stays visible but fully transparent. sendShareHandPoker makes it appear by
        // setting the opacity and fading it out again, without touching the visibility.
        m_shareHand->setVisible(true);
        m_shareHand->setOpacity(0);
    }

    initButtons(*root);
    initChipPanels(*root);
    m_messageText = child<Text>(*root, "txt_message");
    if (m_messageText)
        m_messageText->setString(text("WaitNext"));
    // The voice panel needs the button and the message text, so it gets them only after
    // initButtons has run and the text has been found.
    if (UISoundRecord* voice = voicePanel(m_panels[static_cast<int>(TablePanel::SoundRecord)]))
        voice->setSoundRecordData(gameCode(), m_voiceButton, m_messageText);
    initSeats(*root);
    initBoard(*root);

    m_tableNameText = child<Text>(*root, "txt_landlord");
    m_blindText = child<Text>(*root, "txt_blind");
    m_inviteCodeText = child<Text>(*root, "txt_invitecode");
    if (m_tableNameText)
        m_tableNameText->setString(m_config->getGameName());
    initGameConfig();

    // Registered after the seats exist, because both handlers draw on a seat.
    observe(notification::kUpdateGameChatExpression,
            [this](const Payload& payload) { onUpdateChatMsgExpression(payload); });
    observe(notification::kUpdateGameChatSound, [this](const Payload& payload) { onUpdateChatMsgSound(payload); });

    // Moved out of the member, so the kept pause is applied once. It comes last because it touches
    // the notice, the action bar and the menu, which must be there.
    if (m_pendingPause) {
        const RefPtr<StatePause> pause = std::move(m_pendingPause);
        onStatePause(pause.get());
    }
}

// The player card, the hand rankings, the expressions, the live record, the review and the voice messages.
void TexasHoldemView::initInfoPanels(Node& root) {
    // Returns a reference to the slot, so that assigning to the call fills m_panels.
    const auto slot = [this](TablePanel which) -> UIBase*& { return m_panels[static_cast<int>(which)]; };
    auto* userInfo = addPanel<UIUserInfo>(root, "ly_user_info", 24);
    if (userInfo)
        userInfo->setPlayLastSound([this](int chair) { playLastSound(chair); });
    slot(TablePanel::UserInfo) = userInfo;
    slot(TablePanel::HandPatterns) = addPanel<UIHandPatterns>(root, "ly_hand_patterns", 23);
    slot(TablePanel::Expression) = addPanel<UIExpression>(root, "ly_expression", 24);
    auto* record = addPanel<UICurrentPlayer>(root, "ly_current_player", 23);
    if (record) {
        record->updateGameTime(m_config->getCreateTime(), m_config->getGameTime());
        record->setGameCode(gameCode());
    }
    slot(TablePanel::CurrentPlayer) = record;
    slot(TablePanel::GameReview) = addPanel<UIGameInfo>(root, "ly_game_info", 23);
    // Unlike the other panels, this one is made straight from its area and keeps the area's own
    // depth. Where the layout has no such area the slot stays null and playSoundRecord takes its
    // other way.
    if (auto* area = child<Layout>(root, "ly_voice")) {
        if (UISoundRecord* voice = UISoundRecord::create(area)) {
            addChild(voice);
            slot(TablePanel::SoundRecord) = voice;
        }
    }
}

// Finds the buttons and ties them to the view. A button that the layout lacks leaves its member
// null, and the rest of the table works without it.
void TexasHoldemView::initButtons(Node& root) {
    m_menuButton = child<Button>(root, "btn_menu");
    if (m_menuButton) {
        // The flags are gathered at the moment of the click, so the menu opens according to the
        // hand, the seat and the pause as they are then.
        m_menuButton->onClick([this] {
            if (m_menu)
                m_menu->show(new MenuShowFlags{.handInProgress = m_inHand,
                                               .seated = TableChair::getMySelfChairState() == TableChair::Seated,
                                               .paused = m_paused});
        });
    }
    m_rightMenuButton = child<Button>(root, "btn_rightmenu");
    if (m_rightMenuButton) {
        m_rightMenuButton->onClick([this] {
            // The request goes out and the panel opens at once, without waiting for the answer.
            TexasHoldemSender::sendRequestGameReview(gameCode(), ownUserID());
            openGameReview();
        });
    }
    m_buyScoreApplyButton = child<Button>(root, "btn_buy_chip_apply");
    if (m_buyScoreApplyButton) {
        m_buyScoreApplyButton->onClick([this] { openBuyScoreApply(); });
        // Starts hidden. This view does not show it again itself; the button is handed to the
        // approval panel in initChipPanels.
        m_buyScoreApplyButton->setVisible(false);
    }
    m_currentPlayerButton = child<Button>(root, "btn_table_player");
    if (m_currentPlayerButton)
        m_currentPlayerButton->onClick([this] { openCurrentPlayer(); });
    m_voiceButton = child<Button>(root, "btn_voice");
    if (m_voiceButton) {
        // Hold to talk: pressing starts the recording and letting go ends it. A cancelled touch
        // must end it too, otherwise a touch taken away by the system would leave the recording
        // running.
        m_voiceButton->onTouch([this](TouchPhase phase) {
            if (phase == TouchPhase::Began)
                startVoiceRecord();
            else if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
                stopVoiceRecord();
        });
    }
    m_expressionButton = child<Button>(root, "btn_expression");
    if (m_expressionButton) {
        m_expressionButton->onClick([this] { openExpression(); });
        // Expressions are sent from a seat, so the button appears in onPlayerSitDown and goes
        // again in onPlayerLookOn.
        m_expressionButton->setVisible(false);
    }
    m_startButton = child<Button>(root, "btn_start");
    if (m_startButton) {
        m_startButton->setTitleText(text("WordStart"));
        m_startButton->onClick([this] {
            // Hidden before the request is sent, so a second tap cannot send another one.
            // onStateStart shows it again if the server says that the table has not started.
            m_startButton->setVisible(false);
            TexasHoldemSender::sendStartGame(gameCode());
        });
        m_startButton->setVisible(false);
    }
}

// Runs after initButtons, because the approval panel is given the apply button. The create type
// decides the second name it gets: the creator's for a table made in the hall, the name the game
// came from otherwise.
void TexasHoldemView::initChipPanels(Node& root) {
    const auto place = [this](TablePanel which, UIBase* panel) { m_panels[static_cast<int>(which)] = panel; };
    place(TablePanel::BuyScore, addPanel<UIBuyScore>(root, "ly_auto_buy_chip", 24));
    auto* apply = addPanel<UIBuyScoreApply>(root, "ly_buy_chip_apply", 24);
    place(TablePanel::BuyScoreApply, apply);
    if (apply) {
        const GameConfig::CreateType origin = m_config->getCreateType();
        apply->setBuyScoreApplyData(
            gameCode(), m_config->getGameName(),
            origin == GameConfig::CreateInHall ? m_config->getCreaterName() : m_config->getGameFromName(), origin,
            m_buyScoreApplyButton);
    }
    auto* closing = addPanel<UIClosing>(root, "ly_closing", 24);
    place(TablePanel::Closing, closing);
    if (closing)
        closing->setGameCode(gameCode());
    auto* insure = addPanel<UIInsure>(root, "ly_insure", 21);
    place(TablePanel::Insure, insure);
    // Opposite to the action bar: while an insurance offer is open, touches on its layout must not
    // go through to the table.
    if (insure)
        insure->getRootLayout()->setSwallowTouches(true);
    auto* host = addPanel<UIHostSetting>(root, "ly_host_setting", 24);
    place(TablePanel::HostSetting, host);
    if (host)
        host->setGameCode(gameCode());
}

// A seat has two numbers. The chair number is the server's and stays fixed; the site is the place
// on the screen, with 0 at the foot. They start equal, and updateMySelfSiteDown turns the sites
// when the player sits down.
void TexasHoldemView::initSeats(Node& root) {
    for (int i = 0; i < kChairCount; ++i) {
        Layout* site = child<Layout>(root, formatText("lay_site_%d", i));
        m_sites[i] = site;
        if (!site)
            continue;
        // The layout itself is hidden; it is kept in m_sites for its position, which is where a
        // seat moves to.
        site->setVisible(false);
        TableChair* chair = TableChair::create(site);
        m_chairs[i] = chair;
        if (!chair)
            continue;
        chair->setChairNumber(i);
        chair->setSiteIndex(i);
        // Sends the chair number, not the site, because the server knows nothing of how the seats
        // are turned on this screen.
        chair->setClickSitCallback(
            [this](int number) { TexasHoldemSender::sendSitDownReq(gameID(), gameCode(), ownUserID(), number); });
        chair->setClickHeadCallback([this](int number) { openUserInfo(number); });
        chair->setClickSharePokerCallback([this](int number, int cardIndex, int card) {
            // Taps on the cards of another seat are ignored; a player can show no hole cards but
            // their own.
            if (number == m_ownChair)
                sendShareHandPoker(cardIndex, card);
        });
        root.addChild(chair);
    }
    // TableChair answers some questions, such as who has the button and whether the player is
    // seated, through static calls common to all seats. That shared state is reset so that this
    // table does not begin with an earlier one's.
    TableChair::resetGlobalData();
}

// Prepares the five board places. The pictures in the layout are numbered from 1, the arrays from
// 0.
void TexasHoldemView::initBoard(Node& root) {
    for (int n = 0; n < kBoardCount; ++n) {
        ImageView* card = child<ImageView>(root, formatText("img_table_poker_%d", n + 1));
        m_board[n] = card;
        if (!card)
            continue;
        card->setZ(kBoardZ);
        card->setVisible(false);
        // The tag holds the card byte that lies on this place, and 0 means none. Highlighting,
        // tinting and the insurance offer all read the board from these tags.
        card->setTag(0);
        // The flop moves the pictures away from their places, so the original positions are kept
        // here; cleanGameEnd and onGameScene put the pictures back on them.
        m_boardHomes[n] = card->position();
    }
    m_winBadge = child<ImageView>(root, "img_win");
    if (m_winBadge)
        m_winBadge->setVisible(false);
    // A hidden picture that is never seen: it exists to run the action sequence of onGameOperate
    // on a node of its own, apart from the sequences that run on the view.
    m_actionRunner = make<ImageView>();
    m_actionRunner->setPosition(contentSize().width / 2, contentSize().height / 2);
    m_actionRunner->setVisible(false);
    root.addChild(m_actionRunner, kRunnerZ);
}

// Shows what the config says about the table and then asks the server for the rest. Whoever
// created the table gets the start button and the waiting buy-ins; the others get a notice and a
// menu without the host settings.
void TexasHoldemView::initGameConfig() {
    const bool creater = isCreater();
    if (m_inviteCodeText)
        m_inviteCodeText->setVisible(m_config->getCreateType() == GameConfig::CreateInHall);
    if (!creater) {
        if (m_startButton) {
            m_startButton->setTouchEnabled(false);
            m_startButton->setVisible(false);
        }
        // This notice stays until onStateStart hears that the table has started.
        if (m_gameNotice)
            m_gameNotice->addNotice(UIGameNotice::WaitStartGame, -1);
    }
    // The table is entered before anything else is asked about it.
    TexasHoldemSender::sendEnterTable(gameID(), gameCode(), ownUserID(), 1);
    if (m_inviteCodeText)
        m_inviteCodeText->setString(text("InvitationCode") + formatText(": %d", gameCode()));
    if (m_blindText)
        m_blindText->setString(text("Blinds") +
                               formatText(" %d/%d", m_config->getSmallBlind(), m_config->getBigBlind()));
    if (m_tableNameText)
        m_tableNameText->setString(m_config->getGameName());
    if (creater)
        TexasHoldemSender::sendRequestBuyScoreList(gameCode());
    else if (m_menu)
        m_menu->setHideHostSetting();
    if (m_gameNotice) {
        m_gameNotice->setGameCode(gameCode());
        m_gameNotice->setIsCreater(creater);
    }
    // The scene is asked for before the side pots, because onGameScene empties the piles; pots
    // that were drawn earlier would be lost again.
    TexasHoldemSender::sendGameScene(gameCode(), ownUserID());
    TexasHoldemSender::sendGetSidePort(gameCode(), ownUserID());
}

// The menu and the panels of the table

void TexasHoldemView::openHostSetting() {
    auto* data = make<ViewData>();
    // The flag comes from this table's config, which onSetAutoBuyScore keeps up to date, so the
    // panel opens with the current setting.
    data->setValue("IsControlBuyScore", m_config->getIsControlBuyScore());
    showPanel(TablePanel::HostSetting, data);
}

void TexasHoldemView::openHandPatterns() {
    showPanel(TablePanel::HandPatterns, nullptr);
}

void TexasHoldemView::openGameReview() {
    showPanel(TablePanel::GameReview, nullptr);
}

void TexasHoldemView::openBuyScoreApply() {
    showPanel(TablePanel::BuyScoreApply, nullptr);
}

void TexasHoldemView::openCurrentPlayer() {
    showPanel(TablePanel::CurrentPlayer, nullptr);
}

void TexasHoldemView::openBuyScore() {
    showPanel(TablePanel::BuyScore, buyScoreData());
}

// Collected anew for each opening, because the player's score may have changed since the last one.
// Both the menu and onPlayerSetUp open the buy-in with it.
ViewData* TexasHoldemView::buyScoreData() const {
    auto* data = make<ViewData>();
    data->setValue("MyScore", UserData::getInstance()->getScore());
    data->setValue("EnterScore", m_config->getEnterScore());
    data->setValue("MinBuyRate", m_config->getMinEnterRate());
    data->setValue("MaxBuyRate", m_config->getMaxEnterRate());
    data->setValue("FeeScore", m_config->getFeeScore());
    data->setValue("GameCode", gameCode());
    data->setValue("PlayerID", ownUserID());
    return data;
}

void TexasHoldemView::openExpression() {
    auto* data = make<ViewData>();
    data->setValue("GameCode", gameCode());
    // The chair goes along with the user ID, because onUpdateChatMsgExpression draws an expression
    // only when the sender really holds the chair named in the message.
    data->setValue("SenderChair", m_ownChair);
    data->setValue("SenderID", ownUserID());
    showPanel(TablePanel::Expression, data);
}

void TexasHoldemView::openUserInfo(int chair) {
    TableChair* seat = getChair(chair);
    if (!seat)
        return;
    // This is a local object and its address is passed on, so the panel has to take what it needs
    // before show() returns.
    UIUserInfo::UserInfoData player{.userID = seat->getPlayerID(),
                                    .nickname = seat->getPlayerName(),
                                    .gender = seat->getPlayerGender(),
                                    .chair = seat->getChairNumber()};
    showPanel(TablePanel::UserInfo, &player);
}

void TexasHoldemView::startVoiceRecord() {
    showPanel(TablePanel::SoundRecord, nullptr);
}

void TexasHoldemView::stopVoiceRecord() {
    // Goes straight to the slot: on a table without voice messages the press has already logged
    // the missing panel, and letting go has nothing to do.
    if (UIBase* panel = m_panels[static_cast<int>(TablePanel::SoundRecord)])
        panel->hidden();
}

// One way to open any panel. The data is an untyped pointer, so the compiler cannot check it: the
// caller must pass just what that panel's show() expects.
void TexasHoldemView::showPanel(TablePanel which, void* data) {
    // Stops the build when a panel is added without a name. It compares the counts, not the order,
    // so a new name must stand at the same place as its enumerator.
    static_assert(std::size(kPanelNames) == static_cast<std::size_t>(TablePanel::Count));
    if (UIBase* panel = m_panels[static_cast<int>(which)])
        panel->show(data);
    else
        logInfo("TexasHoldemView: the table has no {} panel", kPanelNames[static_cast<int>(which)]);
}

// Leaves without waiting for an answer: the player is taken off the seats, the exit is sent and
// the view goes back. This also works for an onlooker, who has no chair number to go by.
void TexasHoldemView::exitGame() {
    for (TableChair* chair : m_chairs) {
        if (chair)
            chair->stand(ownUserID());
    }
    if (m_config)
        TexasHoldemSender::sendExitTable(gameID(), gameCode(), ownUserID());
    ViewManager::getInstance()->Back(ViewManager::Default, kBackSeconds);
}

// Records

void TexasHoldemView::updateGameData(GameDataBase* record) {
    // Records of another table are dropped here, and so is everything that comes after the
    // destructor has cleared the config.
    if (!record || !m_config || record->getGameCode() != gameCode())
        return;
    using Handler = void (TexasHoldemView::*)(GameState*);
    // One line of the dispatch table. The ordered queue plays the hand's records one after
    // another, each waiting for a paused one before it. The frame list serves seats, buy-ins and
    // notices, which need not wait for the drawing of a hand.
    struct Route {
        int type;
        GameStateManager::StateType queue;
        Handler handler;
        // A player who goes stays on the seat while the hand queued before the leave is still shown: the showdown
        // of one who lost everything ends with the cards and the result on their seat, and then the seat is free.
        bool afterEarlierQueue = false;
    };
    // A new kind of record needs a line here besides its handler, because a type not found in this
    // table is dropped without a word.
    static constexpr Route kRoutes[] = {
        {GameBuyScoreApply::kType, GameStateManager::FrameList, &TexasHoldemView::onBuyScoreApply},
        {GameBuyScoreWait::kType, GameStateManager::FrameList, &TexasHoldemView::onBuyScoreWait},
        {GameBuyScoreSuccess::kType, GameStateManager::FrameList, &TexasHoldemView::onBuyScoreSuccess},
        {GameBuyScoreError::kType, GameStateManager::FrameList, &TexasHoldemView::onBuyScoreError},
        {GameSetAutoBuyScore::kType, GameStateManager::FrameList, &TexasHoldemView::onSetAutoBuyScore},
        {GameSetUp::kType, GameStateManager::FrameList, &TexasHoldemView::onPlayerSetUp},
        {GameSitDown::kType, GameStateManager::FrameList, &TexasHoldemView::onPlayerSitDown},
        {GameLookOn::kType, GameStateManager::FrameList, &TexasHoldemView::onPlayerLookOn},
        {GameLeave::kType, GameStateManager::FrameList, &TexasHoldemView::onPlayerLeave, true},
        {StateStart::kType, GameStateManager::FrameList, &TexasHoldemView::onStateStart},
        {GameStart::kType, GameStateManager::OrderedQueue, &TexasHoldemView::onGameStart},
        {GameSendPoker::kType, GameStateManager::OrderedQueue, &TexasHoldemView::onGameSendPoker},
        {GameOperate::kType, GameStateManager::OrderedQueue, &TexasHoldemView::onGameOperate},
        {GameSidePort::kType, GameStateManager::OrderedQueue, &TexasHoldemView::onGameSidePortList},
        {GameEnd::kType, GameStateManager::OrderedQueue, &TexasHoldemView::onGameEnd},
        {GameScene::kType, GameStateManager::OrderedQueue, &TexasHoldemView::onGameScene},
        {GameClosingData::kType, GameStateManager::OrderedQueue, &TexasHoldemView::onGameClosingData},
        {InsureMode::kType, GameStateManager::OrderedQueue, &TexasHoldemView::onInsureMode},
        {InsurePlayer::kType, GameStateManager::OrderedQueue, &TexasHoldemView::onInsurePlayer},
        {InsurePlayerState::kType, GameStateManager::OrderedQueue, &TexasHoldemView::onInsurePlayerState},
        {InsureClearing::kType, GameStateManager::OrderedQueue, &TexasHoldemView::onInsureClearing},
    };
    // A pause goes round both queues, so it stops the clocks at once even while earlier records of
    // the hand are still being played.
    if (auto* pause = recordAs<StatePause>(record)) {
        // Before the table is built there are no panels to pause; the last pause waits for them.
        if (m_built)
            onStatePause(pause);
        else
            m_pendingPause = pause;
        return;
    }
    const auto route = std::ranges::find(kRoutes, record->getType(), &Route::type);
    if (route == std::end(kRoutes))
        return;
    GameStateManager* states = GameStateManager::getInstance();
    // The state is filled completely before it is added. It holds the record, so the caller need
    // not keep the record until its turn comes.
    RefPtr<GameState> state = states->createGameState();
    state->setData(record);
    state->setEnter(this, route->handler);
    state->setAfterEarlierQueue(route->afterEarlierQueue);
    states->addState(state.get(), route->queue);
    // Remembers that a leave is queued but not yet shown. If somebody takes the chair before its
    // turn comes, standLeavingPlayer uses this note to free the seat early.
    if (auto* leave = recordAs<GameLeave>(record); leave && isChair(leave->getChairNum()))
        m_leaving[leave->getChairNum()] = leave->getPlayerID();
}

// Seats

std::array<int, TexasHoldemView::kChairCount> TexasHoldemView::getNewSiteIntArray(int site) {
    // Gives, for each old site, the new one after a turn that brings "site" to 0: that site
    // becomes 0, the next one 1 and the one before it kChairCount - 1. The remainder is taken
    // twice because i - site may be negative and % keeps the sign: 0 - 3 gives -3, and adding
    // kChairCount brings it into range.
    std::array<int, kChairCount> sites{};
    for (int i = 0; i < kChairCount; ++i)
        sites[i] = ((i - site) % kChairCount + kChairCount) % kChairCount;
    return sites;
}

// Turns the whole table so that the seat now at "site" comes to the foot, and the neighbours keep
// their order. At site 0 there is nothing to turn.
void TexasHoldemView::updateMySelfSiteDown(int site) {
    if (site == 0)
        return;
    const std::array<int, kChairCount> turned = getNewSiteIntArray(site);
    for (TableChair* chair : m_chairs) {
        if (!chair || !isChair(chair->getSiteIndex()))
            continue;
        const int next = turned[chair->getSiteIndex()];
        // The index changes at once and the picture follows within the turn time, so code that
        // asks for a site during the turn already gets the new one.
        chair->setSiteIndex(next);
        if (!m_sites[next])
            continue;
        const Vec2 target = m_sites[next]->position();
        const Vec2 middle = (chair->position() + target) / 2;
        // Both control points lie halfway between start and target, so the seat moves in a
        // straight line.
        chair->runAction(act::bezierTo(kTurnSeconds, middle, middle, target));
    }
    // Waits until the seats have arrived and then lays out the taken ones for their new site. The
    // site is read inside the call, after the turn, and empty seats are left as they are.
    runAction(act::sequence({act::delay(kTurnSeconds), act::call([this] {
                                 for (TableChair* chair : m_chairs) {
                                     if (chair && chair->getIsSitDown() && isChair(chair->getSiteIndex()))
                                         chair->updateChair(m_sites[chair->getSiteIndex()]);
                                 }
                             })}));
}

void TexasHoldemView::showMyOpt(int betLevel, int callAmount, int minRaise, int ownBet, int ownStack, int turnSeconds,
                                int elapsedSeconds) {
    if (!m_myOperate)
        return;
    // The pot is read from the middle of the table and the small blind from the last start or
    // scene record; the rest comes from the caller. A fresh turn has 0 elapsed seconds, a scene
    // passes the part that is already gone.
    m_myOperate->actionOperate({.smallBlind = m_smallBlind,
                                .pot = m_centerPort ? m_centerPort->getPondValue() : 0,
                                .betLevel = betLevel,
                                .callAmount = callAmount,
                                .minRaise = minRaise,
                                .ownBet = ownBet,
                                .ownStack = ownStack,
                                .turnSeconds = turnSeconds,
                                .elapsedSeconds = elapsedSeconds});
}

// Feeds the action bar while another player is to act. Bet and stack are read from the own seat,
// because a record describes the player whose turn it is.
void TexasHoldemView::updateMyWaitOpt(int betLevel) {
    TableChair* own = ownSeat();
    if (!own || !m_myOperate)
        return;
    m_myOperate->updateWaitOperate({.betLevel = betLevel, .ownBet = own->getBet(), .ownStack = own->getTotalScore()});
}

// Finds the own chair by its site, since sitting down turns the player's chair to site 0, and asks
// the server to stand up. The seat is freed later, when the look-on record arrives.
void TexasHoldemView::doMySelfStandUp() {
    for (TableChair* chair : m_chairs) {
        if (chair && chair->getSiteIndex() == 0) {
            TexasHoldemSender::sendStandUpReq(gameID(), gameCode(), ownUserID(), chair->getChairNumber());
            return;
        }
    }
}

// Shows what the player who just acted did and gives back how many seconds the seat needs for it,
// which onGameOperate waits before the next turn. Without a valid chair nothing is drawn and the
// wait is 0.
float TexasHoldemView::playerOptAction(GameOperate* record) {
    TableChair* chair = record ? getChair(record->getAction()) : nullptr;
    if (!chair)
        return 0;
    if (m_centerPort)
        m_centerPort->updatePond(record->getPotScore());
    return chair->setOpt(record->getActionOptType(), record->getActionAddScore(), record->getActionScore(), {0, 0});
}

void TexasHoldemView::onBuyScoreApply(GameState* state) {
    if (auto* record = recordOf<GameBuyScoreApply>(state))
        noticeBuyScoreApply(record);
}

void TexasHoldemView::noticeBuyScoreApply(GameBuyScoreApply* record) {
    if (auto* apply = panelIn<UIBuyScoreApply>(m_panels, TablePanel::BuyScoreApply))
        apply->noticeApply(record->getPlayerID(), record->getPlayerName(), record->getScore(), record->getLeftTime());
}

void TexasHoldemView::onBuyScoreWait(GameState* state) {
    // Stays up until onBuyScoreSuccess or onBuyScoreError takes it down, so both of them must
    // delete this notice.
    if (recordOf<GameBuyScoreWait>(state) && m_gameNotice)
        m_gameNotice->addNotice(UIGameNotice::WaitBuyScore, -1);
}

void TexasHoldemView::onBuyScoreSuccess(GameState* state) {
    auto* record = recordOf<GameBuyScoreSuccess>(state);
    if (!record)
        return;
    if (m_gameNotice)
        m_gameNotice->deleteNotice(UIGameNotice::WaitBuyScore);
    // The chips go to the chair named in the record, which may be another player's.
    if (TableChair* chair = getChair(record->getChairNumber()))
        chair->setBuyScore(record->getScore());
}

void TexasHoldemView::onBuyScoreError(GameState* state) {
    if (!recordOf<GameBuyScoreError>(state))
        return;
    if (m_gameNotice)
        m_gameNotice->deleteNotice(UIGameNotice::WaitBuyScore);
    showTooltip("GameTooltipMessage1");
}

void TexasHoldemView::onSetAutoBuyScore(GameState* state) {
    auto* record = recordOf<GameSetAutoBuyScore>(state);
    if (!record || !m_config)
        return;
    // Kept in the config because openHostSetting reads it from there. The creator made the change
    // and gets no tooltip about it.
    m_config->setIsControlBuyScore(record->getIsControlBuyScore());
    if (!isCreater())
        showTooltip(record->getIsControlBuyScore() ? "GameTooltipMessage2" : "GameTooltipMessage3");
}

// Handles three cases: another player, where the seat alone is updated; the own player on a seat
// they already hold, where the buy-in is put off; and the own player on a new seat, where the
// table turns and the buy-in opens at once.
void TexasHoldemView::onPlayerSetUp(GameState* state) {
    auto* record = recordOf<GameSetUp>(state);
    TableChair* chair = record ? getChair(record->getChairNum()) : nullptr;
    if (!chair)
        return;
    // Must come first: the chair may still show a player whose leave is waiting for the end of the
    // hand, and the new data would be written over them.
    standLeavingPlayer(record->getChairNum());
    TexasHoldemManager::getInstance()->updatePlayerScore(gameCode(), chair->getPlayerID(), chair->getTotalScore());
    if (record->getPlayerID() != ownUserID()) {
        chair->setUP(record, false);
        return;
    }
    if (chair->getIsSitDown()) {
        // Seated already: the buy-in waits until the running hand has been drawn.
        GameStateManager* states = GameStateManager::getInstance();
        // An empty state without a record, used just for its place in the queue: its turn comes
        // after the records already queued.
        RefPtr<GameState> buyIn = states->createGameState();
        buyIn->setEnter(guarded([this](GameState*) { openBuyScore(); }));
        states->addState(buyIn.get(), GameStateManager::OrderedQueue);
        chair->setUP(record, true);
        return;
    }
    chair->setUP(record, true);
    updateMySelfSiteDown(chair->getSiteIndex());
    openBuyScore();
}

// Puts a player on a seat. For another player it is enough to fill the seat; for the own player
// the table also turns so that their chair comes to the foot.
void TexasHoldemView::onPlayerSitDown(GameState* state) {
    auto* record = recordOf<GameSitDown>(state);
    TableChair* chair = record ? getChair(record->getChairNum()) : nullptr;
    if (!chair)
        return;
    standLeavingPlayer(record->getChairNum());
    // Read before the own seat is moved to the foot, because the turn needs to know where the
    // chair was.
    int site = chair->getSiteIndex();
    if (record->getPlayerID() != ownUserID()) {
        // The foot of the table is the player's own place; before the player sits, chair 0 takes the next one.
        if (site == 0)
            site = 1;
        // A second record for a taken seat is ignored, so it cannot replace the player who sits
        // there.
        if (chair->getIsSitDown() || !isChair(site))
            return;
        chair->sitDown(m_sites[site], record, false);
        chair->updateChair(m_sites[site]);
        return;
    }
    if (chair->getIsSitDown())
        return;
    if (m_expressionButton)
        m_expressionButton->setVisible(true);
    chair->sitDown(m_sites[0], record, true);
    // Set before the turn and the callback below, since ownSeat() and the in-hand tests depend on
    // it.
    m_ownChair = chair->getChairNumber();
    updateMySelfSiteDown(site);
    if (m_myOperate) {
        // Looks up the own seat each time it is called instead of keeping a pointer, and
        // onPlayerLookOn removes it when the player gives up the seat.
        m_myOperate->setShowHideSiteCallback([this](bool show) {
            if (TableChair* own = ownSeat())
                own->setSiteIco(show);
        });
    }
    setMessage(text("WaitGameStart"));
}

// A player gives up the seat but stays at the table. For the own player everything tied to having
// a seat is undone here: the action bar, its callback, the win badge, the own chair, the in-hand
// flag and the expression button.
void TexasHoldemView::onPlayerLookOn(GameState* state) {
    auto* record = recordOf<GameLookOn>(state);
    TableChair* chair = record ? getChair(record->getChairNum()) : nullptr;
    if (chair)
        standLeavingPlayer(record->getChairNum());
    // After the line above, the seat may be empty or belong to someone else; then the record has
    // nothing left to do.
    if (!chair || chair->getPlayerID() != record->getPlayerID())
        return;
    // The stack is handed to the manager while the seat still has it, so this has to come before
    // the seat is emptied below.
    TexasHoldemManager::getInstance()->updatePlayerScore(gameCode(), record->getPlayerID(), chair->getTotalScore());
    if (record->getChairNum() == m_ownChair) {
        if (m_myOperate) {
            m_myOperate->hidden();
            m_myOperate->setShowHideSiteCallback({});
        }
        if (m_winBadge)
            m_winBadge->setVisible(false);
        m_ownChair = -1;
        m_inHand = false;
        if (m_expressionButton)
            m_expressionButton->setVisible(false);
    }
    chair->stand(record->getPlayerID());
}

// Frees the seat when the queued leave is finally played. For example, player 7 leaves chair 2
// during a showdown and sits there again before it ends: standLeavingPlayer has then freed the
// seat and noted 7 in m_leftEarly. This late leave finds that note, clears it and returns, so the
// newly seated 7 is not thrown out.
void TexasHoldemView::onPlayerLeave(GameState* state) {
    auto* record = recordOf<GameLeave>(state);
    TableChair* chair = record ? getChair(record->getChairNum()) : nullptr;
    if (!chair)
        return;
    const int number = record->getChairNum();
    if (m_leaving[number] == record->getPlayerID()) {
        m_leaving[number].reset();
    } else if (m_leftEarly[number] == record->getPlayerID()) {
        m_leftEarly[number].reset();
        return;
    }
    // Checked once more by user ID, so a leave cannot empty a seat that someone else has taken.
    if (chair->getPlayerID() == record->getPlayerID())
        chair->stand(record->getPlayerID());
}

// Frees a seat early when a new record needs it while the leave of its player is still queued. The
// note in m_leaving is emptied in any case; m_leftEarly is set only when the player was really
// taken off here, so that the queued leave knows it has been dealt with.
void TexasHoldemView::standLeavingPlayer(int chair) {
    TableChair* seat = getChair(chair);
    if (!seat)
        return;
    if (const std::optional<int> leaving = std::exchange(m_leaving[chair], std::nullopt);
        leaving && seat->getPlayerID() == *leaving) {
        seat->stand(*leaving);
        m_leftEarly[chair] = leaving;
    }
}

// The creator gets the start button or loses it, the others get a notice or lose it. Both kinds of
// viewer have the message line changed as well.
void TexasHoldemView::onStateStart(GameState* state) {
    auto* record = recordOf<StateStart>(state);
    if (!record)
        return;
    const bool started = record->getIsStateStart();
    if (isCreater()) {
        if (m_startButton)
            m_startButton->setVisible(!started);
        setMessage(started ? "" : text("ClickToStartGame"));
        return;
    }
    if (m_gameNotice) {
        if (started)
            m_gameNotice->deleteNotice(UIGameNotice::WaitStartGame);
        else
            m_gameNotice->addNotice(UIGameNotice::WaitStartGame, -1);
    }
    setMessage(started ? "" : text("WaitGameStart"));
}

// Stops or resumes the clocks. It is called from updateGameData, from initTableUI with a kept
// pause, and from onGameScene with a record made there, so it checks the game code itself.
void TexasHoldemView::onStatePause(StatePause* record) {
    if (!record || record->getGameCode() != gameCode())
        return;
    // A refused pause changes nothing on the table; the player just gets a tooltip and m_paused
    // keeps its value.
    if (record->getErrorCode() == 1) {
        showTooltip("GameTooltipMessage4");
        return;
    }
    m_paused = record->getIsPause();
    TableChair* actor = getChair(m_currentActor);
    if (m_paused) {
        if (m_gameNotice)
            m_gameNotice->addNotice(UIGameNotice::GamePause, record->getTimeLimit());
        if (m_myOperate)
            m_myOperate->pauseOperate();
    } else {
        if (m_gameNotice)
            m_gameNotice->deleteNotice(UIGameNotice::GamePause);
        if (m_myOperate)
            m_myOperate->resumeOperate();
    }
    if (actor)
        actor->setPauseOpt(m_paused);
    // A player who is in the hand cannot stand up or leave while the table is paused. For somebody
    // outside the hand these entries are not touched.
    if (m_inHand && m_menu) {
        m_menu->setMenuButtonEnabled(UIMenu::Stand, !m_paused);
        m_menu->setMenuButtonEnabled(UIMenu::ExitGame, !m_paused);
    }
}

// The hand

void TexasHoldemView::onGameStart(GameState* state) {
    // Held by a counted pointer because the steps of the sequence below run after this function
    // has returned and still read the record.
    const RefPtr<GameStart> record = recordOf<GameStart>(state);
    if (!record)
        return;
    // Holds the queue while the start is drawn. Each path from here must reach the unPause at the
    // end of the sequence, or the following records have to wait for the hold to run out.
    state->pause(kHoldSeconds);
    // From now on sendShareHandPoker stores the player's choice instead of sending it, and -1
    // means that a card is not to be shown.
    m_handEnded = false;
    m_sharedCards = {-1, -1};
    // What was insured in the last hand counts no more.
    if (auto* insure = panelIn<UIInsure>(m_panels, TablePanel::Insure))
        insure->forgetInsureData();
    // The player is in the hand only with a seat and with state 1 for it. The seat is tested
    // first, because -1 must not index the array.
    m_inHand = isChair(m_ownChair) && record->m_chairState[m_ownChair] == 1;
    m_smallBlind = record->getSmallBlindScore();
    if (m_centerPort)
        m_centerPort->updatePond(record->getPotScore());
    setMessage("");
    // Clears what is left of the hand before, in case its own clearing has not run, before the new
    // hand writes to seats and board.
    cleanGameEnd();

    // Notes who is in the hand now, so that its result goes to these players even if a chair
    // changes hands before the end.
    noteHandPlayers(record->m_chairState);
    int dealt = 0;
    for (int i = 0; i < kChairCount; ++i) {
        if (m_chairs[i])
            m_chairs[i]->setGameStart(record->m_chairTotalScore[i], record->m_chairState[i]);
        // Counts chairs with the same test that dealHoleCards uses to skip them; the wait for the
        // deal below is computed from this number.
        dealt += record->m_chairState[i] != 0 ? 1 : 0;
    }
    const int button = record->getButtonPlayer();
    const int first = firstDealtAfter(button, record->m_chairState);

    const RefPtr<GameState> held(state);
    // The timetable of the start: button at 0, small blind at 0.3, big blind at 0.5, deal at 1.0.
    // With six players the deal takes 6 * 2 * 0.1 + 0.3 = 1.5, so the queue goes on at 2.5. The
    // big blind is doubled in 64 bits, so a huge small blind cannot overflow before chipsOf turns
    // it back into a chip amount.
    runAction(act::sequence({
        act::call([this, button] { moveDealerButton(button, kDeckPoint); }),
        act::delay(kButtonToSmallBlind),
        act::call([this, record] {
            if (TableChair* chair = getChair(record->getSmallBlindPlayer()))
                chair->setBlind(record->getSmallBlindScore(), true);
        }),
        act::delay(kSmallToBigBlind),
        act::call([this, record] {
            // The record carries no big blind; it is twice the small one.
            if (TableChair* chair = getChair(record->getBigBlindPlayer()))
                chair->setBlind(chipsOf(2LL * record->getSmallBlindScore()), false);
        }),
        act::delay(kBlindsToDeal),
        act::call([this, record, first] { dealHoleCards(*record, first); }),
        act::delay(static_cast<float>(dealt) * 2 * kDealStep + kDealTail),
        act::call([held] { held->unPause(); }),
    }));
}

// Finds who gets the first card: the first chair in the hand after the button, going round, with
// the button itself tried last. With two players that is the one without the button. If nobody is
// in the hand, it gives the chair next to the button, so the result is a valid chair in any case.
int TexasHoldemView::firstDealtAfter(int button, const int* chairStates) {
    for (int k = button + 1; k <= button + kChairCount; ++k) {
        const int chair = ((k % kChairCount) + kChairCount) % kChairCount;
        if (chairStates[chair] > 0)
            return chair;
    }
    return ((button + 1) % kChairCount + kChairCount) % kChairCount;
}

// Deals in two rounds, one card to each player and then the second. The running count sets the
// delay, so the cards leave 0.1 apart across both rounds: with three players the second round
// starts at 0.3.
void TexasHoldemView::dealHoleCards(const GameStart& record, int first) {
    int dealt = 0;
    for (int cardIndex = 0; cardIndex < 2; ++cardIndex) {
        for (int k = first; k < first + kChairCount; ++k) {
            const int chair = k % kChairCount;
            if (record.m_chairState[chair] == 0)
                continue;
            if (m_chairs[chair])
                m_chairs[chair]->setHandPoker(kDeckPoint, cardIndex,
                                              cardOrNone(record.m_chairHandPoker[chair][cardIndex]),
                                              static_cast<float>(dealt) * kDealStep);
            // Counted even if the chair has no picture, so that the deal keeps the length that
            // onGameStart waits for.
            ++dealt;
        }
    }
}

// Moves the button from its last holder to the new one. Its old position must be read before it is
// cancelled. When no valid chair had it, it is removed from all seats and the new one comes from
// the fallback point; with an invalid new chair it simply goes away.
void TexasHoldemView::moveDealerButton(int button, Vec2 fallback) {
    Vec2 from = fallback;
    if (TableChair* last = getChair(TableChair::getButton())) {
        from = last->getButtonPosition();
        last->cancelButton();
    } else {
        for (TableChair* chair : m_chairs) {
            if (chair)
                chair->cancelButton();
        }
    }
    if (TableChair* chair = getChair(button))
        chair->setButton(from);
}

// Deals board cards, after turning up the hands first if the record asks for it. The record
// carries the board as a whole; index and count say which part of it is new.
void TexasHoldemView::onGameSendPoker(GameState* state) {
    const RefPtr<GameSendPoker> record = recordOf<GameSendPoker>(state);
    if (!record)
        return;
    state->pause(kHoldSeconds);
    float lead = 0;
    if (record->getIsFlipHandPoker()) {
        for (int i = 0; i < kChairCount; ++i) {
            if (m_chairs[i])
                m_chairs[i]->showHandPoker(cardOrNone(record->m_chairHandPoker[i][0]),
                                           cardOrNone(record->m_chairHandPoker[i][1]));
        }
        lead = kFlipLead;
    }
    const RefPtr<GameState> held(state);
    // The second sequence is started from inside the first because its length is known only when
    // sendCenterPoker has run. The best hand is marked after the cards lie face up, and then the
    // queue goes on: for one card at 1.1 + 0.2 + 0.2 = 1.5 after the lead.
    runAction(act::sequence({
        act::delay(lead),
        act::call([this, record, held] {
            CenterPokerData deal{.first = record->getIndex(), .count = record->getCount(), .cards = {}};
            std::ranges::transform(record->m_centerPoker, deal.cards, cardOrNone);
            const float seconds = sendCenterPoker(deal);
            runAction(act::sequence({
                act::delay(seconds + kBoardTail),
                act::call([this, record] {
                    int board[kBoardCount];
                    std::ranges::transform(record->m_centerPoker, board, cardOrNone);
                    updatePatternsPoker(board);
                }),
                act::delay(kBoardTail),
                act::call([held] { held->unPause(); }),
            }));
        }),
    }));
}

// Flies card backs from the deck to the board and turns them over there; gives back how many
// seconds that takes, so the caller knows when to go on. Three cards or more start with the flop,
// which lands as a pile and spreads; the others come one by one. A range outside the board draws
// nothing and gives 0.
float TexasHoldemView::sendCenterPoker(CenterPokerData& data) {
    const int first = data.first;
    const int count = data.count;
    if (first < 0 || first >= kBoardCount || count < 0 || first + count > kBoardCount || !m_root)
        return 0;
    std::vector<RefPtr<ImageView>> flying;
    std::vector<Vec2> targets;
    for (int p = first; p < first + count; ++p) {
        ImageView* image = m_board[p];
        if (!image)
            return 0;
        const int card = cardOrNone(data.cards[p]);
        // The real picture gets its face while it is still hidden; flipInBoardCard brings it up
        // when the flying back has turned edge-on.
        image->setPicture(cardPicture(card));
        // The tag must be set with the picture, since highlighting and the insurance offer find
        // the card by it.
        image->setTag(card);
        clearMarks(image);
        auto* back = make<ImageView>(kCardBack);
        back->setContentSize(image->contentSize());
        back->setPosition(kDeckPoint);
        m_root->addChild(back, kFlyingCardZ - p);
        flying.emplace_back(back);
        targets.push_back(m_boardHomes[p]);
    }

    // The first card of this deal that is handled alone: 0 without a flop, 3 after one. The time
    // already used grows along with it.
    int single = 0;
    float seconds = 0;
    if (count >= 3) {
        // The whole board is hidden, because the flop begins a new board.
        for (ImageView* image : m_board) {
            if (image)
                image->setVisible(false);
        }
        // This branch works on places 0 to 2, which fits a deal that starts at place 0; the loop
        // above has then already made sure that these three pictures exist. All three are stacked
        // on the first place, ready to spread.
        for (int j = 0; j < 3; ++j)
            m_board[j]->setPosition(targets[0]);
        for (int j = 0; j < 3; ++j) {
            ImageView* card = flying[j].get();
            card->runAction(act::sequence({
                act::delay(static_cast<float>(j) * kFlopStep),
                act::call([] { Sounds::getInstance()->playEffect("th_deal"); }),
                act::spawn({act::moveTo(kCardFlight, targets[0]), act::rotateTo(kCardFlight, 180),
                            act::sequence(
                                {act::delay(kFlopLanding), act::call([card, j] { card->setZ(kLandedCardZ + j); })})}),
                act::call([j, under = std::vector{flying[0], flying[1]}] {
                    // The last card lands on the other two, which go.
                    if (j != 2)
                        return;
                    // The two lower backs can go as soon as the third covers them. They are held
                    // by counted pointers, because the list they come from ends with this
                    // function.
                    for (const RefPtr<ImageView>& covered : under)
                        covered->removeFromParent();
                }),
            }));
        }
        ImageView* top = flying[2].get();
        // Runs on the third back beside its flight and begins its work at 0.5, just as it lands.
        // It turns away, the third card's face turns in, and then the cards spread.
        top->runAction(act::sequence({
            act::delay(kFlopTurnWait),
            act::orbitCamera(kEdgeOn, 0, 90),
            act::hide(),
            act::call([this] { flipInBoardCard(2); }),
            act::delay(kFlipRest),
            act::call([this, targets] {
                // The first two cards have been lying hidden under the third and become visible
                // only now; the first stays where it is while the other two slide to their places.
                m_board[0]->setVisible(true);
                m_board[1]->setVisible(true);
                m_board[1]->runAction(act::moveTo(kSpreadNear, targets[1]));
                m_board[2]->runAction(act::moveTo(kSpreadFar, targets[2]));
            }),
            act::delay(kSpreadFar),
            act::removeSelf(),
        }));
        seconds = kFlopSeconds;
        single = 3;
        if (count > 3)
            seconds += kAfterFlopPause;
    }
    // The remaining cards, each 1.5 after the one before. When all five come at once, the flop and
    // the pause after it take 2.3, so the fourth card starts at 2.3 and the fifth at 3.8.
    for (int k = single; k < count; ++k) {
        const float wait = static_cast<float>(k - single) * kSingleCardStep + seconds;
        ImageView* card = flying[k].get();
        card->runAction(act::sequence({
            act::delay(wait),
            act::call([] { Sounds::getInstance()->playEffect("th_deal"); }),
            act::spawn({act::moveTo(kCardFlight, targets[k]), act::rotateTo(kCardFlight, 180)}),
        }));
        // The index k counts within this deal, the position on the board: for a river dealt alone,
        // k is 0 and the position 4.
        const int position = first + k;
        // A second action on the same card: it turns over while the first one rests.
        card->runAction(act::sequence({
            act::delay(seconds + kFlopTurnWait + static_cast<float>(k - single) * kSingleCardStep),
            act::orbitCamera(kEdgeOn, 0, 90),
            act::hide(),
            act::call([this, position] { flipInBoardCard(position); }),
            act::delay(kFlipRest),
            act::removeSelf(),
        }));
    }
    // The last single card starts (count - single - 1) steps later and needs 0.5 + 0.1 + 0.5
    // itself. One card gives 1.1, two give 2.6, and all five give 2.3 + 1.5 + 1.1 = 4.9.
    if (count > single)
        seconds += static_cast<float>(count - single - 1) * kSingleCardStep + kFlopTurnWait + kEdgeOn + kFlipRest;
    return seconds;
}

void TexasHoldemView::flipInBoardCard(int position) {
    ImageView* image = m_board[position];
    if (!image)
        return;
    // The first turn takes no time: it puts the still hidden picture edge-on, where the back has
    // just vanished. Then the picture is shown and turns from 90 degrees to flat, so that back and
    // face look like one card.
    image->runAction(act::sequence({act::orbitCamera(0, 0, 90), act::show(), act::orbitCamera(kFaceIn, 90, -90)}));
}

// Frames the board cards that belong to the player's best hand. An onlooker has no seat and gets
// no frames.
void TexasHoldemView::updatePatternsPoker(const int* board) {
    TableChair* own = ownSeat();
    if (!own)
        return;
    int cards[kBoardCount];
    std::copy_n(board, kBoardCount, cards);
    int best[kBoardCount] = {};
    // When the seat gives no hand for this board, the frames that are already there stay as they
    // are.
    if (!own->setMyHandPatternsAtSendPoker(cards, best))
        return;
    for (ImageView* image : m_board) {
        if (image)
            clearMarks(image);
    }
    for (const int card : best) {
        // Empty entries must be skipped, because board places without a card have tag 0 and would
        // match them.
        if (card <= 0)
            continue;
        for (ImageView* image : m_board) {
            // Cards of the best hand that are the player's own hole cards match no board tag and
            // get no frame here.
            if (!image || image->tag() != card)
                continue;
            auto* mark = make<ImageView>(kHighlight);
            mark->setContentSize(image->contentSize());
            mark->setPosition(image->contentSize().width / 2, image->contentSize().height / 2);
            image->addChild(mark);
        }
    }
}

// Plays one action: shows it on the seat, waits until its chips have landed and then passes the
// turn on. Only after that is the next record let through.
void TexasHoldemView::onGameOperate(GameState* state) {
    const RefPtr<GameOperate> record = recordOf<GameOperate>(state);
    if (!record)
        return;
    state->pause(kHoldSeconds);
    const float flight = playerOptAction(record.get());
    // Set at once and not after the flight, so that a pause arriving in between stops the right
    // seat's clock.
    m_currentActor = record->getNextAction();
    float wait = 0;
    // No valid next chair means that the betting round is over. nextTurn will then gather the
    // bets, and the queue gets one more second for them.
    if (!isChair(m_currentActor)) {
        wait = kRoundEndWait;
        if (record->getActionOptType() == OptType::Raise) {
            for (TableChair* chair : m_chairs) {
                if (chair)
                    chair->resetOptTypeWithOptRaise();
            }
        }
    }
    const RefPtr<GameState> held(state);
    m_actionRunner->runAction(act::sequence({
        act::delay(flight + kAfterFlight),
        act::call([this, record] { nextTurn(*record); }),
        act::delay(wait),
        act::call([held] { held->unPause(); }),
    }));
}

// Opens the turn of the next player. There are three cases: nobody is next and the bets go to the
// middle; the own player is next and gets the action bar; another player is next and gets a clock,
// while the own bar may offer a choice in advance.
void TexasHoldemView::nextTurn(const GameOperate& record) {
    const int actor = record.getNextAction();
    TableChair* chair = getChair(actor);
    if (!chair) {
        if (m_myOperate)
            m_myOperate->closeWaitOperate();
        collectBets();
        return;
    }
    // A pause can arrive while the last action is still being drawn. The turn is opened all the
    // same and then halted, so that resuming has something to resume.
    const bool paused = isPauseNoticeShown();
    if (chair->getIsMySite()) {
        showMyOpt(record.getBlanceScore(), record.getNextActionCallToBlance(), record.getNextActionMinRaise(),
                  record.getNextActionBetScore(), record.getNextActionScore(), getTurnSeconds(), 0);
        if (paused && m_myOperate)
            m_myOperate->pauseOperate();
        return;
    }
    chair->setWaitOpt(getTurnSeconds(), 0);
    if (paused)
        chair->setPauseOpt(true);
    TableChair* own = ownSeat();
    // A choice in advance makes sense only while the player holds cards and has not folded.
    if (m_inHand && own && own->getIsMyHandPoker() && !own->getIsFold())
        updateMyWaitOpt(record.getBlanceScore());
}

// Sends the bets of all seats to the middle and counts the seats that had one. onGameEnd turns the
// count into waiting time; at the end of a normal round nextTurn does not need it.
int TexasHoldemView::collectBets() {
    int flying = 0;
    for (TableChair* chair : m_chairs) {
        if (!chair)
            continue;
        const int bet = chair->setToBalance();
        if (m_centerPort)
            m_centerPort->addPlayerBetAction(chair->getBetPosition(true), bet);
        flying += bet > 0 ? 1 : 0;
    }
    return flying;
}

// Replaces the side pots with the server's list. They are stored before the restored offer is
// opened, because the offer is built from their players and values.
void TexasHoldemView::onGameSidePortList(GameState* state) {
    auto* record = recordOf<GameSidePort>(state);
    if (!record || record->getGameCode() != gameCode())
        return;
    if (m_centerPort) {
        std::vector<SidePortData> pots;
        for (const GameSidePort::SidePort& pot : record->m_sidePorts) {
            // Pots are numbered 0 to 8; another number names no pile.
            if (pot.m_index < 0 || pot.m_index >= UICenterPort::kPotCount)
                continue;
            SidePortData entry;
            std::ranges::copy(pot.m_chairFlag, entry.participants);
            std::ranges::copy(pot.m_chairScore, entry.contributions);
            entry.index = pot.m_index;
            entry.value = pot.m_score;
            pots.push_back(entry);
        }
        m_centerPort->updateSidePortData(std::move(pots));
    }
    // Queued behind this list, the restored offer is built once its pots have reached their piles.
    openRestoredOffer();
    // Holds the queue for a second, so that the pots have settled before the next record. This
    // also happens when there is no place to draw them.
    state->pause(kHoldSeconds);
    const RefPtr<GameState> held(state);
    runAction(act::sequence({act::delay(kSidePortWait), act::call([held] { held->unPause(); })}));
}

// Plays the end of a hand: the last bets go to the middle, the hands are shown, the pots are paid,
// the winner is announced and the table is cleared.
void TexasHoldemView::onGameEnd(GameState* state) {
    const RefPtr<GameEnd> record = recordOf<GameEnd>(state);
    if (!record)
        return;
    state->pause(kHoldSeconds);
    // Must be set before the two calls below: they send the cards that the player chose to show
    // during the hand, and with the flag unset they would only store them again. A card that was
    // not chosen is -1 and is not sent.
    m_handEnded = true;
    sendShareHandPoker(0, m_sharedCards[0]);
    sendShareHandPoker(1, m_sharedCards[1]);
    if (m_myOperate)
        m_myOperate->closeWaitOperate();
    setMessage(text("WaitNext"));
    // The bets are gathered before the seats are told of the end; the number of flying bets sets
    // the first wait below.
    const int flying = collectBets();
    for (TableChair* chair : m_chairs) {
        if (chair)
            chair->setGameEnd();
    }

    const int atShowdown =
        static_cast<int>(std::ranges::count_if(record->m_chairShowdown, [](int status) { return status > 0; }));
    // When everybody else folded, nothing is shown.
    const bool reveal = atShowdown != 1;
    for (int i = 0; i < kChairCount; ++i) {
        if (!m_chairs[i])
            continue;
        // Starts out empty, so when the cards are not to be shown the seat still learns of the
        // end, but with zeros in place of cards and hand.
        TableChair::GameEndPoker end{.showdown = record->m_chairShowdown[i], .cards = {}, .best = {}, .category = 0};
        if (reveal) {
            end.cards[0] = cardOrNone(record->m_chairHandPoker[i][0]);
            end.cards[1] = cardOrNone(record->m_chairHandPoker[i][1]);
            std::ranges::transform(record->m_chairMaxPoker[i], end.best, cardOrNone);
            end.category = record->m_chairPatterns[i];
        }
        m_chairs[i]->setGameEndPoker(end);
    }
    // The board is tinted for the player's own hand only, so it keeps its colours for onlookers
    // and for a player without a ranked hand.
    if (reveal && isChair(m_ownChair) && record->m_chairPatterns[m_ownChair] > 0)
        tintShowdownBoard(record->m_chairMaxPoker[m_ownChair]);

    const RefPtr<GameState> held(state);
    // With two bets in flight the pots are paid at 2 * 1.0 + 0.5 = 2.5 and the victory is shown at
    // 3.0. The table is cleared at 7.2 by showVictory, and at 7.3 the queue goes on.
    runAction(act::sequence({
        act::delay(static_cast<float>(flying) * kBetFlightEach + kBeforeAward),
        act::call([this, record] { awardPots(record); }),
        act::delay(kAfterAward),
        act::call([this, record] { showVictory(record); }),
        act::delay(kAfterVictory),
        act::call([held] { held->unPause(); }),
    }));
}

void TexasHoldemView::tintShowdownBoard(const int* best) {
    for (ImageView* image : m_board) {
        if (!image)
            continue;
        // Empty places have tag 0 and must not match a 0 in the best hand, hence the test before
        // the search. The tint is taken off again by cleanGameEnd or by the next scene.
        const bool inBest = image->tag() > 0 && std::find(best, best + kBoardCount, image->tag()) != best + kBoardCount;
        image->setTint(inBest ? colors::kWhite : kShowdownGrey);
    }
}

// Remembers for each chair the user who plays this hand, or nothing when the chair is not in it or
// not taken. It is called at the start of a hand and from a scene, so a viewer who comes in the
// middle of a hand has the list too.
void TexasHoldemView::noteHandPlayers(const int (&inHand)[kChairCount]) {
    for (int i = 0; i < kChairCount; ++i)
        m_handPlayers[i] = inHand[i] != 0 && m_chairs[i] && m_chairs[i]->getIsSitDown()
                               ? std::optional<int>(m_chairs[i]->getPlayerID())
                               : std::nullopt;
}

// Writes the result on the seats. A chair whose player has changed since the hand began is left
// out, so a newcomer does not receive the score of the one before. The insurance score is added
// both to the win shown and to the chips given back.
void TexasHoldemView::settleHand(const GameEnd& record) {
    // Tells showVictory that the stacks are already set, so that its later step does not set them
    // again.
    m_handSettled = true;
    for (int i = 0; i < kChairCount; ++i) {
        if (m_chairs[i] && m_handPlayers[i] == m_chairs[i]->getPlayerID())
            m_chairs[i]->setGameEndScore(addChips(record.m_chairWinScore[i], record.m_chairInsureScore[i]),
                                         addChips(record.m_chairBackScore[i], record.m_chairInsureScore[i]));
    }
}

// Sends the pots to their winners and sets the stacks when they arrive. Without a middle to fly
// from, the stacks are set at once.
void TexasHoldemView::awardPots(const RefPtr<GameEnd>& record) {
    m_handSettled = false;
    if (!m_centerPort) {
        settleHand(*record);
        return;
    }
    GamePlayerData result;
    // The finishing order decides who gets a pot; the positions tell where its chips must fly.
    for (int i = 0; i < kChairCount; ++i) {
        result.order[i] = record->m_chairHandOrder[i];
        if (m_chairs[i])
            result.positions[i] = m_chairs[i]->getScorePosition(true);
    }
    m_centerPort->allotSidePort(result, guarded([this, record](int, int) { settleHand(*record); }));
}

// Announces a win and clears the table after it. Without a badge there is nothing to run the
// actions on: the stacks are set at once and the next start or scene does the clearing.
void TexasHoldemView::showVictory(const RefPtr<GameEnd>& record) {
    if (!m_winBadge) {
        settleHand(*record);
        return;
    }
    // An onlooker and a player who won nothing get neither sound nor badge, but the clearing below
    // runs for them as well.
    if (isChair(m_ownChair) && record->m_chairWinScore[m_ownChair] > 0) {
        Sounds::getInstance()->playEffect("th_victory");
        m_winBadge->runAction(act::sequence({act::delay(kWinBadgeDelay), act::show()}));
    }
    m_winBadge->runAction(act::sequence({act::delay(kCleanDelay), act::call([this, record] {
                                             // With no pot to fly (no side-pot list came), the stacks are set now.
                                             if (!m_handSettled)
                                                 settleHand(*record);
                                             cleanGameEnd();
                                         })}));
}

// Brings board and seats back to an empty table. It is called at the end of a hand, before a new
// one starts and for a scene between hands, so it must work on a table that is clean already.
void TexasHoldemView::cleanGameEnd() {
    for (int p = 0; p < kBoardCount; ++p) {
        ImageView* image = m_board[p];
        if (!image)
            continue;
        // The running actions must stop first; a flip or spread still under way would move the
        // picture again after it has been put back.
        image->stopAllActions();
        image->setRotationY(0);
        image->setPosition(m_boardHomes[p]);
        image->setTint(colors::kWhite);
        image->setVisible(false);
        image->setTag(0);
        clearMarks(image);
    }
    for (TableChair* chair : m_chairs) {
        if (chair)
            chair->setCleanGameEnd();
    }
    if (m_winBadge)
        m_winBadge->setVisible(false);
}

// Redraws the table from the server's full state, on entry and after a reconnect. What was drawn
// before may be out of date or halfway through an animation, so each part is reset before it is
// filled.
void TexasHoldemView::onGameScene(GameState* state) {
    auto* record = recordOf<GameScene>(state);
    if (!record)
        return;
    // Between hands the scene has nobody in a hand: what is left of the hand before, whose end the player may not
    // have seen, goes first.
    if (std::ranges::none_of(record->m_chairState, [](int inHand) { return inHand == 1; }))
        cleanGameEnd();
    noteHandPlayers(record->m_chairState);
    // The player's own bar stays open only when the turn is the player's.
    if (m_myOperate && !(getChair(record->getActionPlayer()) && getChair(record->getActionPlayer())->getIsMySite()))
        m_myOperate->closeWaitOperate();
    // Set before the seats are gone through, since the loop below takes the turn clock off every
    // seat but this one.
    m_currentActor = record->getActionPlayer();
    // Without a seat the player is in no hand, and with state 1 they are. For other states the
    // flag keeps its value.
    if (!isChair(m_ownChair))
        m_inHand = false;
    else if (record->m_chairState[m_ownChair] == 1)
        m_inHand = true;
    // May be 0; getTurnSeconds then falls back to the default, so later code asks that method and
    // not the member.
    m_turnSeconds = record->getOptTime();
    // The piles of a hand that went on unseen are the server's to tell again, in the pots that follow the scene.
    if (m_centerPort)
        m_centerPort->cleanData();
    // A negative pot means that the scene does not tell it, and the shown value stays. The bets
    // and stacks below follow the same rule.
    if (record->getPotScore() >= 0 && m_centerPort)
        m_centerPort->updatePond(record->getPotScore());

    for (int p = 0; p < kBoardCount; ++p) {
        ImageView* image = m_board[p];
        if (!image)
            continue;
        // A card may have been caught in flight or mid-turn, so its actions, rotation and position
        // are undone before the known cards are laid out without animation.
        image->stopAllActions();
        image->setRotationY(0);
        image->setVisible(false);
        image->setTint(colors::kWhite);
        image->setPosition(m_boardHomes[p]);
        image->setTag(0);
        clearMarks(image);
        const int card = cardOrNone(record->m_centerPoker[p]);
        if (card > 0) {
            image->setPicture(cardPicture(card));
            image->setTag(card);
            image->setVisible(true);
        }
    }
    moveDealerButton(record->getButton(), kSceneButtonPoint);
    m_smallBlind = record->getSmallBlindScore();
    if (TableChair* chair = getChair(record->getSmallBlindPlayer()))
        chair->resetBlind(true);
    if (TableChair* chair = getChair(record->getBigBlindPlayer()))
        chair->resetBlind(false);

    // Every taken seat shows the stack that the server holds, whether or not the viewer plays in the hand: what
    // went on while the connection was lost is drawn nowhere else.
    for (int i = 0; i < kChairCount; ++i) {
        if (!m_chairs[i])
            continue;
        if (record->m_chairBetScore[i] >= 0)
            m_chairs[i]->resetBet(record->m_chairBetScore[i]);
        if (record->m_chairTotalScore[i] >= 0)
            m_chairs[i]->resetTotalScore(record->m_chairTotalScore[i]);
        // Only the seat whose turn it is keeps a turn clock.
        if (i != m_currentActor)
            m_chairs[i]->hideOptTime();
    }

    if (TableChair* actor = getChair(m_currentActor)) {
        // The clocks want the elapsed time but the scene tells the remaining one: with 20 seconds
        // a turn and 12 left, 8 have passed. The subtraction is done in 64 bits, so odd values
        // from the record cannot overflow it.
        const int elapsed = chipsOf(static_cast<std::int64_t>(getTurnSeconds()) - record->getRemainOptTime());
        if (!actor->getIsMySite()) {
            actor->setWaitOpt(getTurnSeconds(), elapsed);
            TableChair* own = ownSeat();
            // As in nextTurn, a choice in advance is offered only to a player who is still in the
            // hand.
            if (m_inHand && own && own->getChairGameState() == TableChair::InHand)
                updateMyWaitOpt(record->getBlanceScore());
        } else {
            showMyOpt(record->getBlanceScore(), record->getCallToBlance(), record->getMinRaise(),
                      record->m_chairBetScore[m_currentActor], record->m_chairTotalScore[m_currentActor],
                      getTurnSeconds(), elapsed);
        }
    }
    for (int i = 0; i < kChairCount; ++i) {
        if (!m_chairs[i])
            continue;
        // Bytes that are no card become 0, so a hidden hand is told from a shown one by its first
        // card.
        const int cards[2] = {cardOrNone(record->m_chairHandPoker[i][0]), cardOrNone(record->m_chairHandPoker[i][1])};
        m_chairs[i]->resetHandPoker(cards);
        // Another player in the hand whose cards are not turned up holds them face down, however far their deal
        // had come when the connection went.
        if (cards[0] <= 0)
            m_chairs[i]->setCardsDown(record->m_chairState[i] == 1);
    }
    // The clock or bar opened above is running, although the table is still paused. A pause record
    // made here sends it through onStatePause once more, with error code 0 so that it does not
    // count as refused.
    if (m_paused) {
        const RefPtr<StatePause> pause = new StatePause();
        pause->setGameCode(gameCode());
        pause->setIsPause(true);
        pause->setTimeLimit(0);
        pause->setErrorCode(0);
        onStatePause(pause.get());
    }
    restoreInsurance(*record);
}

// Shows the insurance state of each seat as the scene tells it. The player's own open offer is not
// drawn directly but rebuilt as a record, so it takes the same way as one sent by the server.
void TexasHoldemView::restoreInsurance(const GameScene& record) {
    // An offer that the player still sees but the server no longer waits on was settled unheard.
    if (isChair(m_ownChair) && record.m_chairInsureState[m_ownChair] != InsureStateData::Deciding)
        if (auto* insure = panelIn<UIInsure>(m_panels, TablePanel::Insure))
            insure->withdraw(record.m_chairInsureState[m_ownChair] == InsureStateData::NotBought);
    for (int i = 0; i < kChairCount; ++i) {
        TableChair* chair = m_chairs[i];
        if (!chair)
            continue;
        switch (record.m_chairInsureState[i]) {
            case InsureStateData::Deciding:
                if (i == m_ownChair) {
                    if (auto* insure = panelIn<UIInsure>(m_panels, TablePanel::Insure))
                        insure->setInsureWaitTime(record.getInsureWaitTime(), record.getInsureRemainWaitTime());
                    // The offer is made of the pots, which the server sends after the scene: it waits for them.
                    auto* offer = new InsurePlayer();
                    offer->setGameCode(gameCode());
                    offer->setChairID(i);
                    offer->m_sidePortIndex[0] = record.m_chairInsurePort[i][0];
                    offer->m_sidePortIndex[1] = record.m_chairInsurePort[i][1];
                    // A newer scene replaces an offer that is still waiting, so there is at most
                    // one.
                    m_restoredOffer = offer;
                    // Opens the offer late if no pots come. The held pointer keeps this offer
                    // alive, so the comparison surely means the same object: if the pots came
                    // first the member is empty, and if another scene came it holds a newer offer;
                    // in both cases nothing happens here.
                    runAction(act::sequence(
                        {act::delay(kRestoredOfferWait), act::call([this, held = RefPtr<InsurePlayer>(offer)] {
                             if (m_restoredOffer == held)
                                 openRestoredOffer();
                         })}));
                } else {
                    chair->showInsureState(InsureStateData::createWaitTimeData(record.getInsureRemainWaitTime()));
                }
                break;
            case InsureStateData::NotBought:
                chair->showInsureState(InsureStateData::createNotBuyData());
                break;
            case InsureStateData::Bought:
                chair->showInsureState(InsureStateData::createBuyScoreData(record.m_chairInsureScore[i]));
                break;
            case InsureStateData::PaidOut:
                chair->showInsureState(InsureStateData::createWinScoreData(record.m_chairInsureScore[i]));
                break;
            default:
                break;
        }
    }
}

// Called by the side pots and by the timer, whichever is first. Moving the offer out empties the
// member, so it is queued once; it then reaches onInsurePlayer through the ordered queue.
void TexasHoldemView::openRestoredOffer() {
    if (const RefPtr<InsurePlayer> offer = std::move(m_restoredOffer))
        updateGameData(offer.get());
}

void TexasHoldemView::onGameClosingData(GameState* state) {
    const RefPtr<GameClosingData> record = recordOf<GameClosingData>(state);
    if (!record)
        return;
    // The queue is held until the results panel has been opened with the record, which the
    // sequence keeps alive until then.
    state->pause(kHoldSeconds);
    const RefPtr<GameState> held(state);
    runAction(act::sequence(
        {act::call([this, record] { openClosing(record.get()); }), act::call([held] { held->unPause(); })}));
}

void TexasHoldemView::openClosing(GameClosingData* record) {
    if (auto* closing = panelIn<UIClosing>(m_panels, TablePanel::Closing))
        closing->gameClosing(record);
}

// Insurance

void TexasHoldemView::onInsureMode(GameState* state) {
    auto* record = recordOf<InsureMode>(state);
    if (!record)
        return;
    // The waiting time is given to the panel before the offer itself arrives, with 0 seconds of it
    // used up.
    if (auto* insure = panelIn<UIInsure>(m_panels, TablePanel::Insure))
        insure->setInsureWaitTime(record->getWaitTime(), 0);
    for (int i = 0; i < kChairCount; ++i) {
        if (record->m_chairFlag[i] != 0 && m_chairs[i])
            m_chairs[i]->showInsureState(InsureStateData::createWaitTimeData(record->getWaitTime()));
    }
}

// Opens the insurance offer. An offer for another chair is not shown, and neither is one that
// comes when the player no longer has a seat.
void TexasHoldemView::onInsurePlayer(GameState* state) {
    auto* record = recordOf<InsurePlayer>(state);
    if (!record || record->getChairID() != m_ownChair)
        return;
    TableChair* own = ownSeat();
    if (!own)
        return;
    // An empty state takes the waiting mark off the seat, since the panel now shows the time.
    own->showInsureState(InsureStateData{});
    // The panel takes the offer over.
    if (auto* insure = panelIn<UIInsure>(m_panels, TablePanel::Insure))
        insure->show(buildInsureOffer(*record).release());
}

// Works out what the player can insure: the cards known so far, and for each offered pot the outs,
// the odds and the amount that breaks even. The caller must have made sure that the player has a
// seat, because the hole cards are read from it.
std::unique_ptr<UIInsure::InsureData> TexasHoldemView::buildInsureOffer(const InsurePlayer& record) const {
    auto offer = std::make_unique<UIInsure::InsureData>();
    offer->gameCode = record.getGameCode();
    offer->userID = ownUserID();
    TableChair* own = ownSeat();
    const std::uint8_t hand[2] = {static_cast<std::uint8_t>(cardOrNone(own->getHandPoker(0))),
                                  static_cast<std::uint8_t>(cardOrNone(own->getHandPoker(1)))};
    std::uint8_t board[kBoardCount] = {};
    int boardCount = 0;
    // The board is read from the tags of the pictures, so the offer fits the cards lying on the
    // table. Empty places are left out and the cards move up.
    for (ImageView* image : m_board) {
        const int tag = image ? image->tag() : 0;
        if (tag > 0 && tag <= kBoardTagLimit && isCard(tag))
            board[boardCount++] = static_cast<std::uint8_t>(tag);
    }
    // Three cards mean that the flop is out and the stage is 0; otherwise it is 1.
    offer->stage = boardCount == 3 ? 0 : 1;
    std::copy_n(board, UIInsure::kBoardCount, offer->board.begin());

    // Cards of other players that are face up. They can no longer be drawn, so they count for
    // every pot, whether or not their holder plays for it. A seat whose first card is unknown is
    // skipped.
    std::vector<std::uint8_t> dead;
    for (int i = 0; i < kChairCount; ++i) {
        if (i == m_ownChair || !m_chairs[i] || m_chairs[i]->getHandPoker(0) <= 0)
            continue;
        dead.push_back(static_cast<std::uint8_t>(cardOrNone(m_chairs[i]->getHandPoker(0))));
        dead.push_back(static_cast<std::uint8_t>(cardOrNone(m_chairs[i]->getHandPoker(1))));
    }
    // The length is cut to what the logic accepts; the minimum makes sure that this never fills
    // the list up with zeros.
    dead.resize(std::min<std::size_t>(dead.size(), CGameLogic::kMaxDeadCards));

    const CGameLogic logic;
    const auto* insure = panelIn<UIInsure>(m_panels, TablePanel::Insure);
    for (int slot = 0; slot < UIInsure::kPotCount; ++slot) {
        const int pot = record.m_sidePortIndex[slot];
        // A slot without a valid pot number stays empty in the offer, so the panel may get one
        // pot, two or none.
        if (pot < 0 || pot >= UICenterPort::kPotCount || !m_centerPort)
            continue;
        int players[kChairCount] = {};
        int playerCount = 0;
        m_centerPort->getSidePortUser(pot, players, playerCount);
        // Unlike the dead cards, these are only the hands that compete for this very pot; they
        // decide which cards would beat the player.
        std::vector<std::uint8_t> opponents;
        for (int p = 0; p < std::min(playerCount, kChairCount); ++p) {
            const int chair = players[p];
            if (chair == m_ownChair || !isChair(chair) || !m_chairs[chair] || m_chairs[chair]->getHandPoker(0) <= 0)
                continue;
            opponents.push_back(static_cast<std::uint8_t>(cardOrNone(m_chairs[chair]->getHandPoker(0))));
            opponents.push_back(static_cast<std::uint8_t>(cardOrNone(m_chairs[chair]->getHandPoker(1))));
        }
        opponents.resize(std::min<std::size_t>(opponents.size(), CGameLogic::kMaxOtherHandCards));
        std::vector<std::uint8_t> outs;
        logic.GetOuts(hand, 2, board, boardCount, dead.data(), static_cast<int>(dead.size()), opponents.data(),
                      static_cast<int>(opponents.size()), outs);

        auto entry = std::make_unique<UIInsure::InsureSidePortData>();
        entry->potIndex = pot;
        entry->potValue = m_centerPort->getSidePortValue(pot);
        // Limited to the size of the panel's array before the copy below, and the odds are looked
        // up for the limited number.
        entry->outsCount = static_cast<int>(std::min<std::size_t>(outs.size(), UIInsure::kMaxOuts));
        std::copy_n(outs.begin(), entry->outsCount, entry->outs.begin());
        entry->odds = UIInsure::getOdds(entry->outsCount);
        entry->winScore = 0;
        entry->buyScore = 0;
        // What was already paid for insurance on this pot is part of the stake that has to be won
        // back.
        const int before = insure ? insure->getPreBuyScore(pot) : 0;
        // The chips put into the pot plus the earlier payment, added in 64 bits so the sum cannot
        // overflow. The break-even amount is this divided by the odds and rounded up: a stake of
        // 100 at odds of 8 gives 12.5 and so 13, which pays 104; 12 would pay 96 and fall short.
        const float stake =
            static_cast<float>(static_cast<std::int64_t>(m_centerPort->getSidePortRaise(m_ownChair, pot)) + before);
        // With no outs there is nothing to insure, and no break-even amount.
        entry->breakEven = entry->odds > 0 ? chipsOf(static_cast<std::int64_t>(std::ceil(stake / entry->odds))) : 0;
        offer->sidePorts[slot] = std::move(entry);
    }
    return offer;
}

void TexasHoldemView::onInsurePlayerState(GameState* state) {
    auto* record = recordOf<InsurePlayerState>(state);
    if (!record)
        return;
    // The purchase is shown on the buyer's seat for everybody at the table.
    if (TableChair* chair = getChair(record->getChairID()))
        chair->showInsureState(InsureStateData::createBuyScoreData(record->getBuyScore()));
}

void TexasHoldemView::onInsureClearing(GameState* state) {
    auto* record = recordOf<InsureClearing>(state);
    if (!record)
        return;
    // All marks go first and the payout is set afterwards; the other way round, the loop would
    // wipe it out again.
    for (TableChair* chair : m_chairs) {
        if (chair)
            chair->showInsureState(InsureStateData{});
    }
    if (TableChair* chair = getChair(record->getChairID()))
        chair->showInsureState(InsureStateData::createWinScoreData(record->getWinScore()));
}

// Sharing hole cards

std::string TexasHoldemView::pokerRankName(int card) {
    // A card that was not chosen is -1 and has no name. Otherwise the low half of the byte
    // decides: 0x2B gives 11 and so J, 0x1A gives 10, and values outside 1 to 13 give an empty
    // string.
    if (card < 0)
        return "";
    switch (const int rank = card & 0x0F) {
        case 1:
            return "A";
        case 11:
            return "J";
        case 12:
            return "Q";
        case 13:
            return "K";
        default:
            return rank >= 2 && rank <= 10 ? formatText("%d", rank) : "";
    }
}

// Does two things, depending on the time. During the hand it stores the choice for one card and
// tells the player on the strip which cards will be shown. After the end it sends the card at
// once; onGameEnd uses that to send the stored choices.
void TexasHoldemView::sendShareHandPoker(int cardIndex, int card) {
    if (m_handEnded) {
        if (card >= 0)
            TexasHoldemSender::sendShareHandPoker(gameCode(), ownUserID(), cardIndex, card);
        return;
    }
    // A negative card takes the choice back. The choice is stored before the strip is looked for,
    // so it counts even when the layout has no strip.
    if (cardIndex == 0 || cardIndex == 1)
        m_sharedCards[cardIndex] = card;
    const bool first = m_sharedCards[0] >= 0;
    const bool second = m_sharedCards[1] >= 0;
    std::string message;
    if (first && second)
        message = formatText(text("ShareHandPokerMessage2"), pokerRankName(m_sharedCards[0]),
                             pokerRankName(m_sharedCards[1]));
    else if (first || second)
        message = formatText(text("ShareHandPokerMessage1"), pokerRankName(m_sharedCards[first ? 0 : 1]));
    else
        message = text("ShareHandPokerMessage3");
    if (!m_shareHand)
        return;
    if (auto* strip = child<Text>(*m_shareHand, "txt_message"))
        strip->setString(message);
    // The fade of an earlier message is stopped first; it would otherwise go on and make the new
    // text vanish too soon.
    m_shareHand->stopAllActions();
    m_shareHand->setOpacity(255);
    m_shareHand->runAction(act::fadeTo(kShareFade, 0));
}

void TexasHoldemView::onShareHandPoker(const Payload& payload) {
    // The seats do not exist before the table is built; a card shown then is not drawn.
    const auto* data = payload.object<ViewData>();
    if (!data || !m_built)
        return;
    if (TableChair* chair = getChair(data->getInt("ChairNum"))) {
        const int index = data->getInt("PokerIndex");
        const int card = data->getInt("Poker");
        // The values come from a notification, so index and card are checked before they reach the
        // seat.
        if ((index == 0 || index == 1) && isCard(card))
            chair->shareHandPoker(index, card);
    }
}

// Chat

void TexasHoldemView::onUpdateChatMsgExpression(const Payload& payload) {
    // Draws an expression sent by a player at this table. A message of the wrong kind or for
    // another table is logged and dropped.
    auto* message = payload.object<ChatMsgGameExpression>();
    if (!message) {
        logInfo(
            "************************my log: TexasHoldemView::onUpdateChatMsgExpression error1 "
            "*************************");
        return;
    }
    if (!m_config || message->getGameCode() != gameCode()) {
        logInfo(
            "************************my log: TexasHoldemView::onUpdateChatMsgExpression error2 "
            "*************************");
        return;
    }
    // The chair is the sender's word; the expression shows only on the seat the sender holds.
    TableChair* chair = getChair(message->getSenderChair());
    if (!chair || chair->getPlayerID() != message->getSenderID())
        return;
    // The expression starts from the middle of the player's own expression button, in world
    // coordinates because the seat lies elsewhere in the tree.
    const Vec2 from = m_expressionButton ? m_expressionButton->toWorld({m_expressionButton->contentSize().width / 2,
                                                                        m_expressionButton->contentSize().height / 2})
                                         : Vec2{};
    chair->showExpression(message->getExpressionID(), from);
}

void TexasHoldemView::onUpdateChatMsgSound(const Payload& payload) {
    auto* message = payload.object<ChatMsgSound>();
    if (!message)
        return;
    // The chair is looked up by the sender's user ID. A sender without a seat can still be heard,
    // but then no seat is marked.
    const int chair = TexasHoldemManager::getInstance()->getPlayerChairNum(message->getSenderID());
    VoiceClip clip{.userID = message->getSenderID(),
                   .userName = message->getSenderName(),
                   .chair = chair,
                   .soundFile = message->getLocalSoundFileKey(),
                   // A peer's claim is held to the longest recording, for the seat's mark as for the queue.
                   .seconds = std::clamp(message->getSoundLength(), 0, VoiceQueue::kMaxSeconds),
                   .onStart = {}};
    if (isChair(chair)) {
        // Runs when the clip starts, which may be later than its arrival, so the seat is looked up
        // then. Length and file are copied, because the clip itself is moved away below.
        clip.onStart = guarded([this, chair, seconds = clip.seconds, file = clip.soundFile] {
            if (TableChair* seat = getChair(chair))
                seat->showSoundRecord(seconds, file);
        });
    }
    playSoundRecord(std::move(clip));
}

// Plays the last voice message of a seat again. With no start callback, the seat gets no mark from
// this view.
void TexasHoldemView::playLastSound(int chair) {
    TableChair* seat = getChair(chair);
    if (!seat)
        return;
    playSoundRecord({.userID = seat->getPlayerID(),
                     .userName = seat->getPlayerName(),
                     .chair = seat->getChairNumber(),
                     .soundFile = seat->getChairLastSound(),
                     .seconds = seat->getChairLastSoundTime(),
                     .onStart = {}});
}

// Takes a clip to the voice panel. Where the table has none, it goes through showPanel with the
// address of this local object, which is valid only during that call.
void TexasHoldemView::playSoundRecord(VoiceClip clip) {
    UISoundRecord* voice = voicePanel(m_panels[static_cast<int>(TablePanel::SoundRecord)]);
    if (!voice) {
        showPanel(TablePanel::SoundPlayback, &clip);
        return;
    }
    UISoundRecord::SoundRecordData entry{.userID = clip.userID,
                                         .userName = std::move(clip.userName),
                                         .chair = clip.chair,
                                         .soundFile = std::move(clip.soundFile),
                                         .length = clip.seconds,
                                         .onStart = {}};
    // Fits the clip's callback, which takes nothing, to the panel's form, which passes the entry.
    // It is wrapped only when there is one, so the panel can still see that an entry has no
    // callback.
    if (clip.onStart)
        entry.onStart = [started = std::move(clip.onStart)](const UISoundRecord::SoundRecordData&) { started(); };
    voice->playSoundRecord(std::move(entry));
}

// The connection

void TexasHoldemView::onUpdateAutoReconnect() {
    // Once the reconnect has been given up, the message box is on its way to send the player back,
    // and a new loading screen must not cover it.
    if (m_reconnectFailed)
        return;
    auto* loading = make<LoadingData>();
    loading->setTimeout(kReconnectSeconds);
    loading->setIsShowTimeout(false);
    loading->setTitle("AUTO RECONNECT");
    // Runs when the 30 seconds are over. The flag is set before the box opens, and the player goes
    // back when the box is answered.
    loading->setCallback(guarded([this] {
        m_reconnectFailed = true;
        MessageBox::Show(text("AutoReconnectErrorPrompt"), "", [](MessageBox::MessageBoxResult) {
            ViewManager::getInstance()->Back(ViewManager::Default, kBackSeconds);
        });
    }));
    Loading::Show(loading);
}

void TexasHoldemView::onNetworkReConnectBack() {
    // Records may have been missed while the connection was gone, so the whole state is asked for
    // again and onGameScene draws it.
    TexasHoldemSender::sendGameScene(gameCode(), ownUserID());
}

// What the table shows

TableChair* TexasHoldemView::getChair(int chair) const {
    // Null for an invalid number as well as for a seat that the layout lacks, so callers need a
    // single test and may pass the -1 of "nobody".
    return isChair(chair) ? m_chairs[chair] : nullptr;
}

int TexasHoldemView::getTurnSeconds() const {
    // Until a scene has told a positive time the default is used, so a clock does not start with 0
    // seconds.
    return m_turnSeconds > 0 ? m_turnSeconds : kDefaultTurnSeconds;
}

ImageView* TexasHoldemView::getBoardImage(int position) const {
    return position >= 0 && position < kBoardCount ? m_board[position] : nullptr;
}

int TexasHoldemView::gameCode() const {
    // Gives 0 without a config, which lets late callbacks ask for it without a test of their own.
    return m_config ? m_config->getGameCode() : 0;
}

int TexasHoldemView::gameID() const {
    return m_config ? m_config->getGameID() : 0;
}

bool TexasHoldemView::isCreater() const {
    return m_config && m_config->getCreaterID() == ownUserID();
}

bool TexasHoldemView::isPauseNoticeShown() const {
    // Goes by the notice that is on show at the moment, not by m_paused.
    return m_gameNotice && m_gameNotice->getCurrentType() == kPauseNotice;
}

void TexasHoldemView::showTooltip(const char* key) {
    // Takes the key of a text, not the text itself; the translation is looked up here.
    if (m_gameTooltip)
        m_gameTooltip->addTooltip(text(key));
}

void TexasHoldemView::setMessage(const std::string& message) {
    if (m_messageText)
        m_messageText->setString(message);
}

}  // namespace zavolo
