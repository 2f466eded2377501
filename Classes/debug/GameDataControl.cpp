/*
 * Each button handler builds one record of fixed amounts and cards and passes it to report(),
 * which stamps the table code on it and gives it to the sink. The handlers share the map of seated
 * players, keyed by chair, and the board, while the list widget holds one row per player, found
 * again by the player's ID as its tag. Starting a hand clears the board and books the blinds;
 * dealing moves the board on by one stage per press. The action and end records are made from
 * constants and the number of players, so they change neither the players nor the board.
 */
#include "debug/GameDataControl.h"

#include "core/util/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/data/UserData.h"
#include "protocol/GameConfig.h"
#include "protocol/records/GameEnd.h"
#include "protocol/records/GameLookOn.h"
#include "protocol/records/GameOperate.h"
#include "protocol/records/GameSendPoker.h"
#include "protocol/records/GameSitDown.h"
#include "protocol/records/GameStart.h"

namespace zavolo {
namespace {

using OptType = GameOperate::GameOptType;

// What a row copies from the template.
constexpr const char* kRowCaptions[] = {"txt_word_0", "txt_word_1", "txt_word_2", "txt_word_3", "txt_word_4"};
// The loops over rowValues() use the same index for this array, so a sixth number added there
// needs a sixth name here, or the lookup would run past the end.
constexpr const char* kRowValues[] = {"txt_chairno", "txt_tablecode", "txt_playerid", "txt_addscore", "txt_isfold"};
constexpr const char* kRowButtons[] = {"btn_check", "btn_call", "btn_raise", "btn_fold"};

// The fixed hand of the simulator: everybody holds the same two cards, the board is dealt as a flop and then the
// turn and the river together, and each action moves 10.
constexpr int kHoleCards[2] = {49, 18};
// Card codes must stay above 0, because onSendCard() takes a 0 on the board as a place not yet
// dealt.
constexpr int kFlop[3] = {5, 34, 61};
constexpr int kTurnAndRiver[2] = {13, 39};
constexpr int kBigBlind = 2 * GameDataControl::kSmallBlind;
constexpr int kActionAmount = 10;
// The action records carry this total and the pot below whoever acts; neither is worked out from
// the players' own scores.
constexpr int kActionTotalBet = 990;
constexpr int kActionPot = 30;
// The fixed result of a hand: chair 0 wins what every other chair loses.
constexpr int kLoss = 800;
// Equal to the starting stack less the loss: 1000 - 800 = 200.
constexpr int kRunnerUpBack = 200;
constexpr int kHandPatterns[3] = {10, 9, 6};
constexpr int kEndHoleCards[3][2] = {{57, 40}, {57, 56}, {55, 54}};
constexpr int kEndBestCards[3][5] = {{51, 40, 12, 17, 40}, {51, 35, 12, 17, 18}, {51, 35, 12, 17, 18}};

const Color kChanged = Color::rgb(230, 70, 60);
const Color kUnchanged = Color::rgb(90, 200, 110);

std::string number(int value) {
    return formatText("%d", value);
}

// The values of a row, in the order of kRowValues.
std::array<int, 5> rowValues(const GameDataControl::DataPlayer& player) {
    return {player.chairNum, player.gameCode, player.playerID, player.addScore, player.isFold ? 1 : 0};
}

}  // namespace

GameDataControl* GameDataControl::create(GameConfig* config, Sink sink) {
    auto* panel = make<GameDataControl>();
    if (!panel)
        return nullptr;
    // Configuration and sink can be set after the panel is built, since building it reports no
    // record.
    panel->setGameConfig(config);
    panel->setSink(std::move(sink));
    return panel;
}

GameDataControl::~GameDataControl() {
    // The touch callbacks hold a bare pointer to the panel, so they must be gone before it is.
    removeTouchListeners();
}

bool GameDataControl::init() {
    if (!Layout::init())
        return false;
    m_root = loadLayout(kLayout);
    if (!m_root)
        return false;
    addChild(m_root);
    setAnchor({0, 0});
    setContentSize(m_root->contentSize());

    auto* config = child<Layout>(m_root, "ly_gameconfig");
    auto* control = child<Layout>(m_root, "ly_gamecontrol");
    auto* list = child<Layout>(m_root, "ly_playerlist");
    if (!config || !control || !list)
        return false;
    m_gameTimeField = child<TextField>(config, "txf_gameTime");
    m_turnTimeField = child<TextField>(config, "txf_gameopttime");
    m_startButton = child<Button>(control, "btn_gamestart");
    m_addScoreButton = child<Button>(control, "btn_AddScore");
    m_sendCardButton = child<Button>(control, "btn_GameSendCard");
    m_endButton = child<Button>(control, "btn_GameEnd");
    m_addPlayerButton = child<Button>(list, "btn_addplayer");
    m_deletePlayerButton = child<Button>(list, "btn_deleteplayer");
    m_playerList = child<ListView>(list, "lv_playerlist");
    m_rowTemplate = child<Layout>(list, "ly_player");
    // The two time fields are left out of this check, so a layout without them still gives a
    // working panel. The rest are used below or in later calls without a further null test.
    if (!m_startButton || !m_addScoreButton || !m_sendCardButton || !m_endButton || !m_addPlayerButton ||
        !m_deletePlayerButton || !m_playerList || !m_rowTemplate)
        return false;
    // The template stays in the tree as the source of every row. Rows are new layouts that receive
    // clones of its children, so hiding the template itself does not hide them.
    m_rowTemplate->setVisible(false);

    initButton();
    initTouch();
    return true;
}

void GameDataControl::setGameConfig(GameConfig* config) {
    m_config = config;
}

void GameDataControl::initButton() {
    m_addPlayerButton->onClick([this] { onAddPlayer(); });
    m_deletePlayerButton->onClick([this] { onDeletePlayer(); });
    m_startButton->onClick([this] { onGameStart(); });
    m_addScoreButton->onClick([this] { onAddScore(); });
    m_sendCardButton->onClick([this] { onSendCard(); });
    m_endButton->onClick([this] { onGameEnd(); });
}

// Every touch drags the panel by the finger's movement; it is heard first and left to whatever lies beneath.
void GameDataControl::initTouch() {
    m_touchListener = makeRef<TouchListener>();
    m_touchListener->swallows = false;
    m_touchListener->onBegan = [this](const Touch& touch) {
        m_touchPoint = touch.location;
        return true;
    };
    m_touchListener->onMoved = [this](const Touch& touch) {
        setPosition(position() + (touch.location - m_touchPoint));
        // Moving the reference point along makes each step relative to the previous event. A
        // finger going from x 100 to 110 to 125 shifts the panel by 10 and then 15; with the old
        // point kept, the second step would add 25.
        m_touchPoint = touch.location;
    };
    addTouchListener(m_touchListener.get(), kTouchPriority);
}

int GameDataControl::gameCode() const {
    // Read afresh for every record, so a configuration set later counts from the next record on,
    // while a seated player keeps the code it was given on joining.
    return m_config ? m_config->getGameCode() : 0;
}

void GameDataControl::report(GameDataBase* record) {
    record->setGameCode(gameCode());
    if (m_sink)
        m_sink(record);
}

// Players

void GameDataControl::onAddPlayer() {
    const int count = static_cast<int>(m_players.size());
    if (count >= kMostPlayers)
        return;
    DataPlayer player;
    // The head count serves as the next chair number. This works because the buttons add and
    // remove at the end, which leaves chairs 0 to count - 1 filled without gaps.
    player.chairNum = count;
    if (count == 0) {
        player.playerID = UserData::getInstance()->getUserID();
        player.name = UserData::getInstance()->getUserName();
    } else {
        // Chair 1 gets ID 12 and the name "Name_12", chair 2 gets 13, and so on. The ID becomes
        // the row's tag, so two players must not share one.
        player.playerID = count + kFirstOtherID;
        player.name = formatText("Name_%d", count + kFirstOtherID);
    }
    player.score = kStack;
    player.gameCode = gameCode();
    addDataPlayer(player);
}

void GameDataControl::addDataPlayer(DataPlayer player) {
    m_players.try_emplace(player.chairNum, player);
    m_playerList->pushBackItem(makeRow(player));

    auto* record = new GameSitDown();
    record->setPlayerName(player.name);
    record->setChairNum(player.chairNum);
    record->setTogalScore(player.score);
    record->setPlayerID(player.playerID);
    report(record);
}

Node* GameDataControl::makeRow(const DataPlayer& player) {
    auto* row = make<Layout>();
    row->setContentSize(m_rowTemplate->contentSize());
    if (const std::optional<Color> ground = m_rowTemplate->backgroundColor())
        row->setBackgroundColor(*ground);
    row->setTag(player.playerID);
    const auto copy = [&](const char* name) {
        Node* piece = m_rowTemplate->childByName(name);
        if (!piece) {
            child<Widget>(m_rowTemplate, name);
            return;
        }
        row->addChild(piece->clone());
    };
    for (const char* name : kRowCaptions)
        copy(name);
    for (const char* name : kRowValues)
        copy(name);
    for (const char* name : kRowButtons)
        copy(name);

    // The callbacks copy the chair number, as `player` is a reference that may be gone by the time
    // a button is pressed.
    const int chair = player.chairNum;
    if (auto* raise = child<Button>(row, "btn_raise"))
        raise->onClick([this, chair] { onRowAction(chair, kActionAmount, OptType::Raise); });
    if (auto* fold = child<Button>(row, "btn_fold"))
        fold->onClick([this, chair] { onRowAction(chair, 0, OptType::Fold); });

    const std::array<int, 5> values = rowValues(player);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (auto* value = child<Text>(row, kRowValues[i]))
            value->setString(number(values[i]));
    }
    return row;
}

