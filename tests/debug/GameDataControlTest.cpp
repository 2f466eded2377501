/*
 * Taps the buttons of the debug panel and checks the records it reports, the rows it lists and the
 * state it keeps. openPanel gives the panel a sink that stores each record in order, and
 * reported() and last() pick them out by type. Tests that seat players first often clear the
 * records afterwards, so that only those of the step under test remain. The scores, cards and
 * results that the panel deals out are fixed, so they are compared as plain numbers.
 */
#include "core/Languages.h"
#include "debug/GameDataControl.h"
#include "engine/scene/Director.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "protocol/TexasHoldemConfig.h"
#include "protocol/records/GameEnd.h"
#include "protocol/records/GameLookOn.h"
#include "protocol/records/GameOperate.h"
#include "protocol/records/GameSendPoker.h"
#include "protocol/records/GameSitDown.h"
#include "protocol/records/GameStart.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using testing::ElementsAre;
using Opt = GameOperate::GameOptType;

constexpr int kCode = 482910;
constexpr int kMe = 1001;

// The panel alone on a screen, with the player signed in; what it reports is kept.
class GameDataControlTest : public EngineTest {
protected:
    GameDataControlTest() {
        // The panel seats the signed-in user in chair 0, so the user must be set before anyone is
        // seated.
        UserData::getInstance()->setUserID(kMe);
        UserData::getInstance()->setUserName("Me");
        // The layouts take their texts from the language table, as in the program.
        Languages::getInstance();
        openPanel();
    }

    // A new panel on a screen of its own.
    void openPanel() {
        // Records of an earlier panel would otherwise be counted with those of the new one.
        records.clear();
        auto* config = new TexasHoldemConfig();
        config->setGameCode(kCode);
        // The sink gets a bare pointer; the RefPtr made from it keeps the record alive for the
        // checks that follow.
        panel = GameDataControl::create(config, [this](GameDataBase* record) { records.emplace_back(record); });
        auto* scene = make<Scene>();
        scene->addChild(panel.get());
        panel->setPosition(15, 300);
        director().runWithScene(scene);
        step(2);
    }

    // Goes through the button, so the panel's limit holds: seat(10) leaves nine players.
    void seat(int players) {
        for (int i = 0; i < players; ++i)
            tap("btn_addplayer");
    }
    // Taps a button of the row of `chair`.
    void tapRow(int chair, std::string_view button) {
        // The row's index equals the chair, because chairs fill from 0 upwards and the last one is
        // freed first.
        Node* row = list()->item(chair);
        ASSERT_NE(row, nullptr);
        Node* target = row->descendantByName(button);
        ASSERT_NE(target, nullptr);
        // A row further down may lie outside the visible part of the list. The list jumps to it
        // and a frame passes before the button's place is read, or the tap could land elsewhere.
        list()->jumpToItem(chair);
        step();
        tapAt(target->worldBox().centre());
    }
    ListView* list() const { return dynamic_cast<ListView*>(find("lv_playerlist")); }
    // The row must exist. "(none)" tells a missing label from one that is empty.
    std::string rowText(int chair, std::string_view name) const {
        auto* text = dynamic_cast<Text*>(list()->item(chair)->descendantByName(name));
        return text ? text->string() : "(none)";
    }
    // Keeps the order of reporting. The pointers are borrowed from `records`, so they must not be
    // used after it is cleared or a new panel is opened.
    template <class Record>
    std::vector<Record*> reported() const {
        std::vector<Record*> found;
        for (const RefPtr<GameDataBase>& record : records) {
            if (auto* typed = recordAs<Record>(record.get()))
                found.push_back(typed);
        }
        return found;
    }
    // Null when no record of this type has come, so tests assert on it before reading further.
    template <class Record>
    Record* last() const {
        const std::vector<Record*> found = reported<Record>();
        return found.empty() ? nullptr : found.back();
    }

    RefPtr<GameDataControl> panel;
    std::vector<RefPtr<GameDataBase>> records;
};

