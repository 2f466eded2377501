#pragma once

#include "core/Singleton.h"
#include "protocol/IMessageController.h"

namespace zavolo {

class TexasHoldemConfig;
namespace wire {
struct TableRecord;
}

// Receives the table traffic (main 199, 200 and 208) from the hall handler. It handles the table-entry error
// (199/59), the configuration sent on entry (199/60), a club's game list (208/1) and its player counts (208/2)
// itself, then passes every message on to the current table-game controller and answers its result. Tables keep
// being created, started and dismissed while none is set (after a table was left, say), so main 199 then goes to the
// table-game controller all the same; with none set, the rest are answered false. GL thread only.
//
// Posts "Get_Game_Failed" with a ViewData {ErrorCode} and then "Game_Start_Data_Delete" with a ViewData {GameCode}
// on 199/59, and "Get_Game_Config" with the TexasHoldemConfig on 199/60.
class GameMessageController final : public IMessageController, public Singleton<GameMessageController> {
public:
    bool handleMessage(int mainCmdId, int subCmdId, void* data, unsigned short len) override;

    // Not owned; null clears it.
    void setGameController(IMessageController* controller) { m_gameController = controller; }
    IMessageController* getGameController() const { return m_gameController; }

private:
    void subEnterTableError(ByteView payload);
    void subUpdateGameConfigAtEnterTable(ByteView payload);
    void subGetGameList(ByteView payload);
    void subGetGamePlayerCount(ByteView payload);
    // The configuration of a table being entered: every field of the record, the insurance flag too. Autoreleased.
    static TexasHoldemConfig* getTexasHoldemConfig(const wire::TableRecord& record);

    IMessageController* m_gameController = nullptr;
};

}  // namespace zavolo
