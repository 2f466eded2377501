/*
 * Sorts table messages by main and sub command, reads the four kinds it knows into records, and
 * then offers every message to the table-game controller. Entry messages become notifications,
 * while club game lists and player counts go to ClubGameManager. A payload that yields no record
 * is ignored here but still passed on. m_gameController decides where later messages go, and both
 * setGameController and an entry configuration change it.
 */
#include "protocol/table/GameMessageController.h"

#include <map>
#include <string>
#include <vector>

#include "core/Notifications.h"
#include "core/view/ViewData.h"
#include "hall/data/clubs/ClubGameManager.h"
#include "protocol/GamePlayerCount.h"
#include "protocol/TexasHoldemConfig.h"
#include "protocol/table/PrepareGameManager.h"
#include "protocol/table/TexasHoldemController.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/TableMessages.h"
#include "protocol/wire/TableRecord.h"

namespace zavolo {
namespace {

using namespace cmd;
namespace note = notification;

}  // namespace

bool GameMessageController::handleMessage(int mainCmdId, int subCmdId, void* data, unsigned short len) {
    // A null pointer becomes an empty view whatever len says, so the readers below do not get a
    // null paired with a length.
    const ByteView payload = data ? ByteView(static_cast<const std::uint8_t*>(data), len) : ByteView();
    if (mainCmdId == kMainGameUser && subCmdId == game_user::kEnterTableError)
        subEnterTableError(payload);
    else if (mainCmdId == kMainGameUser && subCmdId == game_user::kGameConfigAtEnter)
        subUpdateGameConfigAtEnterTable(payload);
    else if (mainCmdId == kMainGameList && subCmdId == game_list::kGameList)
        subGetGameList(payload);
    else if (mainCmdId == kMainGameList && subCmdId == game_list::kPlayerCounts)
        subGetGamePlayerCount(payload);

    // Read after the handlers above, because an entry configuration replaces m_gameController;
    // that same message then already reaches the controller it installed.
    IMessageController* controller = m_gameController;
    if (!controller && mainCmdId == kMainGameUser)
        controller = TexasHoldemController::getInstance();
    // The result is the controller's alone: a club list handled above is still answered false when
    // no controller is set.
    return controller && controller->handleMessage(mainCmdId, subCmdId, data, len);
}

void GameMessageController::subEnterTableError(ByteView payload) {
    // Without a record there is no game code to report, so nothing is posted and
    // PrepareGameManager is not told.
    const auto record = readRecord<wire::EnterTableError>(payload);
    if (!record)
        return;
    const int gameCode = record->gameCode;
    auto* failure = make<ViewData>();
    failure->setInt("ErrorCode", record->errorCode);
    post(note::kGetGameFailed, failure);
    auto* deleted = make<ViewData>();
    deleted->setInt("GameCode", gameCode);
    post(note::kGameStartDataDelete, deleted);
    PrepareGameManager::getInstance()->onDeletePrepareGame(gameCode);
}

void GameMessageController::subUpdateGameConfigAtEnterTable(ByteView payload) {
    const auto record = readRecord<wire::TableRecord>(payload);
    if (!record || record->gameType != GameConfig::TexasHoldem)
        return;
    TexasHoldemConfig* config = getTexasHoldemConfig(*record);
    // Installed before the notification, so a listener that opens the table finds the controller
    // in place.
    m_gameController = TexasHoldemController::getInstance();
    post(note::kGetGameConfig, config);
}

TexasHoldemConfig* GameMessageController::getTexasHoldemConfig(const wire::TableRecord& record) {
    return TexasHoldemConfig::createFromRecord(record, true);
}

void GameMessageController::subGetGameList(ByteView payload) {
    const std::vector<wire::TableRecord> records = readRecords<wire::TableRecord>(payload);
    // The empty test must come first, since front() needs an element. The first record's game type
    // stands for the whole list.
    if (records.empty() || records.front().gameType != GameConfig::TexasHoldem)
        return;
    // The first table names the list's owner: only a club's list is kept.
    if (records.front().createType != GameConfig::CreateInClub)
        return;
    ClubGameManager::GameList games;
    // Creation times of 100, 250 and 250 give a newest of 250 and two entries, as try_emplace
    // keeps the first record for a time already present.
    int newest = 0;
    for (const wire::TableRecord& record : records) {
        const RefPtr<TexasHoldemConfig> config = TexasHoldemConfig::createFromRecord(record, false);
        const int created = config->getCreateTime().TimeSeconds();
        newest = std::max(newest, created);
        games.try_emplace(created, config->getStringData());
    }
    ClubGameManager::getInstance()->updateGameList(records.front().gameFromID, std::move(games), newest);
}

void GameMessageController::subGetGamePlayerCount(ByteView payload) {
    const std::vector<wire::TablePlayerCount> entries = readRecords<wire::TablePlayerCount>(payload);
    // The first entry settles the kind and the club for the whole batch, though each copy below
    // keeps its own target.
    if (entries.empty() || entries.front().targetKind != GameConfig::CreateInClub)
        return;
    std::vector<GamePlayerCount> counts;
    counts.reserve(entries.size());
    for (const wire::TablePlayerCount& entry : entries)
        counts.push_back({.m_targetID = entry.targetID,
                          .m_targetKind = entry.targetKind,
                          .m_gameCode = entry.gameCode,
                          .m_playerCount = entry.players,
                          .m_seatCount = entry.seats});
    ClubGameManager::getInstance()->updateGamePlayerCount(entries.front().targetID, counts);
}

}  // namespace zavolo