TEST_F(GameDataControlTest, SeatsUpToNinePlayersWithTheSignedInUserFirst) {
    // One tap more than there are chairs; the tenth must report nothing and add no row.
    seat(10);
    const std::vector<GameSitDown*> seated = reported<GameSitDown>();
    ASSERT_EQ(seated.size(), 9U);
    EXPECT_EQ(seated[0]->getPlayerID(), kMe);
    EXPECT_EQ(seated[0]->getPlayerName(), "Me");
    EXPECT_EQ(seated[0]->getChairNum(), 0);
    // Chair 0 carries the signed-in user's ID and name, while the others get made-up ones.
    EXPECT_EQ(seated[1]->getPlayerID(), 12);
    EXPECT_EQ(seated[1]->getPlayerName(), "Name_12");
    EXPECT_EQ(seated[1]->getChairNum(), 1);
    EXPECT_EQ(seated[8]->getChairNum(), 8);
    for (GameSitDown* record : seated) {
        EXPECT_EQ(record->getTogalScore(), 1000);
        EXPECT_EQ(record->getGameCode(), kCode);
    }
    ASSERT_EQ(list()->itemCount(), 9);
    EXPECT_EQ(rowText(1, "txt_chairno"), "1");
    EXPECT_EQ(rowText(1, "txt_tablecode"), "482910");
    EXPECT_EQ(rowText(1, "txt_playerid"), "12");
    EXPECT_EQ(rowText(1, "txt_addscore"), "0");
    EXPECT_EQ(rowText(1, "txt_isfold"), "0");
    EXPECT_EQ(rowText(1, "txt_word_0"), "Chair");
    EXPECT_FALSE(find("ly_player")->isVisible());
    saveScreen("GameDataControl");
}

TEST_F(GameDataControlTest, ThePanelSpeaksChineseToo) {
    Languages::getInstance()->setLocalLanguage(Languages::kChinese);
    // The panel of the constructor was built with the earlier language, so a new one is needed to
    // show the change.
    openPanel();
    seat(2);
    EXPECT_EQ(rowText(0, "txt_word_0"), Languages::getInstance()->getStringForKey("SimChair"));
    // The comparison with the table alone would also pass if the table still gave the English
    // word.
    EXPECT_NE(rowText(0, "txt_word_0"), "Chair");
    saveScreen("GameDataControl_zh");
}

TEST_F(GameDataControlTest, RemovingAPlayerFreesTheLastChair) {
    // With nobody seated the button has no one to remove and reports nothing.
    tap("btn_deleteplayer");
    EXPECT_TRUE(records.empty());
    seat(2);
    tap("btn_deleteplayer");
    const GameLookOn* left = last<GameLookOn>();
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->getChairNum(), 1);
    EXPECT_EQ(left->getPlayerID(), 12);
    EXPECT_EQ(left->getGameCode(), kCode);
    ASSERT_EQ(list()->itemCount(), 1);
    // A row's tag is its player's ID, so this shows that the signed-in user is the one who stayed.
    EXPECT_EQ(list()->item(0)->tag(), kMe);
    // The next player takes the freed chair again.
    tap("btn_addplayer");
    EXPECT_EQ(last<GameSitDown>()->getChairNum(), 1);
}

TEST_F(GameDataControlTest, AHandStartPostsTheBlindsAndAsksTheSmallBlindToAct) {
    struct Case {
        int players;
        int button, smallBlind, bigBlind;
    };
    // The blinds are the two chairs after the button, wrapping at the number of players. With
    // three players and the button at 2, the small blind is (2 + 1) % 3 = 0 and the big blind (2 +
    // 2) % 3 = 1. With two players the wrap brings the big blind back to the button, chair 0.
    for (const Case c : {Case{2, 0, 1, 0}, Case{3, 2, 0, 1}, Case{5, 2, 3, 4}}) {
        SCOPED_TRACE(c.players);
        // Seats stay taken on a panel, so each case needs a new one.
        openPanel();
        seat(c.players);
        records.clear();
        tap("btn_gamestart");
        // The start must come first and the request to act second, since the checks below go by
        // position.
        ASSERT_EQ(records.size(), 2U);
        const auto* start = recordAs<GameStart>(records[0].get());
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->getButtonPlayer(), c.button);
        EXPECT_EQ(start->getSmallBlindPlayer(), c.smallBlind);
        EXPECT_EQ(start->getBigBlindPlayer(), c.bigBlind);
        EXPECT_EQ(start->getSmallBlindScore(), 5);
        // The pot already holds both blinds, 5 + 10.
        EXPECT_EQ(start->getPotScore(), 15);
        for (int chair = 0; chair < 9; ++chair) {
            // The arrays cover all nine chairs, and those without a player must stay at zero.
            const bool dealt = chair < c.players;
            EXPECT_EQ(start->m_chairState[chair], dealt ? 1 : 0);
            EXPECT_EQ(start->m_chairTotalScore[chair], dealt ? 1000 : 0);
            EXPECT_THAT(start->m_chairHandPoker[chair], dealt ? ElementsAre(49, 18) : ElementsAre(0, 0));
        }
        const auto* turn = recordAs<GameOperate>(records[1].get());
        ASSERT_NE(turn, nullptr);
        // Nobody has acted yet, so the record only names who is to act next.
        EXPECT_EQ(turn->getAction(), GameDataBase::kNoChair);
        EXPECT_EQ(turn->getNextAction(), c.smallBlind);
        // The small blind has put in 5 of its 1000, which leaves 995, and needs 5 more to match
        // the big blind's 10.
        EXPECT_EQ(turn->getNextActionCallToBlance(), 5);
        EXPECT_EQ(turn->getNextActionMinRaise(), 15);
        EXPECT_EQ(turn->getNextActionBetScore(), 5);
        EXPECT_EQ(turn->getNextActionScore(), 995);
        EXPECT_EQ(turn->getPotScore(), 15);
        EXPECT_EQ(turn->getBlanceScore(), 10);
        EXPECT_EQ(panel->players().at(c.bigBlind).betScore, 10);
        EXPECT_EQ(panel->players().at(c.bigBlind).score, 990);
    }
}

