#pragma once

#include "core/view/UIBase.h"

namespace engine {
class ListView;
}  // namespace engine

namespace zavolo {

class GameClosingData;

// The final results of a table, which slide down from the top edge when the table closes: the viewer's own result,
// the table's hands, biggest pot and buy-ins with its three ranked players, and every player who bought in, the
// biggest winner first, under the table's insurance result. Its exit leaves the table. It sends nothing; the rows are
// built anew from each results record of this table. The table view makes it once; GL thread only.
class UIClosing : public UIBase {
public:
    static constexpr const char* kInsureIcon = "res/ui/texasholdem/th_insure_icon.png";

    // Null without a layout.
    static UIClosing* create(Layout* layout);
    ~UIClosing() override;

    // Only results of this table are shown.
    void setGameCode(int gameCode) { m_gameCode = gameCode; }
    // Opens the panel if it is not open, and fills it from `record` when the record is of this table. The record
    // stays the caller's; its player list is sorted, biggest win first.
    void gameClosing(GameClosingData* record);

    ListView* getList() const { return m_list; }

protected:
    void delayInit() override;
    void actionShow(void* data) override;
    void actionHidden() override;

private:
    void leaveTable();
    void addHeaders(const GameClosingData& record);
    void addPlayers(GameClosingData& record);

    Layout* m_personalHeader = nullptr;
    Layout* m_summaryHeader = nullptr;
    Layout* m_playerHeader = nullptr;
    Layout* m_personalRow = nullptr;
    Layout* m_summaryRow = nullptr;
    Layout* m_playerRow = nullptr;
    ListView* m_list = nullptr;
    int m_gameCode = 0;
};

}  // namespace zavolo
