#pragma once

#include <string>

#include "core/Zavolo.h"
#include "core/util/DateTime.h"
#include "engine/ui/Layout.h"

namespace engine {
class Text;
}

namespace zavolo {

class GameMsgData;

// One row of the game list: a table announced to the user by a stored game notice, with its creator's avatar, its
// name, blinds, length, where it comes from and the time it has left. A tap enters the table. GL thread only.
class UIGameItem : public Layout {
public:
    // A row built from the list's hidden template; null when the template lacks what a row needs.
    static UIGameItem* create(GameMsgData* game, Layout* templ);

    bool initWithData(GameMsgData* game, Layout* templ);

    // Shows the time left; true once it is up.
    bool checkGameClose();
    void clickEnterGame();

    int getGameCode() const { return m_gameCode; }
    std::string getDataKey() const { return m_dataKey; }

private:
    int m_gameCode = 0;
    std::string m_configText;
    std::string m_dataKey;
    Text* m_timeLeft = nullptr;
    DateTime m_endTime;
};

}  // namespace zavolo