TEST_F(GameDataControlTest, TheHandButtonsNeedTwoPlayers) {
    seat(1);
    records.clear();
    // With a single player all three buttons must stay silent.
    for (const char* button : {"btn_gamestart", "btn_AddScore", "btn_GameEnd"})
        tap(button);
    EXPECT_TRUE(records.empty());
}

TEST_F(GameDataControlTest, DealingGivesTheFlopThenTurnAndRiverThenAFreshFlop) {
    std::vector<std::pair<int, int>> deals;
    // Dealing needs no seated players. The first press reports three cards from index 0, the
    // second two more from index 3, and the third starts again from index 0.
    for (int press = 0; press < 3; ++press) {
        tap("btn_GameSendCard");
        const GameSendPoker* deal = last<GameSendPoker>();
        ASSERT_NE(deal, nullptr);
        deals.emplace_back(deal->getIndex(), deal->getCount());
        // Only the second deal fills all five places; the third must also clear the last two,
        // which still held cards.
        if (press == 1)
            EXPECT_THAT(deal->m_centerPoker, ElementsAre(5, 34, 61, 13, 39));
        else
            EXPECT_THAT(deal->m_centerPoker, ElementsAre(5, 34, 61, 0, 0));
    }
    EXPECT_THAT(deals, ElementsAre(std::pair(0, 3), std::pair(3, 2), std::pair(0, 3)));
    // A new hand clears the board.
    seat(2);
    // After the third press the board still holds a flop, so the zeros below come from the start
    // of the hand.
    tap("btn_gamestart");
    EXPECT_THAT(panel->board(), ElementsAre(0, 0, 0, 0, 0));
}

TEST_F(GameDataControlTest, ARowsRaiseAndFoldActForItsChairAndNameTheNext) {
    seat(3);
    records.clear();
    tapRow(0, "btn_raise");
    tapRow(2, "btn_raise");
    tapRow(1, "btn_fold");
    // The check and call buttons of a row report nothing: six taps in this test give four records.
    tapRow(1, "btn_check");
    tapRow(1, "btn_call");
    tap("btn_AddScore");
    const std::vector<GameOperate*> actions = reported<GameOperate>();
    ASSERT_EQ(actions.size(), 4U);
    struct Expected {
        int chair, added;
        Opt type;
        int next;
    };
    // The next chair is the one after the acting chair, or -1 after the last, with no wrap to
    // chair 0. The final entry comes from the panel's own "btn_AddScore", which reports a call for
    // chair 2 and 999 as the next.
    const Expected expected[] = {
        {0, 10, Opt::Raise, 1}, {2, 10, Opt::Raise, -1}, {1, 0, Opt::Fold, 2}, {2, 10, Opt::Call, 999}};
    for (std::size_t i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actions[i]->getAction(), expected[i].chair);
        EXPECT_EQ(actions[i]->getActionAddScore(), expected[i].added);
        EXPECT_EQ(actions[i]->getActionOptType(), expected[i].type);
        EXPECT_EQ(actions[i]->getNextAction(), expected[i].next);
        // Score and pot are the same in all four records, even for the fold, which adds nothing.
        EXPECT_EQ(actions[i]->getActionScore(), 990);
        EXPECT_EQ(actions[i]->getPotScore(), 30);
    }
}

