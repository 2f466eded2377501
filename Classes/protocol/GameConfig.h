#pragma once

#include <string>

#include "core/Zavolo.h"
#include "core/util/DateTime.h"

namespace zavolo {

// What a table (a "game") is: where it was created from and by whom, its name and codes, its play time and its
// state. The base of every game type; TexasHoldemConfig is the one in use. It travels as JSON text (getStringData)
// inside chat messages, notices and the club game lists. Put on the autorelease pool when it is made (with new), so a
// holder keeps a RefPtr. GL thread only.
class GameConfig : public Ref {
public:
    enum GameType : int { NoGame = 0, TexasHoldem = 7 };
    // Where a table was created: the other values are the creating screens' own and pass through unchanged.
    enum CreateType : int { CreateInHall = 0, CreateInGroup = 1, CreateInClub = 2 };
    // As the server reports it; 0 also when there is no such table.
    enum GameState : int { NoState = 0, WaitingRoom = 1, Started = 2 };

    explicit GameConfig(GameType type);

    // "[Game]"; each game type names itself in the current language.
    virtual std::string getGameTypeName();
    virtual std::string getGameIcon();
    // The whole text form; the base throws std::logic_error.
    virtual std::string getStringData();

    // The text form of the fields of this class.
    std::string getJsonString();
    // Reads the fields of this class from their text form; text that does not parse changes nothing.
    void initWithJson(const std::string& json);

    // The game type written in a text form: 0 when absent, Texas Hold'em when the text does not parse.
    static int checkType(const std::string& json);
    // "<game id>_<game code>".
    std::string getDataKey();

    GameType getGameType() const { return m_gameType; }
    int getGameID() const { return m_gameID; }
    void setGameID(int gameID) { m_gameID = gameID; }
    int getGameCode() const { return m_gameCode; }
    void setGameCode(int gameCode) { m_gameCode = gameCode; }
    std::string getGameName() const { return m_gameName; }
    void setGameName(std::string name) { m_gameName = std::move(name); }
    CreateType getCreateType() const { return m_createType; }
    void setCreateType(CreateType type) { m_createType = type; }
    int getCreaterID() const { return m_createrID; }
    void setCreaterID(int createrID) { m_createrID = createrID; }
    std::string getCreaterName() const { return m_createrName; }
    void setCreaterName(std::string name) { m_createrName = std::move(name); }
    std::string getCreaterIcon() const { return m_createrIcon; }
    int getGameFromID() const { return m_gameFromID; }
    void setGameFromID(int gameFromID) { m_gameFromID = gameFromID; }
    std::string getGameFromName() const { return m_gameFromName; }
    void setGameFromName(std::string name) { m_gameFromName = std::move(name); }
    GameState getGameState() const { return m_gameState; }
    void setGameState(GameState state) { m_gameState = state; }
    // Minutes.
    int getGameTime() const { return m_gameTime; }
    void setGameTime(int minutes) { m_gameTime = minutes; }
    DateTime getCreateTime() const { return m_createTime; }
    void setCreateTime(DateTime time) { m_createTime = time; }

protected:
    GameType m_gameType;

private:
    int m_gameID = 0;
    int m_gameCode = 0;
    std::string m_gameName;
    CreateType m_createType = CreateInHall;
    int m_createrID = 0;
    std::string m_createrName;
    std::string m_createrIcon;
    int m_gameFromID = 0;
    std::string m_gameFromName;
    GameState m_gameState = NoState;
    int m_gameTime = 0;
    DateTime m_createTime;
};

}  // namespace zavolo
