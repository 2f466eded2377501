#include "core/Languages.h"
#include "table/InsureStateData.h"
#include "tests/table/TableFixture.h"

namespace zavolo {
namespace {

using OptType = GameOperate::GameOptType;

class TableLooks : public TableFixture {};

// Nine seats with long names, bets, marks, side pots and the open action bar, in both languages.
TEST_F(TableLooks, AFullTableInTheMiddleOfAHand) {
    for (const int language : {Languages::kEnglish, Languages::kChinese}) {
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
        const int board[5] = {0x1D, 0x0C, 0x3B, 0, 0};
        int best[5] = {};
        seat(0).setMyHandPatternsAtSendPoker(board, best);
        seat(1).setOpt(OptType::Fold, 0, 0, {});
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
        for (int i = 0; i < 6; ++i) {
            pots[i].index = i;
            pots[i].value = 250000 - i * 40000;
            pots[i].participants[i] = 1;
        }
        centre->updateSidePortData(pots);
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
        for (int chair = 0; chair < 9; ++chair)
            seat(chair).stand(100 + chair);
        bar->hidden();
        centre->cleanData();
        step();
    }
}

}  // namespace
}  // namespace zavolo
