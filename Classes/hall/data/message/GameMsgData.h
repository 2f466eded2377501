#pragma once

#include <string>

#include "core/Zavolo.h"

namespace zavolo {

class GameConfig;

// A game notice: a table that has started and that the user can open again from the game list, kept as one flat
// JSON object under "<table code>_4", the name of that table's voice-clip folder too. Unlike the other message
// records it is not autoreleased: its creator holds the one reference (make it with makeRef<>()).
class GameMsgData : public Ref {
public:
    // The table's code and configuration text; it came from its club or conversation target, or, when it has none,
    // from its creator.
    explicit GameMsgData(GameConfig* config);
    GameMsgData(int tableCode, int fromID, std::string configText);
    explicit GameMsgData(const std::string& text);

    virtual std::string getStringData() const;
    std::string getDataKey() const;

    int getGameCode() const { return m_gameCode; }
    int getGameFromID() const { return m_gameFromID; }
    std::string getGameConfig() const { return m_gameConfig; }
    // Set on a notice that is to be removed rather than stored.
    bool getToDelete() const { return m_toDelete; }
    void setToDelete(bool toDelete) { m_toDelete = toDelete; }

private:
    int m_gameCode = 0;
    int m_gameFromID = 0;
    std::string m_gameConfig;
    bool m_toDelete = false;
};

}  // namespace zavolo
