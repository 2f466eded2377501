#pragma once

#include <functional>
#include <map>

#include "core/Singleton.h"
#include "protocol/GameConfig.h"
#include "protocol/table/PrepareUser.h"

namespace zavolo {

// What the client knows of each table it is entering or waiting at, by table code: the table's state, the users of
// its waiting room and the callback of whoever is entering it. It learns the state from the server's waiting-room
// answers, tells the entering code through the callback, and posts the changes of the user lists for the waiting
// room screen. GL thread only.
//
// Posts, each with an object that names its table:
// - "Update_Prepare_Table_User_List" with the table's PrepareUserList;
// - "Update_Prepare_Table_User_Enter" with the PrepareUser who came;
// - "Update_Prepare_Table_User_Exit" with a PrepareUser for the one who left.
class PrepareGameManager : public Singleton<PrepareGameManager> {
public:
    // How a table is entered; it changes nothing here.
    enum EnterType : int { FromConfig = 0, FromGameList = 1, FromNotice = 2 };

    using Callback = std::function<void(GameConfig::GameState)>;

    struct GameTempData {
        int gameID = 0;
        int gameCode = 0;
        // NoState until the server has answered.
        GameConfig::GameState state = GameConfig::NoState;
        RefPtr<PrepareUserList> users;
        Callback callback;
    };

    // The server confirmed a table that the user created; the creator is its first user.
    void createGame(GameConfig* config);
    // The callback hears the table's state: at once when it is known, else when the server answers.
    void enterGame(EnterType type, int gameID, int gameCode, int userID, const Callback& callback);
    void startGame(int gameCode);
    // Posts the table's users.
    void updatePrepareUserList(int gameCode);
    void onDeletePrepareGame(int gameCode);
    void onUpdatePrepareUserEnter(int gameCode, int userID, std::string name);
    void onUpdateUserExit(int gameCode, int userID);
    void onUpdatePrepareUserList(int gameCode, RefPtr<PrepareUserList> users);
    void onUpdatePrepareUserListError(int gameCode, GameConfig::GameState state);

    // The entry of a table, or null.
    const GameTempData* find(int gameCode) const;

private:
    std::map<int, GameTempData> m_games;
};

}  // namespace zavolo