Node* GameDataControl::findRow(int playerID) const {
    for (int i = 0; i < m_playerList->itemCount(); ++i) {
        if (Node* row = m_playerList->item(i); row->tag() == playerID)
            return row;
    }
    return nullptr;
}

void GameDataControl::onDeletePlayer() {
    if (m_players.empty())
        return;
    deleteDataPlayer(static_cast<int>(m_players.size()) - 1);
}

void GameDataControl::deleteDataPlayer(int chair) {
    const auto found = m_players.find(chair);
    if (found == m_players.end())
        return;
    // Copied out first, because erasing the entry destroys the player that the row lookup and the
    // record still need.
    const int playerID = found->second.playerID;
    m_players.erase(found);
    if (Node* row = findRow(playerID)) {
        if (Node* removed = m_playerList->removeItem(m_playerList->indexOf(row)))
            removed->cleanup();
    }
    auto* record = new GameLookOn();
    record->setChairNum(chair);
    record->setPlayerID(playerID);
    report(record);
}

void GameDataControl::updateDataPlayer(const DataPlayer& player) {
    Node* row = findRow(player.playerID);
    if (!row)
        return;
    const std::array<int, 5> values = rowValues(player);
    for (std::size_t i = 0; i < values.size(); ++i) {
        auto* value = child<Text>(row, kRowValues[i]);
        if (!value)
            continue;
        const std::string shown = number(values[i]);
        // The comparison is with the text on screen, not with the stored player. Passing the same
        // values twice therefore turns the red ones green, and the map of players is left as it
        // was.
        if (value->string() != shown) {
            value->setString(shown);
            value->setTextColor(kChanged);
        } else {
            value->setTextColor(kUnchanged);
        }
    }
}

