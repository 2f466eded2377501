/*
 * Serves a club's game screen from memory first and from the server second: a refresh hands over
 * what is held and asks for what is absent or old. The answers come in through updateGameList and
 * updateGamePlayerCount, which store them before they call the screen. Either answer may come
 * first and makes the entry, so an entry can hold counts without games or games without counts.
 */
#include "hall/data/clubs/ClubGameManager.h"

#include "protocol/table/TexasHoldemSender.h"

namespace zavolo {
namespace {

// Game lists of this cache are always a club's.
constexpr int kClubTarget = 2;
// Player counts younger than this are shown again rather than asked for.
constexpr double kCountsFreshSeconds = 30.0;

}  // namespace

void ClubGameManager::updateByTargetID(int targetID, int sinceTime) {
    const TargetGameData* entry = getTargetGameData(targetID);
    if (!entry) {
        askForGames(targetID, aDayAgo());
        sendGetGamePlayerCountList(targetID, kClubTarget);
        return;
    }
    // Player counts alone can have made the entry; with no held game to start from, the whole last
    // day is asked for.
    if (entry->games.empty()) {
        askForGames(targetID, aDayAgo());
    } else {
        // Copied before the callback runs, since a change it makes to the cache could leave
        // `entry` dangling.
        const DateTime listTime = entry->listTime;
        updateNewGameList(targetID, sinceTime);
        askForGames(targetID, listTime);
    }
    // The callback may have changed the cache.
    entry = getTargetGameData(targetID);
    // Counts 29 seconds old are shown and end the refresh; at 30 they are asked for again. The
    // callback gets a copy, which outlives a change it makes to the entry.
    if (entry && entry->counts && (DateTime::Now() - entry->countsTime).TotalSeconds() < kCountsFreshSeconds) {
        if (m_playerCountCallback)
            m_playerCountCallback(targetID, std::vector(*entry->counts));
        return;
    }
    sendGetGamePlayerCountList(targetID, kClubTarget);
}

void ClubGameManager::updateGameList(int targetID, GameList games, int newestTime) {
    if (games.empty())
        return;
    // From the first new game on; all held games when none is new.
    std::optional<int> since;
    const auto found = m_targets.find(targetID);
    TargetGameData* entry = nullptr;
    if (found == m_targets.end()) {
        entry = &newEntry(targetID);
        entry->games = std::move(games);
    } else {
        entry = &found->second;
        // The map runs in ascending time, so the first insertion that succeeds is the oldest new
        // game. One second less lets the strict search in updateNewGameList include it: with 100
        // and 200 held, an answer of 150 and 200 gives 149, and the callback gets 150 and 200. A
        // game already held keeps its text.
        for (auto& [createTime, text] : games) {
            const bool isNew = entry->games.try_emplace(createTime, std::move(text)).second;
            if (isNew && !since)
                since = createTime - 1;
        }
    }
    // Before the callback, so that a refresh it starts asks from the newest game.
    entry->listTime = DateTime(newestTime);
    updateNewGameList(targetID, since.value_or(0));
}

void ClubGameManager::updateGamePlayerCount(int targetID, const std::vector<GamePlayerCount>& counts) {
    // An empty answer keeps the former counts and their time.
    if (counts.empty())
        return;
    const auto found = m_targets.find(targetID);
    TargetGameData& entry = found == m_targets.end() ? newEntry(targetID) : found->second;
    entry.counts = counts;
    entry.countsTime = DateTime::Now();
    if (m_playerCountCallback)
        m_playerCountCallback(targetID, counts);
}

void ClubGameManager::updateNewGameList(int targetID, int sinceTime) {
    const auto found = m_targets.find(targetID);
    if (found == m_targets.end())
        return;
    // The texts are copied out, so the callback does not read from the cache itself.
    std::vector<std::string> texts;
    const GameList& games = found->second.games;
    for (auto game = games.upper_bound(sinceTime); game != games.end(); ++game)
        texts.push_back(game->second);
    if (m_gameListCallback && !texts.empty())
        m_gameListCallback(targetID, texts);
}

void ClubGameManager::setUpdateGamelList(int /*targetID*/, GameListCallback callback) {
    // An empty callback leaves the former one in place; cleanUpdateCallback is what drops it.
    if (callback)
        m_gameListCallback = std::move(callback);
}

void ClubGameManager::setUpdateGamePlayerCount(int /*targetID*/, PlayerCountCallback callback) {
    if (callback)
        m_playerCountCallback = std::move(callback);
}

void ClubGameManager::cleanUpdateCallback() {
    m_gameListCallback = nullptr;
    m_playerCountCallback = nullptr;
}

void ClubGameManager::reset() {
    cleanUpdateCallback();
    m_targets.clear();
}

void ClubGameManager::sendGetGameConfigList(int targetID, int kind, DateTime since) {
    if (!TexasHoldemSender::sendGetGameList(targetID, kind, since))
        logWarning("the games of club {} could not be asked for", targetID);
}

void ClubGameManager::sendGetGamePlayerCountList(int targetID, int kind) {
    if (!TexasHoldemSender::sendGetGamePlayerCount(targetID, kind))
        logWarning("the player counts of club {} could not be asked for", targetID);
}

const ClubGameManager::TargetGameData* ClubGameManager::getTargetGameData(int targetID) const {
    const auto found = m_targets.find(targetID);
    return found == m_targets.end() ? nullptr : &found->second;
}

// For clubs without an entry only: on a held one it would set the list time back by up to a day's
// games.
ClubGameManager::TargetGameData& ClubGameManager::newEntry(int targetID) {
    TargetGameData& entry = m_targets[targetID];
    entry.targetID = targetID;
    entry.listTime = aDayAgo();
    return entry;
}

void ClubGameManager::askForGames(int targetID, DateTime since) {
    sendGetGameConfigList(targetID, kClubTarget, since);
}

DateTime ClubGameManager::aDayAgo() {
    return DateTime::Now().AddDays(-1);
}

}  // namespace zavolo
