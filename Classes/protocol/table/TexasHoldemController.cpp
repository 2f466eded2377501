/*
 * Turns the server's game messages into calls and notifications. handleMessage picks a group by
 * main command, the group picks a handler by sub command, and the handler reads a fixed wire
 * record, at times followed by a list of entries. Waiting-room news goes to PrepareGameManager,
 * the play of a table to TexasHoldemManager, chat to the message store or the table, and results
 * for screens are posted. A handler returns 0 for a message it cannot read, before it has changed
 * anything, and 1 once it is done; the chat handler is the exception, as it works record by
 * record.
 */
#include "protocol/table/TexasHoldemController.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "core/Notifications.h"
#include "core/view/ViewData.h"
#include "hall/data/UserData.h"
#include "hall/data/message/ChatMsgFactory.h"
#include "hall/data/message/ChatMsgSound.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/data/message/NoticeGameChatData.h"
#include "platform/QzSoundRecord.h"
#include "protocol/TexasHoldemConfig.h"
#include "protocol/records/GameBuyScorePlayerClass.h"
#include "protocol/records/GameClosingData.h"
#include "protocol/records/GameEnd.h"
#include "protocol/records/GameLookonPlayerClass.h"
#include "protocol/records/GameOperate.h"
#include "protocol/records/GameResultClass.h"
#include "protocol/records/GameScene.h"
#include "protocol/records/GameSendPoker.h"
#include "protocol/records/GameSidePort.h"
#include "protocol/records/GameStart.h"
#include "protocol/records/InsureClearing.h"
#include "protocol/records/InsureMode.h"
#include "protocol/records/InsurePlayer.h"
#include "protocol/records/InsurePlayerState.h"
#include "protocol/table/PrepareGameManager.h"
#include "protocol/table/TexasHoldemManager.h"
#include "protocol/wire/ChatRecords.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/HandMessages.h"
#include "protocol/wire/TableMessages.h"
#include "protocol/wire/TableRecord.h"

