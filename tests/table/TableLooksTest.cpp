/*
 * Sets up crowded tables and saves pictures of them: a hand in progress, a showdown with its
 * results, and the longest names and stacks around a full board. The first two tests make no
 * checks of their own beyond the picture that saveScreen takes, while the last also compares the
 * boxes of the parts in code. Each picture needs the flights and the turning of cards to be over,
 * so time is moved on before every saveScreen. Seats must be filled before the hand starts, and
 * the hand must have started before cards and bets are given.
 */
#include "core/Languages.h"
#include "core/util/Format.h"
#include "engine/ui/ImageView.h"
#include "table/InsureStateData.h"
#include "tests/table/TableFixture.h"

namespace zavolo {
namespace {

using OptType = GameOperate::GameOptType;

class TableLooks : public TableFixture {};

// Nine seats with long names, bets, marks, side pots and the open action bar, in both languages.
TEST_F(TableLooks, AFullTableInTheMiddleOfAHand) {
    for (const int language : {Languages::kEnglish, Languages::kChinese}) {
        // The language is set before anybody sits down, so that the words written from here on are
        // in it.
        Languages::getInstance()->setLocalLanguage(language);
        const std::string names[9] = {"Me",
                                      "Alexandria Montgomery",
                                      "长长的名字的玩家一二三",
                                      "Bartholomew",
                                      "Wwwwwwwwwwwwwwwwwwww",
                                      "Kim",
                                      "Christopher Robinson",
                                      "Evangeline",
                                      "Maximilian von Habsburg"};
        for (int chair = 0; chair < 9; ++chair)
            sitDown(chair, 100 + chair, names[chair], 123456 - chair * 1111, chair == 0, chair != 0);
        for (int chair = 0; chair < 9; ++chair)
            seat(chair).setGameStart(123456 - chair * 1111, 1);
        seat(3).setButton(seat(3).getButtonPosition());
        seat(4).setBlind(50, true);
        seat(5).setBlind(100, false);
        const int cards[2] = {0x01, 0x2D};
        seat(0).resetHandPoker(cards);
        // Three board cards are out, and the zeros stand for the two still to come.
        const int board[5] = {0x1D, 0x0C, 0x3B, 0, 0};
        int best[5] = {};
        seat(0).setMyHandPatternsAtSendPoker(board, best);
        seat(1).setOpt(OptType::Fold, 0, 0, {});
        // The stack after the move is the one dealt above less the bet: chair 2 has 123456 - 2 *
        // 1111 = 121234, and 88888 of it leaves 32346. Chair 6 is reckoned in the same way from
        // 116790.
        seat(2).setOpt(OptType::Call, 88888, 121234 - 88888, {});
        seat(6).setOpt(OptType::Raise, 99999, 116790 - 99999, {});
        seat(7).setOpt(OptType::AllIn, 121684, 0, {});
        seat(8).setOpt(OptType::Check, 0, 0, {});
        seat(3).setWaitOpt(20, 6);
        seat(8).showInsureState(InsureStateData::createBuyScoreData(4500));
        seat(7).showInsureState(InsureStateData::createWaitTimeData(15));
        seat(4).showInsureState(InsureStateData::createNotBuyData());
        centre->updatePond(987654);
        std::vector<SidePortData> pots(6);
        // The six pots fall from 250000 to 50000 in steps of 40000, and pot i marks only entry i
        // as taking part.
        for (int i = 0; i < 6; ++i) {
            pots[i].index = i;
            pots[i].value = 250000 - i * 40000;
            pots[i].participants[i] = 1;
        }
        centre->updateSidePortData(pots);
        // The bets and piles get 2 s to settle before the bar opens. The 4 s after it let part of
        // the turn's 20 s run off before the picture is taken.
        advance(2);
        bar->actionOperate({.smallBlind = 50,
                            .pot = 987654,
                            .betLevel = 99999,
                            .callAmount = 99999,
                            .minRaise = 99999,
                            .ownStack = 123456,
                            .turnSeconds = 20});
        advance(4);
        saveScreen(language == Languages::kEnglish ? "table_full_en" : "table_full_zh");
        // The table is emptied for the second language. A seat lets go only of the player whose id
        // it holds, so the ids must be those used when sitting down.
        for (int chair = 0; chair < 9; ++chair)
            seat(chair).stand(100 + chair);
        bar->hidden();
        centre->cleanData();
        step();
    }
}

// The hand's end: cards turned with their hands' names, wins and losses, and the bar waiting with its pre-selections.
TEST_F(TableLooks, AShowdownWhileTheBarWaits) {
    // The viewer sits at chair 4, which the table has turned to the foot, as it does when a player sits down.
    for (const auto& [chair, site] : {std::pair{4, 0}, std::pair{0, 4}}) {
        // The sites are exchanged before anybody sits down, because the fixture's sitDown picks
        // the layout by the seat's site index.
        seat(chair).setSiteIndex(site);
        seat(chair).setPosition(siteLayout(site).position());
    }
    sitDown(4, 104, "Me", 5000, true);
    sitDown(0, 100, "Wanda", 5000, false, true);
    sitDown(2, 102, "Alexandria Montgomery", 5000, false, true);
    sitDown(5, 105, "Kim", 5000, false, true);
    sitDown(7, 107, "Maximilian von Habsburg", 5000, false, true);
    for (const int chair : {0, 2, 4, 5, 7})
        seat(chair).setGameStart(5000, 1);
    const int cards[2] = {0x3A, 0x3B};
    seat(4).resetHandPoker(cards);
    float delay = 0;
    // Cards go round the table twice, one to each player at a time and 0.1 s apart. These players'
    // cards are passed as 0, so they stay unknown. After eight cards delay is 0.8, and the 0.5 s
    // added below let the last one land.
    for (const int index : {0, 1})
        for (const int chair : {0, 2, 5, 7}) {
            seat(chair).setHandPoker(root->toWorld({375, 760}), index, 0, delay);
            delay += 0.1F;
        }
    advance(delay + 0.5F);
    // Chair 7 leaves the hand here, so it gets neither cards nor a result below.
    seat(7).setOpt(GameOperate::GameOptType::Fold, 0, 5000, {});
    bar->updateWaitOperate({.betLevel = 400, .ownBet = 100, .ownStack = 4900});
    advance(1);
    saveScreen("table_waiting_en");
    bar->closeWaitOperate();

    TableChair::GameEndPoker mine{
        .showdown = 1, .cards = {0x3A, 0x3B}, .best = {0x3A, 0x3B, 0x3C, 0x3D, 0x31}, .category = 10};
    TableChair::GameEndPoker theirs{.showdown = 1, .cards = {0x0D, 0x1D}, .best = {0x0D, 0x1D}, .category = 2};
    TableChair::GameEndPoker kims{.showdown = 1, .cards = {0x24, 0x05}, .best = {0x24}, .category = 1};
    // Chair 0 is still in the hand but gets no showdown data, so it reaches the results with its
    // cards unturned.
    seat(4).setGameEndPoker(mine);
    seat(2).setGameEndPoker(theirs);
    seat(5).setGameEndPoker(kims);
    advance(1.5F);
    // One picture holds a win, two losses and a result of 0. The second number is the stack after
    // the hand.
    seat(4).setGameEndScore(12000, 17000);
    seat(0).setGameEndScore(-1000, 4000);
    seat(2).setGameEndScore(-6000, 0);
    seat(5).setGameEndScore(0, 4000);
    advance(0.5F);
    saveScreen("table_showdown_en");

    bar->actionOperate(turn(20, 17000, 400));
    // The raise panel must be open before an amount is moved on it; 250 lies well within the stack
    // of 17000.
    bar->showRaise(true);
    bar->updateMoveRaise(250);
    advance(0.6F);
    saveScreen("table_raising_en");
}

// Nine long names, seven-digit stacks, five piles of six digits and a full board: no two of them cover each other.
TEST_F(TableLooks, NamesStacksAndPilesStayClearOfTheBoard) {
    for (int chair = 0; chair < 9; ++chair)
        sitDown(chair, 100 + chair, "Maximilian von Habsburg", 1234567, chair == 0);
    std::vector<SidePortData> pots(5);
    for (int i = 0; i < 5; ++i) {
        pots[i].index = i;
        pots[i].value = 888888;
    }
    centre->updateSidePortData(pots);
    advance(2);
    std::vector<std::pair<std::string, Rect>> parts;
    for (int n = 1; n <= 5; ++n) {
        auto* card = child<ImageView>(root.get(), formatText("img_table_poker_%d", n));
        // The board's pictures are shown directly, without dealing, as only their boxes matter
        // here.
        card->setVisible(true);
        parts.emplace_back(formatText("board card %d", n), card->worldBox());
    }
    // A pile's box is its picture joined with its value text, since six digits may reach beyond
    // the picture.
    for (int pot = 0; pot < 5; ++pot)
        parts.emplace_back(
            formatText("pile %d", pot),
            child<Node>(root.get(), formatText("img_sideport_%d", pot))
                ->worldBox()
                .united(
                    child<Node>(child<Node>(root.get(), formatText("img_sideport_%d", pot)), "txt_value")->worldBox()));
    // Chair 0, the viewer's, is seated but left out of the comparison.
    for (int chair = 1; chair < 9; ++chair) {
        for (const char* name : {"txt_name", "img_scorebg"})
            parts.emplace_back(formatText("seat %d %s", chair, name), child<Node>(&seat(chair), name)->worldBox());
    }
    // Two boxes cover each other only when they overlap in both directions. Boxes that merely
    // touch do not: from 0 to 10 and from 10 to 20 gives a width of 0.
    const auto covers = [](const Rect& a, const Rect& b) {
        const float width = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
        const float height = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
        return width > 0 && height > 0;
    };
    // Each pair is compared once. Five cards, five piles and two parts of eight seats make 26
    // boxes and 325 pairs, the name and the score of one seat among them.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(covers(parts[i].second, parts[j].second)) << parts[i].first << " and " << parts[j].first;
    }
    saveScreen("table_long_names_full_board");
}

}  // namespace
}  // namespace zavolo
