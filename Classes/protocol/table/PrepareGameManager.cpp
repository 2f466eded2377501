/*
 * Keeps one entry per table code and moves it on as the server's answers arrive. enterGame stores
 * the callback and asks for the user list; the answer comes back through onUpdatePrepareUserList
 * or onUpdatePrepareUserListError, which set the state and run the callback. Arrivals and exits
 * change the list of a known table and are posted; for a table without an entry they do nothing.
 */
#include "protocol/table/PrepareGameManager.h"

#include <algorithm>

#include "core/Notifications.h"
#include "hall/data/UserData.h"
#include "protocol/table/TexasHoldemSender.h"

namespace zavolo {

void PrepareGameManager::createGame(GameConfig* config) {
    // A table that is already known keeps its entry, callback and users, and its creator is not
    // announced again.
    if (!config || m_games.contains(config->getGameCode()))
        return;
    const int gameCode = config->getGameCode();
    m_games[gameCode] = {.gameID = config->getGameID(),
                         .gameCode = gameCode,
                         .state = config->getGameState(),
                         .users = makeRef<PrepareUserList>(gameCode)};
    const UserData* user = UserData::getInstance();
    // The entry must be in the map first, since an arrival at an unknown table is ignored.
    onUpdatePrepareUserEnter(gameCode, user->getUserID(), user->getUserName());
}

void PrepareGameManager::enterGame(EnterType /*type*/, int gameID, int gameCode, int userID, const Callback& callback) {
    const auto found = m_games.find(gameCode);
    if (found == m_games.end()) {
        m_games[gameCode] = {
            .gameID = gameID, .gameCode = gameCode, .users = makeRef<PrepareUserList>(gameCode), .callback = callback};
        // The entry is stored before the request goes out, because an answer for a table without
        // an entry is dropped.
        TexasHoldemSender::sendRequestPrepareUserList(gameID, gameCode, userID);
        return;
    }
    GameTempData& game = found->second;
    // A table has one callback; a second enterGame replaces the first one's.
    game.callback = callback;
    // No answer yet: a state of none would say that the table is gone, so ask again and wait.
    if (game.state == GameConfig::NoState) {
        TexasHoldemSender::sendRequestPrepareUserList(gameID, gameCode, userID);
        return;
    }
    if (game.callback)
        game.callback(game.state);
}

void PrepareGameManager::startGame(int gameCode) {
    const auto found = m_games.find(gameCode);
    // A later enterGame then calls back at once with Started instead of asking the server.
    if (found != m_games.end())
        found->second.state = GameConfig::Started;
}

void PrepareGameManager::updatePrepareUserList(int gameCode) {
    const auto found = m_games.find(gameCode);
    if (found != m_games.end())
        post(notification::kUpdatePrepareTableUserList, found->second.users.get());
}

void PrepareGameManager::onDeletePrepareGame(int gameCode) {
    m_games.erase(gameCode);
}

void PrepareGameManager::onUpdatePrepareUserEnter(int gameCode, int userID, std::string name) {
    const auto found = m_games.find(gameCode);
    if (found == m_games.end())
        return;
    std::vector<RefPtr<PrepareUser>>& users = found->second.users->m_users;
    // A user who is already listed is not added or posted twice, as when the server also reports
    // the creator whom createGame added.
    if (std::ranges::any_of(users, [userID](const auto& user) { return user->getUserID() == userID; }))
        return;
    users.push_back(makeRef<PrepareUser>(gameCode, userID, std::move(name)));
    post(notification::kUpdatePrepareTableUserEnter, users.back().get());
}

void PrepareGameManager::onUpdateUserExit(int gameCode, int userID) {
    const auto found = m_games.find(gameCode);
    if (found == m_games.end())
        return;
    std::vector<RefPtr<PrepareUser>>& users = found->second.users->m_users;
    const auto user = std::ranges::find_if(users, [userID](const auto& user) { return user->getUserID() == userID; });
    if (user == users.end())
        return;
    // Keeps the user alive after the erase, so that the post still has an object to name.
    const RefPtr<PrepareUser> gone = *user;
    users.erase(user);
    post(notification::kUpdatePrepareTableUserExit, gone.get());
}

void PrepareGameManager::onUpdatePrepareUserList(int gameCode, RefPtr<PrepareUserList> users) {
    const auto found = m_games.find(gameCode);
    if (found == m_games.end() || !users)
        return;
    GameTempData& game = found->second;
    // The answer replaces the old list and is not merged: a user who is missing from it is gone.
    game.users = std::move(users);
    post(notification::kUpdatePrepareTableUserList, game.users.get());
    game.state = GameConfig::WaitingRoom;
    // The callback may enter another table, which changes the map.
    if (const Callback callback = game.callback)
        callback(GameConfig::WaitingRoom);
}

void PrepareGameManager::onUpdatePrepareUserListError(int gameCode, GameConfig::GameState state) {
    const auto found = m_games.find(gameCode);
    if (found == m_games.end())
        return;
    found->second.state = state;
    // Works on a copy, because the callback may remove the entry and with it the function that is
    // running.
    const Callback callback = found->second.callback;
    if (callback)
        callback(state);
    // Erased by code and not by iterator, which the callback may have made invalid. Another state,
    // such as Started, keeps the entry, and the next enterGame answers from it.
    if (state == GameConfig::NoState)
        m_games.erase(gameCode);
}

const PrepareGameManager::GameTempData* PrepareGameManager::find(int gameCode) const {
    const auto found = m_games.find(gameCode);
    // The pointer leads into the map and holds until this table's entry is erased.
    return found == m_games.end() ? nullptr : &found->second;
}

}  // namespace zavolo
