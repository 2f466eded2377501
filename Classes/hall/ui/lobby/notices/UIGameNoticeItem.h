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

// One row of the game-start notice list: the table that a game-start notice announced, with its name, blinds and
// length, where it comes from and the time it has left until the table closes. A touch lights the row; a tap does
// nothing. GL thread only.
class UIGameNoticeItem : public Layout {
public:
    static constexpr std::uint8_t kRestOpacity = 100;
    static constexpr std::uint8_t kPressedOpacity = 30;

    // A row built from the host's hidden template; null when it cannot be made.
    static UIGameNoticeItem* create(GameMsgData* game, Layout* templ);

    ~UIGameNoticeItem() override;

    bool initWithData(GameMsgData* game, Layout* templ);

    // Shows the time left; true once the table has closed.
    bool checkGameClose();
    std::string getDataKey() const { return m_dataKey; }
    DateTime closeTime() const { return m_closeTime; }

private:
    std::string m_dataKey;
    // A notice of a table without a length closes a day after it came.
    DateTime m_closeTime = DateTime::Now().AddDays(1);
    Text* m_timeLeft = nullptr;
};

}  // namespace zavolo
