/*
 * Drives a simulated hand of poker from taps on a debug panel and checks what the table view shows
 * after each stage. The fixture signs a user in, opens the view by name with a started game, and
 * lays the panel over it. Each record the panel makes goes to the table-game manager, whose
 * effects are played out as queued steps, so the test waits for the queue to empty before it reads
 * most results. The stages depend on each other: seats, blinds, bets, board cards and scores all
 * carry over to the next.
 */
#include "core/Languages.h"
#include "core/view/ViewFactory.h"
#include "core/view/ViewManager.h"
#include "debug/GameDataControl.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "hall/data/UserData.h"
#include "protocol/TexasHoldemConfig.h"
#include "protocol/table/GameFactory.h"
#include "protocol/table/GameStateManager.h"
#include "protocol/table/TexasHoldemManager.h"
#include "table/TableChair.h"
#include "table/TexasHoldemView.h"
#include "table/UIMyOperate.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

constexpr int kCode = 482910;
constexpr int kMe = 1001;

// The real table view, opened by name with no server behind it, and the simulator panel over it, whose records go
// through the table-game manager as the server's would.
class TableSimulatorTest : public EngineTest {
protected:
    TableSimulatorTest() {
        UserData::getInstance()->setUserID(kMe);
        UserData::getInstance()->setUserName("Me");
        UserData::getInstance()->setScore(50000);
        GameFactory::getInstance()->setGameScreens(
            {.tableView = [](GameConfig* config) -> ViewBase* { return TexasHoldemView::create(config); },
             .configForm = {},
             .waitingRoomPanel = {}});
        ViewManager::getInstance()->SetViewFactory(new ViewFactory);

        auto* config = new TexasHoldemConfig();
        config->setGameCode(kCode);
        config->setGameName("Simulated table");
        config->setCreaterID(kMe);
        config->setSmallBlind(5);
        config->setBigBlind(10);
        config->setGameState(GameConfig::Started);
        ViewManager::getInstance()->GotoView("GameView", config, ViewManager::Default, 0);
        step(3);
        // If the cast gives null the constructor stops with both members empty. A gtest ASSERT
        // cannot be used in a constructor, so the test body checks view before it does anything
        // else.
        view = dynamic_cast<TexasHoldemView*>(ViewManager::getInstance()->GetCurrentView());
        if (!view)
            return;
        panel = GameDataControl::create(
            config, [](GameDataBase* record) { TexasHoldemManager::getInstance()->updateGameData(record); });
        panel->setScale(0.6F);
        // The height is multiplied by the same 0.6 as the scale, so the position follows the drawn
        // size: a panel 1000 high would go to y = 584.
        panel->setPosition(8, 1334 - 150 - 0.6F * panel->contentSize().height);
        view->addChild(panel.get(), kOverTable);
        step(2);
    }

    static constexpr int kOverTable = 5000;

    // Plays out what the taps queued, on the running clock.
    void settle() {
        // A failed ASSERT here returns from this helper only, and the test body carries on.
        ASSERT_TRUE(advanceUntil([] { return GameStateManager::getInstance()->isIdle(); }, 30));
        advance(0.5F);
    }
    void tapRow(int chair, std::string_view button) {
        auto* list = dynamic_cast<ListView*>(panel->descendantByName("lv_playerlist"));
        ASSERT_NE(list, nullptr);
        // The row is scrolled to before its button's world position is read, because the tap lands
        // on screen coordinates. The button is then looked up inside that row, as the rows share
        // button names.
        list->jumpToItem(chair);
        step();
        Node* target = list->item(chair)->descendantByName(button);
        ASSERT_NE(target, nullptr);
        tapAt(target->worldBox().centre());
    }
    int boardShown() const {
        int shown = 0;
        for (int position = 0; position < TexasHoldemView::kBoardCount; ++position) {
            ImageView* card = view->getBoardImage(position);
            // A null image counts as not shown, just like a hidden one.
            shown += card && card->isVisible() ? 1 : 0;
        }
        return shown;
    }

    RefPtr<TexasHoldemView> view;
    RefPtr<GameDataControl> panel;
};

TEST_F(TableSimulatorTest, ThePanelsButtonsPlayAHandOnTheTable) {
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < 3; ++i)
        tap("btn_addplayer");
    settle();
    EXPECT_EQ(view->getOwnChair(), 0);
    for (int chair = 0; chair < 3; ++chair) {
        ASSERT_NE(view->getChair(chair), nullptr);
        EXPECT_TRUE(view->getChair(chair)->getIsSitDown()) << chair;
        EXPECT_EQ(view->getChair(chair)->getTotalScore(), 1000) << chair;
    }
    saveScreen("TableSimulator_seated");

    // Three players: the button on chair 2, the blinds on 0 and 1, and the player, on chair 0, first to act.
    tap("btn_gamestart");
    settle();
    EXPECT_TRUE(view->getIsInHand());
    EXPECT_EQ(view->getCurrentActor(), 0);
    EXPECT_TRUE(view->getMyOperate()->isVisible());
    saveScreen("TableSimulator_dealt");

    tapRow(0, "btn_raise");
    settle();
    EXPECT_EQ(view->getCurrentActor(), 1);
    // No settle comes between these two taps, so the fold and the raise are left to play out
    // together.
    tapRow(1, "btn_fold");
    tapRow(2, "btn_raise");
    settle();
    EXPECT_EQ(view->getCurrentActor(), -1);

    tap("btn_GameSendCard");
    settle();
    EXPECT_EQ(boardShown(), 3);
    tap("btn_GameSendCard");
    settle();
    EXPECT_EQ(boardShown(), 5);
    saveScreen("TableSimulator_river");

    tap("btn_GameEnd");
    // A fixed wait is used in place of settle, so that the ended state is read before the queue
    // has run out.
    advance(1.5F);
    EXPECT_TRUE(view->getIsHandEnded());
    saveScreen("TableSimulator_showdown");
    settle();
    // The fixed result: chair 0 takes what the other two lost.
    EXPECT_EQ(view->getChair(0)->getTotalScore(), 2400);
    EXPECT_EQ(view->getChair(1)->getTotalScore(), 200);

    // The last player leaves the table.
    tap("btn_deleteplayer");
    settle();
    EXPECT_FALSE(view->getChair(2)->getIsSitDown());
}

}  // namespace
}  // namespace zavolo