TEST_F(GameDataControlTest, TheHandEndsWithTheFixedResults) {
    seat(4);
    tap("btn_GameEnd");
    const GameEnd* end = last<GameEnd>();
    ASSERT_NE(end, nullptr);
    // The winner's 2400 equals the three losses of 800, so the hand sums to zero. Chairs 4 to 8
    // are empty and stay at 0.
    EXPECT_THAT(end->m_chairWinScore, ElementsAre(2400, -800, -800, -800, 0, 0, 0, 0, 0));
    EXPECT_THAT(end->m_chairBackScore, ElementsAre(3200, 200, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_THAT(end->m_chairScore, ElementsAre(3200, 200, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_THAT(end->m_chairPatterns, ElementsAre(10, 9, 6, 7, 0, 0, 0, 0, 0));
    EXPECT_THAT(end->m_chairHandPoker[0], ElementsAre(57, 40));
    EXPECT_THAT(end->m_chairHandPoker[2], ElementsAre(55, 54));
    EXPECT_THAT(end->m_chairMaxPoker[1], ElementsAre(51, 35, 12, 17, 18));
    EXPECT_THAT(end->m_chairShowdown, ElementsAre(0, 0, 0, 0, 0, 0, 0, 0, 0));
}

TEST_F(GameDataControlTest, RefreshingARowMarksWhatChanged) {
    seat(2);
    // This is a copy, so the panel still holds the old values and can tell which ones differ when
    // it is given the new ones.
    GameDataControl::DataPlayer player = panel->players().at(1);
    player.addScore = 40;
    player.isFold = true;
    panel->updateDataPlayer(player);
    const auto colour = [this](std::string_view name) {
        return dynamic_cast<Text*>(list()->item(1)->descendantByName(name))->textColor();
    };
    EXPECT_EQ(rowText(1, "txt_addscore"), "40");
    EXPECT_EQ(rowText(1, "txt_isfold"), "1");
    EXPECT_EQ(colour("txt_addscore"), colour("txt_isfold"));
    EXPECT_NE(colour("txt_addscore"), colour("txt_chairno"));
    // Changed values are shown in a colour with more red than green, the others in one with more
    // green than red.
    EXPECT_GT(colour("txt_addscore").r, colour("txt_addscore").g);
    EXPECT_GT(colour("txt_chairno").g, colour("txt_chairno").r);
    // A player without a row changes nothing.
    player.playerID = 999;
    // No expectation follows; the call only has to get through with an ID that no row carries.
    panel->updateDataPlayer(player);
}

TEST_F(GameDataControlTest, ATouchAnywhereDragsThePanelByTheFingersMovement) {
    const Vec2 before = panel->position();
    // Far from the panel, where nothing lies.
    drag({700, 1300}, {640, 1200});
    // The panel moves by the finger's difference, (640 - 700, 1200 - 1300), and does not jump to
    // the finger.
    EXPECT_EQ(panel->position(), before + Vec2(-60, -100));
    // And by its title, where it is held.
    const Vec2 title = find("txt_title")->worldBox().centre();
    drag(title, title + Vec2(30, 40));
    // The second drag adds to the first: -60 + 30 and -100 + 40. The title's place was read after
    // the first drag, because it moves with the panel.
    EXPECT_EQ(panel->position(), before + Vec2(-30, -60));
}

TEST_F(GameDataControlTest, WithoutASinkThePanelKeepsItsOwnState) {
    // An empty function takes the place of the sink, and the buttons must go on working without
    // it.
    panel->setSink({});
    seat(3);
    tap("btn_gamestart");
    tap("btn_GameSendCard");
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(list()->itemCount(), 3);
    // With three players chair 0 is the small blind and has paid 5 of its 1000.
    EXPECT_EQ(panel->players().at(0).score, 995);
    EXPECT_THAT(panel->board(), ElementsAre(5, 34, 61, 0, 0));
    EXPECT_EQ(panel->getNextAction(1), 2);
    EXPECT_EQ(panel->getNextAction(2), -1);
}

}  // namespace
}  // namespace zavolo