int GameDataControl::getNextAction(int chair) const {
    // With four rows, chair 2 gives 3 and chair 3 gives -1; the order does not wrap round to chair
    // 0.
    return chair <= m_playerList->itemCount() - 2 ? chair + 1 : -1;
}

// The hand

void GameDataControl::onGameStart() {
    const int count = static_cast<int>(m_players.size());
    if (count < 2)
        return;
    // An empty board makes the next press of the card button deal the flop, however far the last
    // hand had got.
    m_board.fill(0);
    // The seats wrap round the number of players. With three, the button is chair 2 and the blinds
    // are chairs 0 and 1; with five, the blinds are chairs 3 and 4.
    const int smallBlind = (kButtonIndex + 1) % count;
    const int bigBlind = (kButtonIndex + 2) % count;

    auto* start = new GameStart();
    start->setButtonPlayer(kButtonIndex % count);
    start->setSmallBlindPlayer(smallBlind);
    start->setBigBlindPlayer(bigBlind);
    start->setSmallBlindScore(kSmallBlind);
    start->setPotScore(kSmallBlind + kBigBlind);
    for (int chair = 0; chair < count && chair < GameDataBase::kChairCount; ++chair) {
        start->m_chairHandPoker[chair][0] = kHoleCards[0];
        start->m_chairHandPoker[chair][1] = kHoleCards[1];
        start->m_chairState[chair] = 1;
        // The start record gives the full stack of 1000 for each chair; the blinds come off the
        // stored players further down.
        start->m_chairTotalScore[chair] = kStack;
    }
    report(start);

    // With two players the button's chair is the big blind too, and the big blind's bet is the one that stands.
    if (auto it = m_players.find(smallBlind); it != m_players.end()) {
        it->second.score = kStack - kSmallBlind;
        it->second.betScore = kSmallBlind;
    }
    if (auto it = m_players.find(bigBlind); it != m_players.end()) {
        it->second.score = kStack - kBigBlind;
        it->second.betScore = kBigBlind;
    }

    // The small blind is the first to act. Its score and bet are read from the stored player, so
    // the blinds must be booked before this point.
    const auto first = m_players.find(smallBlind);
    if (first == m_players.end())
        return;
    const DataPlayer& actor = first->second;
    auto* turn = new GameOperate();
    // The small blind has 5 in and the big blind is 10, so 5 is left to call and the minimum raise
    // is 20 - 5 = 15.
    const int toCall = kBigBlind - actor.betScore;
    turn->setNextAction(actor.chairNum);
    turn->setNextActionScore(actor.score);
    turn->setNextActionBetScore(actor.betScore);
    turn->setNextActionCallToBlance(toCall);
    turn->setNextActionMinRaise(2 * kBigBlind - toCall);
    turn->setPotScore(kSmallBlind + kBigBlind);
    turn->setBlanceScore(kBigBlind);
    report(turn);
}

