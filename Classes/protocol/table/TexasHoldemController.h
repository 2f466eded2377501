#pragma once

#include "core/Singleton.h"
#include "engine/base/Bytes.h"
#include "protocol/IMessageController.h"

namespace zavolo {

// Turns the table messages of the game server into effects on the client: table event records and player changes
// for the table player manager, waiting-room changes, stored game notices, chat for the table and for game chats, and
// notifications for the lobby and table screens. Main 199 carries tables, seats and waiting rooms; main 200 the
// running hand, insurance and the table's closing. Installed as the current table-game controller while a table is
// entered or played; keeps nothing between messages. Any payload is safe: a record is read only when the payload
// holds it whole. GL thread only.
class TexasHoldemController final : public IMessageController, public Singleton<TexasHoldemController> {
public:
    bool handleMessage(int mainCmdId, int subCmdId, void* data, unsigned short len) override;

    // Each answers 1 when the message was processed, 0 when not.
    int subGameUserMsg(int subCmdId, void* data, unsigned short len);
    int subGameMsg(int subCmdId, void* data, unsigned short len);

private:
    using Payload = ByteView;

    int subCreateTableSuccess(Payload payload);
    int subCreateTableFailure(Payload payload);
    int subStartTable(Payload payload);
    int subStartTableError(Payload payload);
    int subDismissTable(Payload payload);
    int subDismissTableError(Payload payload);
    int subExitTable(Payload payload);
    int subExitTableError(Payload payload);
    int subEnterTable(Payload payload);
    int subTableWaitUser(Payload payload);
    int subRequestWaitUser(Payload payload);
    int subRequestWaitUserError(Payload payload);
    int subBuyScoreSuccess(Payload payload);
    int subBuyScoreError(Payload payload);
    int subBuyScoreWait(Payload payload);
    int subBuyScoreApply(Payload payload);
    int subGameChat(Payload payload);
    int subUpdateUserInfo(Payload payload);
    int subUserState(Payload payload);
    int subGameScene(Payload payload);
    int subStatePause(Payload payload);
    int subSetAutoBuyScore(Payload payload);
    int subStateStart(Payload payload);

    int subGameStart(Payload payload);
    int subAddScore(Payload payload);
    int subSendCard(Payload payload);
    int subGameEnd(Payload payload);
    int subUpdateGameBuyScorePlayer(Payload payload);
    int subGameReview(Payload payload);
    int subUpdateGameLookonPlayer(Payload payload);
    int subGameClosingData(Payload payload);
    int subShareHandPoker(Payload payload);
    int subUpdateSidePortData(Payload payload);
    int subInsureMode(Payload payload);
    int subInsurePlayer(Payload payload);
    int subInsurePlayerState(Payload payload);
    int subInsureClearing(Payload payload);
};

}  // namespace zavolo