namespace zavolo {
namespace {

using namespace cmd;
namespace note = notification;

// The most that a chat message's JSON text or voice clip may hold.
constexpr std::size_t kChatPartLimit = 16000;
// Stands in the hand order of a chair that did not take part in the showdown, in place of the
// number the server sent for it.
constexpr int kNotInShowdown = 255;

// The handlers take an empty result as a message that cannot be used and return 0. They must test
// it before they touch a field.
template <PlainRecord Record>
std::optional<Record> read(ByteView payload, std::size_t offset = 0) {
    return readRecord<Record>(payload, offset);
}

// The whole entries of a list that starts at `offset`; a remainder is left out.
template <PlainRecord Entry>
std::vector<Entry> readEntries(ByteView payload, std::size_t offset) {
    // The offset is checked first because a subspan must not begin past the end. With a head of 8
    // bytes, a payload of 5 gives an empty list here, and one of exactly 8 gives an empty list
    // from the read itself.
    return offset > payload.size() ? std::vector<Entry>() : readRecords<Entry>(payload.subspan(offset));
}

// Copies an array of a narrower or wire number type into the int array of a record. Both lengths
// are the same N, so a record and a message that differ in size do not compile.
template <std::size_t N, class From>
void widen(int (&to)[N], const From (&from)[N]) {
    std::copy(std::begin(from), std::end(from), std::begin(to));
}

// Works row by row: to[i] is itself an array of M ints, so the call goes to the one-dimensional
// version above.
template <std::size_t N, std::size_t M>
void widen(int (&to)[N][M], const std::uint8_t (&from)[N][M]) {
    for (std::size_t i = 0; i < N; ++i)
        widen(to[i], from[i]);
}

TexasHoldemManager* manager() {
    return TexasHoldemManager::getInstance();
}
PrepareGameManager* waitingRoom() {
    return PrepareGameManager::getInstance();
}
MsgDataManager* messages() {
    return MsgDataManager::getInstance();
}

// Posts a set of named numbers. Listeners read them by the same key text, so a key changed at a
// caller must be changed in its listeners too.
void postWith(std::string_view name, std::initializer_list<std::pair<const char*, int>> values) {
    auto* data = make<ViewData>();
    for (const auto& [key, value] : values)
        data->setInt(key, value);
    post(name, data);
}

// The stored game notice of a table, when there is one.
NoticeGameChatData* storedGameNotice(int gameCode) {
    NoticeMsgData* notice = messages()->getNoticeMsgFromLocal(NoticeGameChatData::getDataKeyWithGameCode(gameCode));
    // The cast gives null both when nothing is stored under the key and when the notice there is
    // of another kind, so callers need only one test.
    return dynamic_cast<NoticeGameChatData*>(notice);
}

// Whether a table chat message will be kept: by the game chat of a stored notice, or by the table being played.
bool isKept(const wire::ChatHead& head, ChatMsgData* message) {
    switch (head.from) {
        // Game chat hangs on the stored notice: once the notice of a table has been removed, its
        // further messages are not kept.
        case ChatMsgData::FromGameChat:
            return storedGameNotice(head.gameCode) != nullptr;
        case ChatMsgData::FromTable:
            return manager()->keepsGameChat(head.gameCode, message);
        default:
            return false;
    }
}

// Its two branches must match the cases of isKept. A source added to one only would be dropped, or
// would have its clip written without the message being stored.
void keep(const wire::ChatHead& head, ChatMsgData* message) {
    if (head.from == ChatMsgData::FromGameChat)
        messages()->updateGameChatMsg(message, head.gameCode);
    else if (head.from == ChatMsgData::FromTable)
        manager()->gameChat(head.gameCode, message);
}

// Saves the clip under the message's own sound key in the user's chat folder. Folder and key are
// joined as they are, with no separator between them. The bytes are copied first because the view
// is read-only and belongs to the network payload.
void writeVoiceClip(ChatMsgSound* sound, ByteView clip) {
    const std::string path = UserData::getInstance()->getLocalChatMsgDataFolder() + sound->getLocalSoundFileKey();
    Bytes bytes(clip.begin(), clip.end());
    QzSoundRecord::writeToStreamFile(bytes.data(), path.c_str(), static_cast<long>(bytes.size()));
}

}  // namespace

// Splits by main command. The result is false when a handler of the two game groups returned 0,
// which includes an unknown sub command; a message of another main command is left alone and gives
// true.
bool TexasHoldemController::handleMessage(int mainCmdId, int subCmdId, void* data, unsigned short len) {
    logInfo("****************************** mainCmdId {}, subCmdId {}", mainCmdId, subCmdId);
    if (mainCmdId == kMainGameUser)
        return subGameUserMsg(subCmdId, data, len) != 0;
    if (mainCmdId == kMainGame)
        return subGameMsg(subCmdId, data, len) != 0;
    return true;
}

// Handles what concerns tables and users: creating, starting and leaving tables, waiting rooms,
// buy-ins, chat, seats and the scene. The play of a hand comes through subGameMsg.
int TexasHoldemController::subGameUserMsg(int subCmdId, void* data, unsigned short len) {
    // Null data becomes an empty payload whatever len says, so the handlers need no null test of
    // their own.
    const ByteView payload = data ? ByteView(static_cast<const std::uint8_t*>(data), len) : ByteView();
    switch (subCmdId) {
        case game_user::kCreateTableSuccess:
            return subCreateTableSuccess(payload);
        case game_user::kCreateTableFailure:
            return subCreateTableFailure(payload);
        case game_user::kStartTableSuccess:
            return subStartTable(payload);
        case game_user::kStartTableError:
            return subStartTableError(payload);
        case game_user::kDismissTableSuccess:
            return subDismissTable(payload);
        case game_user::kDismissTableError:
            return subDismissTableError(payload);
        case game_user::kExitTableSuccess:
            return subExitTable(payload);
        case game_user::kExitTableError:
            return subExitTableError(payload);
        case game_user::kEnterTableSuccess:
            return subEnterTable(payload);
        case game_user::kTableWaitUser:
            return subTableWaitUser(payload);
        case game_user::kRequestWaitUserList:
            return subRequestWaitUser(payload);
        case game_user::kRequestWaitUserError:
            return subRequestWaitUserError(payload);
        case game_user::kBuyScoreSuccess:
            return subBuyScoreSuccess(payload);
        case game_user::kBuyScoreError:
            return subBuyScoreError(payload);
        case game_user::kBuyScoreWait:
            return subBuyScoreWait(payload);
        case game_user::kBuyScoreApply:
            // This handler accepts an empty list and returns 1, so a message without data is
            // turned away here.
            return data ? subBuyScoreApply(payload) : 0;
        case game_user::kChatMessages:
            return subGameChat(payload);
        case game_user::kUserInfo:
            return subUpdateUserInfo(payload);
        case game_user::kUserState:
            return subUserState(payload);
        case game_user::kTableScene:
            return subGameScene(payload);
        case game_user::kStatePause:
            return subStatePause(payload);
        case game_user::kAutoBuyScore:
            return subSetAutoBuyScore(payload);
        case game_user::kStateStart:
            return subStateStart(payload);
        default:
            return 0;
    }
}

// Handles what happens in a hand and its results: cards, actions, side pots, insurance, player
// lists and the closing figures. Null data is treated as in subGameUserMsg.
int TexasHoldemController::subGameMsg(int subCmdId, void* data, unsigned short len) {
    const ByteView payload = data ? ByteView(static_cast<const std::uint8_t*>(data), len) : ByteView();
    switch (subCmdId) {
        case game::kGameStart:
            return subGameStart(payload);
        case game::kAction:
            return subAddScore(payload);
        case game::kSendCard:
            return subSendCard(payload);
        case game::kGameEnd:
            return subGameEnd(payload);
        case game::kBuyScorePlayers:
            return subUpdateGameBuyScorePlayer(payload);
        case game::kReview:
            return subGameReview(payload);
        case game::kLookonPlayers:
            return subUpdateGameLookonPlayer(payload);
        case game::kClosingData:
            return subGameClosingData(payload);
        case game::kSharedCard:
            return subShareHandPoker(payload);
        case game::kSidePorts:
            return subUpdateSidePortData(payload);
        case game::kInsureMode:
            return subInsureMode(payload);
        case game::kInsurePlayer:
            return subInsurePlayer(payload);
        case game::kInsurePlayerState:
            return subInsurePlayerState(payload);
        case game::kInsureClearing:
            return subInsureClearing(payload);
        default:
            return 0;
    }
}

// Tables and waiting rooms

int TexasHoldemController::subCreateTableSuccess(Payload payload) {
    const auto record = read<wire::TableRecord>(payload);
    // A table of another game type is not taken up: no waiting room is made and nothing is posted.
    if (!record || record->gameType != GameConfig::TexasHoldem)
        return 0;
    TexasHoldemConfig* config = TexasHoldemConfig::createFromRecord(*record, false);
    // The waiting room is set up before the post, so a listener that looks the table up finds it.
    waitingRoom()->createGame(config);
    post(note::kCreateTableSuccess, config);
    return 1;
}

int TexasHoldemController::subCreateTableFailure(Payload payload) {
    const auto record = read<wire::CreateTableFailure>(payload);
    if (!record)
        return 0;
    postWith(note::kCreateTableFailed, {{"ErrorCode", record->errorCode}});
    return 1;
}

int TexasHoldemController::subStartTable(Payload payload) {
    const auto record = read<wire::TableCode>(payload);
    if (!record)
        return 0;
    const int gameCode = record->gameCode;
    // The waiting room learns of the start even when no notice is stored, so that entering the
    // table later reports Started at once.
    waitingRoom()->startGame(gameCode);
    if (NoticeGameChatData* notice = storedGameNotice(gameCode)) {
        notice->setGameState(GameConfig::Started);
        // The notice gets the time of the start as its new time; state and time must both be set
        // before updateNoticeMsg is called.
        notice->setTime(DateTime::Now());
        messages()->updateNoticeMsg(notice, true);
    }
    postWith(note::kStartTableSuccess, {{"TableCode", gameCode}});
    return 1;
}

int TexasHoldemController::subStartTableError(Payload payload) {
    const auto record = read<wire::StartTableError>(payload);
    if (!record)
        return 0;
    postWith(note::kStartTableFailed, {{"TableCode", record->gameCode}});
    return 1;
}

int TexasHoldemController::subDismissTable(Payload payload) {
    const auto record = read<wire::TableCode>(payload);
    if (!record)
        return 0;
    const int gameCode = record->gameCode;
    // The notice is looked up and removed before the waiting-room entry goes and the screens are
    // told, so a listener finds neither of them.
    if (NoticeGameChatData* notice = storedGameNotice(gameCode))
        messages()->removeNoticeMsgData(notice->getDataKey());
    waitingRoom()->onDeletePrepareGame(gameCode);
    postWith(note::kDismissTableSuccess, {{"TableCode", gameCode}});
    return 1;
}

int TexasHoldemController::subDismissTableError(Payload payload) {
    // Only checks that the refusal can be read; its content is not passed on, and the notification
    // carries no values.
    if (!read<wire::TableRefusal>(payload))
        return 0;
    post(note::kDismissTableFailed);
    return 1;
}

int TexasHoldemController::subExitTable(Payload payload) {
    const auto record = read<wire::ExitTable>(payload);
    if (!record)
        return 0;
    const int userID = record->userID;
    const int gameCode = record->gameCode;
    // The same message reports one's own exit and that of others. Another user only leaves the
    // list of the waiting room; the table's entry and notice stay, and no exit success is posted.
    if (userID != UserData::getInstance()->getUserID()) {
        waitingRoom()->onUpdateUserExit(gameCode, userID);
        return 1;
    }
    // A player who leaves a waiting room forgets its notice; its creator keeps it.
    NoticeGameChatData* notice = storedGameNotice(gameCode);
    // All four conditions must hold. A table that has already started therefore keeps its notice
    // even for a player who did not create it, and its chat can still be stored.
    if (notice && notice->getNoticeMsgType() == NoticeMsgData::TypeGameChat && notice->getCreaterID() != userID &&
        notice->getGameState() == GameConfig::WaitingRoom)
        messages()->removeNoticeMsgData(notice->getDataKey());
    // With the entry gone, entering this table again asks the server anew instead of answering
    // from an old state.
    waitingRoom()->onDeletePrepareGame(gameCode);
    postWith(note::kExitTableSuccess, {{"TableCode", gameCode}});
    return 1;
}

int TexasHoldemController::subExitTableError(Payload payload) {
    // As with a refused dismissal, the record is only checked for being readable and its content
    // is not posted.
    if (!read<wire::TableRefusal>(payload))
        return 0;
    post(note::kExitTableFailed);
    return 1;
}

int TexasHoldemController::subEnterTable(Payload payload) {
    const auto record = read<wire::EnterTable>(payload);
    if (!record)
        return 0;
    // Only posts the state as a plain number; the waiting-room entry of the table is not changed
    // here.
    postWith(note::kEnterTableSuccess, {{"TableState", record->gameState}, {"TableCode", record->gameCode}});
    return 1;
}

int TexasHoldemController::subTableWaitUser(Payload payload) {
    const auto users = readEntries<wire::WaitUser>(payload, 0);
    // An arrival is a message with exactly one entry. A message with none or several changes
    // nothing and still returns 1.
    if (users.size() == 1)
        waitingRoom()->onUpdatePrepareUserEnter(users[0].gameCode, users[0].userID, users[0].name.str());
    return 1;
}

int TexasHoldemController::subRequestWaitUser(Payload payload) {
    const auto entries = readEntries<wire::WaitUser>(payload, 0);
    // The list is filed under the code of its last entry, so one answer is taken to describe one
    // table. An empty answer has no code to offer and gets -1.
    const int gameCode = entries.empty() ? -1 : entries.back().gameCode.value();
    auto users = makeRef<PrepareUserList>(gameCode);
    for (const wire::WaitUser& user : entries)
        users->m_users.push_back(makeRef<PrepareUser>(user.gameCode, user.userID, user.name.str()));
    // Replaces the table's user list, sets its state to WaitingRoom and runs the callback of
    // whoever is entering, in that order.
    waitingRoom()->onUpdatePrepareUserList(gameCode, users);
    return 1;
}

int TexasHoldemController::subRequestWaitUserError(Payload payload) {
    const auto record = read<wire::WaitUserError>(payload);
    if (!record)
        return 0;
    // The number is cast without a range check, so the wire values must agree with
    // GameConfig::GameState.
    const auto state = static_cast<GameConfig::GameState>(record->gameState);
    // The entering code hears the state first, through its callback. For NoState the entry is
    // already erased when the notification below goes out, so a listener must use the posted
    // values and not look the table up.
    waitingRoom()->onUpdatePrepareUserListError(record->gameCode, state);
    postWith(note::kUpdatePrepareTableUserListError, {{"TableCode", record->gameCode}, {"GameStatus", state}});
    return 1;
}

// Buy-ins, seats and the table's state

int TexasHoldemController::subBuyScoreSuccess(Payload payload) {
    const auto record = read<wire::BuyScoreSuccess>(payload);
    if (!record)
        return 0;
    // Passes the table code along with the player and the score, as the other table calls do,
    // because the manager is shared and has to know which table is meant.
    manager()->buyScoreSuccess(record->gameCode, record->playerID, record->score);
    return 1;
}

int TexasHoldemController::subBuyScoreError(Payload payload) {
    const auto record = read<wire::BuyScoreError>(payload);
    if (!record)
        return 0;
    manager()->buyScoreError(record->gameCode, record->errorCode);
    return 1;
}

int TexasHoldemController::subBuyScoreWait(Payload payload) {
    const auto record = read<wire::BuyScoreWait>(payload);
    if (!record)
        return 0;
    manager()->buyScoreWait(record->gameCode, record->leftTime);
    return 1;
}

int TexasHoldemController::subBuyScoreApply(Payload payload) {
    // One message may hold several requests, and each is passed on by itself in the order
    // received. A cut-off last entry is left out while the whole ones before it still count.
    for (const wire::BuyScoreApply& apply : readEntries<wire::BuyScoreApply>(payload, 0))
        manager()->buyScoreApply(apply.gameCode, apply.playerID, apply.name.str(), apply.score, apply.leftTime);
    return 1;
}

int TexasHoldemController::subGameChat(Payload payload) {
    // Each record is stored as soon as it is read. A result of 0 therefore does not undo the
    // records before the one that stopped the reading, and sending the same message through again
    // would offer them twice.
    const bool whole = wire::forEachChatRecord(payload, [](const wire::ChatRecord& record) {
        // The two limits differ at the edge: a text of 15999 bytes passes and one of 16000 is
        // dropped, while a clip of exactly 16000 still passes. Only the record that is too large
        // is skipped; the next ones are read.
        if (record.json.size() >= kChatPartLimit || record.clip.size() > kChatPartLimit)
            return;
        ChatMsgData* message = ChatMsgFactory::createChatMsgData(
            static_cast<ChatMsgData::ChatMsgType>(record.head.msgType), record.text());
        // Asked before the clip is written, so that no sound file is left behind for a message
        // that nobody stores. A text from which the factory makes no message ends here too.
        if (!message || !isKept(record.head, message))
            return;
        // The file is written before the message is handed over, so that it is in place when the
        // chat first shows the message. A sound message without a clip is kept but writes no file.
        if (auto* sound = dynamic_cast<ChatMsgSound*>(message); sound && !record.clip.empty())
            writeVoiceClip(sound, record.clip);
        keep(record.head, message);
    });
    return whole ? 1 : 0;
}

int TexasHoldemController::subUpdateUserInfo(Payload payload) {
    const auto players = readEntries<wire::UserInfo>(payload, 0);
    if (players.empty())
        return 0;
    const int own = UserData::getInstance()->getUserID();
    // A list that includes the user is taken as the full table, one without the user as news of
    // single players. For user 7 the entries 7 and 9 make the set {7, 9}, and keepOnlyPlayers
    // runs; an entry for 9 alone only updates that player.
    if (std::ranges::any_of(players, [own](const wire::UserInfo& player) { return player.playerID == own; })) {
        std::set<int> listed;
        for (const wire::UserInfo& player : players)
            listed.insert(player.playerID);
        // Runs before the updates below, so the players who are no longer listed are dealt with
        // before the new data comes in. The first entry names the table for the whole set.
        manager()->keepOnlyPlayers(players.front().gameCode, listed);
    }
    for (const wire::UserInfo& player : players) {
        auto* info = new PlayerInfo();
        info->setID(player.playerID);
        info->setGender(static_cast<PlayerInfo::Gender>(player.gender));
        info->setName(player.name.str());
        info->setState(static_cast<PlayerInfo::State>(player.state));
        info->setScore(player.score);
        info->setWinCount(player.winCount);
        info->setLostCount(player.lostCount);
        info->setDrawCount(player.drawCount);
        info->setFleeCount(player.fleeCount);
        // The same wire number serves as PlayerInfo::State above and as MixPlayerState here, so
        // both enums must agree with the server's values. Game, table and chair are taken from
        // each entry, not from the first.
        manager()->updatePlayer(player.gameID, player.gameCode, player.chair, player.playerID,
                                static_cast<TexasHoldemManager::MixPlayerState>(player.state), info);
    }
    return 1;
}

int TexasHoldemController::subUserState(Payload payload) {
    const auto record = read<wire::UserState>(payload);
    if (!record)
        return 0;
    // Only the log line depends on whose state it is; the manager is told about every user alike.
    if (record->userID == UserData::getInstance()->getUserID())
        logInfo("************************ gameID {} userID {} sate {}", record->gameID.value(), record->userID.value(),
                record->state);
    manager()->updateMixPlayerState(record->gameID, record->gameCode, record->userID, record->chair,
                                    static_cast<TexasHoldemManager::MixPlayerState>(record->state));
    return 1;
}

// Rebuilds the table in the middle of play from one message: blinds, pots, bets, cards, whose turn
// it is and the insurance under way. The record is filled completely before the manager gets it,
// since the manager may use it at once.
int TexasHoldemController::subGameScene(Payload payload) {
    const auto message = read<wire::TableScene>(payload);
    if (!message)
        return 0;
    auto* scene = new GameScene();
    scene->setGameCode(message->gameCode);
    scene->setPlayerID(message->userID);
    scene->setSmallBlindScore(message->smallBlindScore);
    scene->setCallToBlance(message->callToBlance);
    scene->setMinRaise(message->minRaise);
    // The per-chair arrays keep the order of the wire, so index i means the same chair in each of
    // them and in the chair numbers set here.
    widen(scene->m_chairBetScore, message->chairBetScore);
    scene->setPotScore(message->potScore);
    scene->setSmallBlindPlayer(message->smallBlindPlayer);
    scene->setBigBlindPlayer(message->bigBlindPlayer);
    scene->setActionPlayer(message->actionPlayer);
    scene->setRemainOptTime(message->remainOptTime);
    scene->setOptTime(message->optTime);
    scene->setButton(message->button);
    widen(scene->m_chairState, message->chairState);
    scene->setBlanceScore(message->blanceScore);
    widen(scene->m_chairTotalScore, message->chairTotalScore);
    widen(scene->m_centerPoker, message->centerPoker);
    widen(scene->m_chairHandPoker, message->chairHandPoker);
    widen(scene->m_chairInsureState, message->chairInsureState);
    widen(scene->m_chairInsureScore, message->chairInsureScore);
    widen(scene->m_chairInsurePort, message->chairInsurePort);
    scene->setInsureRemainWaitTime(message->insureRemainWaitTime);
    scene->setInsureWaitTime(message->insureWaitTime);
    manager()->updateGameData(scene);
    return 1;
}

int TexasHoldemController::subStatePause(Payload payload) {
    const auto record = read<wire::StatePause>(payload);
    if (!record)
        return 0;
    // The wire tells whether the game runs and the manager wants to know whether it is paused, so
    // the test is turned round: 1 gives false, and any other number, 0 or 2 alike, gives true.
    manager()->pauseGame(record->gameCode, record->running != 1, record->timeLimit, record->errorCode);
    return 1;
}

int TexasHoldemController::subSetAutoBuyScore(Payload payload) {
    const auto record = read<wire::AutoBuyScore>(payload);
    if (!record)
        return 0;
    // Here any number but 0 switches the control on, unlike the pause message, where only 1 counts
    // as running.
    manager()->setAutoBuyScore(record->gameCode, record->isControl != 0, record->minRate, record->maxRate);
    return 1;
}

int TexasHoldemController::subStateStart(Payload payload) {
    const auto record = read<wire::StateStart>(payload);
    if (!record)
        return 0;
    // Only tells the manager; the start of a waiting room comes as another message and is handled
    // by subStartTable.
    manager()->stateStart(record->gameCode, record->isStarted != 0);
    return 1;
}

// A running hand

int TexasHoldemController::subGameStart(Payload payload) {
    const auto message = read<wire::GameStart>(payload);
    if (!message)
        return 0;
    auto* start = new GameStart();
    start->setGameCode(message->gameCode);
    start->setSmallBlindPlayer(message->smallBlindPlayer);
    start->setBigBlindPlayer(message->bigBlindPlayer);
    start->setButtonPlayer(message->buttonPlayer);
    start->setSmallBlindScore(message->smallBlindScore);
    widen(start->m_chairTotalScore, message->chairTotalScore);
    start->setPotScore(message->potScore);
    widen(start->m_chairState, message->chairState);
    widen(start->m_chairHandPoker, message->chairHandPoker);
    manager()->updateGameData(start);
    return 1;
}

// One message holds both halves of a turn: what the acting chair has just done, and what the next
// chair may do. They travel in one record, so the next chair's turn cannot be shown without the
// action that led to it.
int TexasHoldemController::subAddScore(Payload payload) {
    const auto message = read<wire::Action>(payload);
    if (!message)
        return 0;
    auto* operate = new GameOperate();
    operate->setGameCode(message->gameCode);
    operate->setAction(message->actionChair);
    operate->setActionAddScore(message->actionAddScore);
    operate->setActionScore(message->actionScore);
    // Cast without a range check; a number outside GameOptType reaches the manager as it is.
    operate->setActionOptType(static_cast<GameOperate::GameOptType>(message->actionOptType));
    operate->setNextAction(message->nextChair);
    operate->setNextActionScore(message->nextActionScore);
    operate->setNextActionBetScore(message->nextActionBetScore);
    operate->setNextActionCallToBlance(message->nextActionCallToBlance);
    operate->setNextActionMinRaise(message->nextActionMinRaise);
    operate->setPotScore(message->potScore);
    operate->setBlanceScore(message->blanceScore);
    manager()->updateGameData(operate);
    return 1;
}

// Deals cards to the board and, when the message says so, turns the hole cards over. The board
// comes with its start index and count, the hole cards as a second record right behind the first.
int TexasHoldemController::subSendCard(Payload payload) {
    const auto message = read<wire::SendCard>(payload);
    if (!message)
        return 0;
    std::optional<wire::ChairHandPoker> holeCards;
    if (message->isFlipHandPoker) {
        // Read before the record is created: a message that announces hole cards but is too short
        // for them returns 0, and none of its board cards are shown.
        holeCards = read<wire::ChairHandPoker>(payload, sizeof(wire::SendCard));
        if (!holeCards)
            return 0;
    }
    auto* cards = new GameSendPoker();
    cards->setGameCode(message->gameCode);
    cards->setIndex(message->index);
    cards->setCount(message->count);
    cards->setIsFlipHandPoker(message->isFlipHandPoker != 0);
    // Cards up to the last one dealt are taken and the rest become 0. With index 3 and count 1
    // this is 4, so places 0 to 3 are copied and place 4 is cleared; with index 0 and count 3 the
    // last two are cleared.
    const int known = message->index + message->count;
    for (int i = 0; i < GameDataBase::kBoardCount; ++i)
        cards->m_centerPoker[i] = i < known ? message->centerPoker[i] : 0;
    // Without turned cards the record keeps the hole cards it was created with.
    if (holeCards)
        widen(cards->m_chairHandPoker, holeCards->cards);
    manager()->updateGameData(cards);
    return 1;
}

// Closes a hand with each chair's scores, cards, best hand and insurance. The arrays are copied as
// sent, apart from the hand order, which depends on the showdown flags.
int TexasHoldemController::subGameEnd(Payload payload) {
    const auto message = read<wire::GameEnd>(payload);
    if (!message)
        return 0;
    auto* end = new GameEnd();
    end->setGameCode(message->gameCode);
    widen(end->m_chairShowdown, message->chairShowdown);
    widen(end->m_chairScore, message->chairScore);
    widen(end->m_chairWinScore, message->chairWinScore);
    widen(end->m_chairBackScore, message->chairBackScore);
    widen(end->m_chairHandPoker, message->chairHandPoker);
    widen(end->m_chairMaxPoker, message->chairMaxPoker);
    widen(end->m_chairPatterns, message->chairPatterns);
    // An order counts only for a chair whose showdown flag is exactly 1. With flags 1, 0, 1 and
    // orders 2, 0, 1 the first three chairs get 2, 255, 1, so the 0 of the chair that was out is
    // not mistaken for a place.
    for (int i = 0; i < GameDataBase::kChairCount; ++i)
        end->m_chairHandOrder[i] = message->chairShowdown[i] == 1 ? message->chairHandOrder[i] : kNotInShowdown;
    widen(end->m_chairInsureScore, message->chairInsureScore);
    manager()->updateGameData(end);
    return 1;
}

// Reads a head with the table code and then one entry for each player until the payload ends. The
// result goes straight to the screens and not through the manager.
int TexasHoldemController::subUpdateGameBuyScorePlayer(Payload payload) {
    const auto head = read<wire::ListHead>(payload);
    if (!head)
        return 0;
    auto* list = new GameBuyScorePlayerClass();
    list->m_gameCode = head->gameCode;
    list->m_value = head->value;
    // The entries begin right behind the head. A head with nothing after it is valid and posts an
    // empty list.
    for (const wire::BuyScorePlayer& entry : readEntries<wire::BuyScorePlayer>(payload, sizeof(wire::ListHead))) {
        list->m_players.push_back({entry.playerID, entry.name.str(), entry.buyScore, entry.winScore});
        // The list has room for one insurance score, so each entry overwrites it and the value of
        // the last entry remains.
        list->m_insureScore = entry.insureScore;
    }
    post(note::kUpdateGameBuyScorePlayer, list);
    return 1;
}

// Builds the review of a hand, one result for each player, and posts it whole. Like the buy-in
// list it is a head followed by entries and does not pass through the manager.
int TexasHoldemController::subGameReview(Payload payload) {
    const auto head = read<wire::ListHead>(payload);
    if (!head)
        return 0;
    auto* review = new GameResultClass();
    review->m_gameCode = head->gameCode;
    review->m_value = head->value;
    for (const wire::ReviewPlayer& entry : readEntries<wire::ReviewPlayer>(payload, sizeof(wire::ListHead))) {
        GameResult result;
        result.m_playerID = entry.playerID;
        // The wire says whether the player was still in the hand and the record says whether he
        // folded, so 0 becomes true.
        result.m_isFold = entry.inHand == 0;
        result.m_playerName = entry.name.str();
        result.m_handPatterns = entry.handPatterns;
        widen(result.m_handPoker, entry.handPoker);
        widen(result.m_centerPoker, entry.centerPoker);
        widen(result.m_maxPoker, entry.maxPoker);
        result.m_winScore = entry.winScore;
        result.m_stage = entry.stage;
        result.m_insureScore = entry.insureScore;
        // Moved rather than copied, as the result is not used again; a new one is made for the
        // next entry.
        review->m_results.push_back(std::move(result));
    }
    post(note::kUpdateGameReview, review);
    return 1;
}

int TexasHoldemController::subUpdateGameLookonPlayer(Payload payload) {
    const auto head = read<wire::ListHead>(payload);
    if (!head)
        return 0;
    auto* list = new GameLookonPlayerClass();
    list->m_gameCode = head->gameCode;
    list->m_value = head->value;
    // The third value of a player is turned round from the wire: flag 0 gives true, any other
    // number false.
    for (const wire::LookonPlayer& entry : readEntries<wire::LookonPlayer>(payload, sizeof(wire::ListHead)))
        list->m_players.push_back({entry.playerID, entry.name.str(), entry.flag == 0});
    post(note::kUpdateGameLookonPlayer, list);
    return 1;
}

// Ends a table for good. The figures go to the manager first, then the listeners are told to
// delete the start data, and last the waiting-room entry is dropped, so entering the same code
// again would begin with a new request.
int TexasHoldemController::subGameClosingData(Payload payload) {
    const auto message = read<wire::ClosingData>(payload);
    if (!message)
        return 0;
    const int gameCode = message->gameCode;
    auto* closing = new GameClosingData();
    closing->setGameCode(gameCode);
    closing->m_figure = message->figure;
    widen(closing->m_figures, message->figures);
    closing->m_insureScore = message->insureScore;
    // The three ranked players are separate fields on the wire; the array lets one loop copy them
    // in rank order. The pointers lead into the message, which lives until the handler returns.
    const wire::RankPlayer* ranked[] = {&message->first, &message->second, &message->third};
    for (int i = 0; i < 3; ++i)
        closing->m_rankPlayers[i] = {ranked[i]->playerID, ranked[i]->value, ranked[i]->name.str()};
    // The list of buy-ins follows the fixed part and may be empty. Its entries have the same
    // layout as those of the buy-in list, but their insurance score is not used here.
    for (const wire::BuyScorePlayer& entry : readEntries<wire::BuyScorePlayer>(payload, sizeof(wire::ClosingData)))
        closing->m_buyScorePlayers.push_back({entry.playerID, entry.name.str(), entry.buyScore, entry.winScore});
    manager()->updateGameData(closing);
    postWith(note::kGameStartDataDelete, {{"GameCode", gameCode}});
    waitingRoom()->onDeletePrepareGame(gameCode);
    return 1;
}

// Passes on one card that a player shows. The posted values name the chair, the place of the card
// and the card itself, but no table, so a listener cannot tell from them which table is meant.
int TexasHoldemController::subShareHandPoker(Payload payload) {
    const auto message = read<wire::SharedCard>(payload);
    if (!message)
        return 0;
    postWith(note::kGameSharePoker,
             {{"ChairNum", message->chair}, {"PokerIndex", message->index}, {"Poker", message->card}});
    return 1;
}

// Passes on the side pots as one record, with one pot for each entry behind the head. The manager
// gets the full set in one call and not pot by pot.
int TexasHoldemController::subUpdateSidePortData(Payload payload) {
    const auto head = read<wire::ListHead>(payload);
    if (!head)
        return 0;
    auto* pots = new GameSidePort();
    pots->setGameCode(head->gameCode);
    // The head is the same as in the player lists, but its second number is the target's ID here,
    // where those lists keep it as a plain value.
    pots->setTargetID(head->value);
    for (const wire::SidePort& entry : readEntries<wire::SidePort>(payload, sizeof(wire::ListHead))) {
        GameSidePort::SidePort pot;
        // The length comes from the wire array alone. Unlike widen, this copy does not compare the
        // two sizes when compiling, so the record's array must be at least as long as the entry's.
        std::copy(std::begin(entry.chairFlag), std::end(entry.chairFlag), std::begin(pot.m_chairFlag));
        widen(pot.m_chairScore, entry.chairScore);
        pot.m_index = entry.index;
        pot.m_score = entry.score;
        pots->m_sidePorts.push_back(pot);
    }
    manager()->updateGameData(pots);
    return 1;
}

// Insurance

int TexasHoldemController::subInsureMode(Payload payload) {
    const auto message = read<wire::InsureMode>(payload);
    if (!message)
        return 0;
    auto* mode = new InsureMode();
    mode->setGameCode(message->gameCode);
    mode->setIsOpen(message->isOpen != 0);
    // As with the side pots, the record's array must be at least as long as the one on the wire.
    std::copy(std::begin(message->chairFlag), std::end(message->chairFlag), std::begin(mode->m_chairFlag));
    mode->setWaitTime(message->waitTime);
    manager()->updateGameData(mode);
    return 1;
}

// Names the chair and the indexes of the side pots it concerns. It carries no scores; those come
// with the two messages below.
int TexasHoldemController::subInsurePlayer(Payload payload) {
    const auto message = read<wire::InsurePlayer>(payload);
    if (!message)
        return 0;
    auto* offer = new InsurePlayer();
    offer->setGameCode(message->gameCode);
    offer->setChairID(message->chair);
    widen(offer->m_sidePortIndex, message->sidePortIndex);
    manager()->updateGameData(offer);
    return 1;
}

int TexasHoldemController::subInsurePlayerState(Payload payload) {
    // The purchase and the settlement share one wire layout, so only the sub command tells them
    // apart. Here the score is the amount bought.
    const auto message = read<wire::InsureScore>(payload);
    if (!message)
        return 0;
    auto* bought = new InsurePlayerState();
    bought->setGameCode(message->gameCode);
    bought->setChairID(message->chair);
    bought->setBuyScore(message->score);
    manager()->updateGameData(bought);
    return 1;
}

int TexasHoldemController::subInsureClearing(Payload payload) {
    // The same layout as for the purchase, but the score is now the amount won. A change to
    // wire::InsureScore affects both handlers.
    const auto message = read<wire::InsureScore>(payload);
    if (!message)
        return 0;
    auto* settled = new InsureClearing();
    settled->setGameCode(message->gameCode);
    settled->setChairID(message->chair);
    settled->setWinScore(message->score);
    manager()->updateGameData(settled);
    return 1;
}

}  // namespace zavolo