void GameDataControl::onAddScore() {
    const int count = static_cast<int>(m_players.size());
    if (count < 2)
        return;
    auto* action = new GameOperate();
    // The call is made in the name of the last chair, and no next player is set, unlike in
    // onRowAction().
    action->setAction(count - 1);
    action->setActionAddScore(kActionAmount);
    action->setActionScore(kActionTotalBet);
    action->setActionOptType(OptType::Call);
    action->setPotScore(kActionPot);
    report(action);
}

void GameDataControl::onRowAction(int chair, int added, OptType optType) {
    auto* action = new GameOperate();
    action->setAction(chair);
    action->setActionAddScore(added);
    action->setActionScore(kActionTotalBet);
    action->setActionOptType(optType);
    action->setPotScore(kActionPot);
    action->setNextAction(getNextAction(chair));
    report(action);
}

void GameDataControl::onSendCard() {
    // The stage of the hand is not stored but counted from the filled places: 0 leads to the flop,
    // 3 to the last two cards, and 5 to a cleared board and a new flop.
    int dealt = static_cast<int>(std::ranges::count_if(m_board, [](int card) { return card > 0; }));
    if (dealt == static_cast<int>(m_board.size())) {
        m_board.fill(0);
        dealt = 0;
    }
    auto* deal = new GameSendPoker();
    if (dealt == 0) {
        std::ranges::copy(kFlop, m_board.begin());
        deal->setIndex(0);
        deal->setCount(3);
    } else {
        std::ranges::copy(kTurnAndRiver, m_board.begin() + 3);
        deal->setIndex(3);
        deal->setCount(2);
    }
    // The whole board goes into the record each time, with 0 in the open places: after the flop it
    // is 5, 34, 61, 0, 0. Index and count tell which cards are new.
    std::ranges::copy(m_board, deal->m_centerPoker);
    report(deal);
}

void GameDataControl::onGameEnd() {
    const int count = std::min(static_cast<int>(m_players.size()), GameDataBase::kChairCount);
    if (count < 2)
        return;
    auto* end = new GameEnd();
    for (int chair = 0; chair < count; ++chair) {
        // The winnings add up to zero: with four players chair 0 gets 3 * 800 = 2400 and the other
        // three lose 800 each.
        end->m_chairWinScore[chair] = chair == 0 ? (count - 1) * kLoss : -kLoss;
        if (chair >= 3)
            end->m_chairPatterns[chair] = 10 - chair;
    }
    // Chair 0 gets back its own 800 along with what the others lost, which makes 3200 with four
    // players.
    end->m_chairBackScore[0] = end->m_chairScore[0] = count * kLoss;
    end->m_chairBackScore[1] = end->m_chairScore[1] = kRunnerUpBack;
    for (int chair = 0; chair < 3; ++chair) {
        end->m_chairPatterns[chair] = kHandPatterns[chair];
        std::ranges::copy(kEndHoleCards[chair], end->m_chairHandPoker[chair]);
        std::ranges::copy(kEndBestCards[chair], end->m_chairMaxPoker[chair]);
    }
    report(end);
}

}  // namespace zavolo
