/*
 * Drives the table's chip dialogs as a player would: insurance, buy-in, the host's approvals and
 * settings, and the final results. A test opens the table, fills a panel through show(), through a
 * record passed to give() or by a direct call, then taps, drags and moves time on. The outcome is
 * checked on the widgets and in the requests that reached the recording server, which
 * sentRecords() reads back by command pair. Those requests pile up during a test, so a later count
 * includes the earlier ones. The free functions between the tests build the panels' input.
 */
#include "core/Languages.h"
#include "core/view/MessageBox.h"
#include "core/view/ViewData.h"
#include "engine/scene/ProgressRing.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Switch.h"
#include "engine/ui/Text.h"
#include "protocol/records/GameBuyScoreApply.h"
#include "protocol/records/GameClosingData.h"
#include "protocol/wire/TableCommands.h"
#include "table/panels/UIBuyScore.h"
#include "table/panels/UIBuyScoreApply.h"
#include "table/panels/UIClosing.h"
#include "table/panels/UIHostSetting.h"
#include "table/panels/UIInsure.h"
#include "tests/table/TableViewFixture.h"

namespace zavolo {
namespace {

using testing::ElementsAre;
using SidePort = UIInsure::InsureSidePortData;

// As the fixture's table and player.
constexpr int kTableCode = 482910;
constexpr int kPlayer = 1001;

class ChipPanels : public TableViewFixture {
protected:
    // The texts of the layouts are looked up as they load.
    ChipPanels() { Languages::getInstance(); }

    // Decodes the frames sent under one command pair, in the order sent() gives them. A frame that
    // does not read as a Record is dropped, so the size checks in the tests also catch a request
    // of the wrong shape.
    template <class Record>
    std::vector<Record> sentRecords(int main, int sub) const {
        std::vector<Record> records;
        for (const RecordingServer::Frame& frame : sent(main, sub)) {
            if (auto record = engine::readRecord<Record>(ByteView(frame.bytes)))
                records.push_back(*record);
        }
        return records;
    }

    static Text* textIn(const Node& parent, std::string_view name) { return child<Text>(parent, name); }
};

// Insurance

std::unique_ptr<SidePort> pot(int index, int value, int outs, int breakEven) {
    auto sidePort = std::make_unique<SidePort>();
    sidePort->potIndex = index;
    sidePort->potValue = value;
    sidePort->outsCount = outs;
    // Taken from the odds table itself, so that a test's figures follow from its outs: 9 outs pay
    // 3, and 125 insured then wins 375.
    sidePort->odds = UIInsure::getOdds(outs);
    sidePort->breakEven = breakEven;
    // Stops at kMaxOuts even when `outs` is larger, so a big count changes outsCount but does not
    // write further into the list.
    for (int i = 0; i < outs && i < UIInsure::kMaxOuts; ++i)
        sidePort->outs[i] = 0x01 + i;
    return sidePort;
}

// Without a second pot the second slot stays null, and the panel shows one row. The result is a
// raw pointer that the tests pass straight to show() and do not delete themselves.
UIInsure::InsureData* offer(int stage, std::unique_ptr<SidePort> first, std::unique_ptr<SidePort> second = {}) {
    auto* data = new UIInsure::InsureData();
    data->gameCode = kTableCode;
    data->userID = kPlayer;
    data->stage = stage;
    data->board = {0x02, 0x17, 0x29, 0};
    data->sidePorts[0] = std::move(first);
    data->sidePorts[1] = std::move(second);
    return data;
}

TEST(InsureFigures, OddsAndTheMostThatMayBeInsured) {
    // 20 outs still pay 0.8; beyond that, and for zero or a negative count, the odds are 0.
    const std::pair<int, float> odds[] = {{1, 31},    {7, 4}, {8, 3.5F}, {11, 2.3F}, {19, 1.0F},
                                          {20, 0.8F}, {0, 0}, {21, 0},   {-3, 0}};
    for (const auto& [outs, expected] : odds)
        EXPECT_FLOAT_EQ(UIInsure::getOdds(outs), expected) << outs << " outs";
    struct Case {
        int stage, pot;
        float odds;
        int most;
    };
    // The limit is the pot divided by the odds, rounded up: 100 / 3 gives 34. At stage 0 a quarter
    // of the pot caps it, so the same pot gives 25 there, and 1000 at 1.0 gives 250. Odds of 0
    // yield 0 instead of a division by zero. In the last case 2,000,000,000 / 0.8 is beyond an
    // int, and the cap must still come out right.
    const Case cases[] = {
        {0, 1000, 4, 250}, {1, 1000, 8, 125}, {0, 1000, 1.0F, 250}, {1, 100, 3, 34},
        {0, 100, 3, 25},   {1, 600, 0, 0},    {0, 0, 16, 0},        {0, 2'000'000'000, 0.8F, 500'000'000}};
    for (const Case& c : cases)
        EXPECT_EQ(UIInsure::getMaxRaiseScore(c.stage, c.pot, c.odds), c.most) << c.pot << " at " << c.odds;
}

TEST_F(ChipPanels, BreakEvenBuysEveryPotAndIsForgottenWhenTheNextHandStarts) {
    openTable();
    auto* insure = panel<UIInsure>();
    insure->setInsureWaitTime(15, 0);
    insure->show(offer(0, pot(0, 1000, 4, 40), pot(1, 800, 9, 60)));
    Node* root = insure->getRootLayout();
    // The break-even amounts of both pots together: 40 + 60.
    EXPECT_EQ(textIn(*root, "txt_follow")->string(), "100");
    EXPECT_EQ(textIn(*root, "txt_follow_word")->string(), "Total break-even");
    EXPECT_EQ(insure->getSidePortStrip()->children().size(), 2U);
    // A row is 280 wide, so the strip is 280 + 140 + 280.
    EXPECT_EQ(insure->getSidePortStrip()->contentSize().width, 700) << "two rows and half a row between them";
    saveScreen("insure_two_pots");

    tapAt(child<Button>(*root, "btn_follow")->worldBox().centre());
    EXPECT_FALSE(root->isVisible());
    // One request carries both pots. The same position in `score` and `portIndex` belongs
    // together, so 40 goes to pot 0 and 60 to pot 1.
    const auto bought = sentRecords<wire::BuyInsureReq>(200, 8);
    ASSERT_EQ(bought.size(), 1U);
    EXPECT_EQ(bought[0].score[0].value(), 40);
    EXPECT_EQ(bought[0].score[1].value(), 60);
    EXPECT_EQ(bought[0].portIndex[0].value(), 0);
    EXPECT_EQ(bought[0].portIndex[1].value(), 1);
    EXPECT_EQ(insure->getPreBuyScore(0), 40);
    EXPECT_EQ(insure->getPreBuyScore(1), 60);

    // The remembered amounts outlive the purchase and are cleared when a hand starts, so two
    // players are seated and a hand is dealt to them.
    sit(2, 3003, "Olga", 1000);
    sit(4, kMe, "Me", 1000);
    step(2);
    give(handStart({2, 4}, 2));
    step(3);
    EXPECT_EQ(insure->getPreBuyScore(0), 0) << "last hand's insurance does not count in this one";
}

TEST_F(ChipPanels, TheMarkerPicksTheAmountAndBuyingSendsIt) {
    openTable();
    auto* insure = panel<UIInsure>();
    insure->setInsureWaitTime(15, 0);
    // Pot 3 alone in the first slot; 9 outs pay 3 to 1, so at most a quarter of the pot: 250.
    insure->show(offer(0, pot(3, 1000, 9, 38)));
    Node* root = insure->getRootLayout();
    auto* raise = child<Button>(*root, "btn_raise");
    EXPECT_FALSE(raise->isTouchEnabled()) << "nothing chosen yet";
    EXPECT_EQ(textIn(*root, "txt_raise_word")->string(), "Choose amount");
    Node* row = insure->getSidePortStrip()->children().front().get();
    tapAt(row->childByName("btn_sideport")->worldBox().centre());
    ASSERT_TRUE(find("ly_score_selector")->isShown());
    saveScreen("insure_amount_view");

    ImageView* marker = insure->getMarker();
    const float base = insure->getMarkerBase();
    // The track is 312 high and stands for 0 to 250, so the break-even of 38 lies at 38 * 312 /
    // 250, which is 47 in whole numbers.
    EXPECT_FLOAT_EQ(child<ImageView>(*root, "img_opt_line")->position().y, base + 38 * 312 / 250);
    const Vec2 from = marker->worldBox().centre();
    // 156 is half the track and so half of 250: 125 insured, which wins 375 at 3 to 1.
    drag(from, from + Vec2{0, 156});
    // Back on the pot list once the finger is lifted, with the row showing what is bought.
    EXPECT_FALSE(find("ly_score_selector")->isShown());
    const UIInsure::InsureData* data = insure->getInsureData();
    EXPECT_EQ(data->sidePorts[0]->buyScore, 125);
    EXPECT_EQ(data->sidePorts[0]->winScore, 375);
    EXPECT_EQ(static_cast<Text*>(row->childByName("txt_odds_value"))->string(), "375");
    EXPECT_EQ(static_cast<Text*>(row->childByName("txt_outs_value"))->string(), "125");
    EXPECT_TRUE(raise->isTouchEnabled());
    EXPECT_EQ(textIn(*root, "txt_raise")->string(), "125");

    // Dragged past either end, the marker stays on its track.
    tapAt(row->childByName("btn_sideport")->worldBox().centre());
    drag(marker->worldBox().centre(), marker->worldBox().centre() + Vec2{0, 600});
    EXPECT_EQ(data->sidePorts[0]->buyScore, 250);
    // Opened again, the selector puts the marker at the amount already chosen, and 250 is the top
    // of the track.
    tapAt(row->childByName("btn_sideport")->worldBox().centre());
    EXPECT_FLOAT_EQ(marker->position().y, base + 312);

    tapAt(raise->worldBox().centre());
    const auto bought = sentRecords<wire::BuyInsureReq>(200, 8);
    ASSERT_EQ(bought.size(), 1U);
    EXPECT_EQ(bought[0].score[0].value(), 250);
    // The request names the pot by its own index, 3, and not by the slot it fills. The empty
    // second slot goes out as amount 0 with index 255.
    EXPECT_EQ(bought[0].portIndex[0].value(), 3);
    EXPECT_EQ(bought[0].score[1].value(), 0);
    EXPECT_EQ(bought[0].portIndex[1].value(), 255);
    EXPECT_EQ(insure->getPreBuyScore(3), 0) << "only pots 0 and 1 are remembered";
}

TEST_F(ChipPanels, APotOfMillionsPlacesTheBreakEvenLineWithoutOverflowing) {
    openTable();
    auto* insure = panel<UIInsure>();
    // 9 outs pay 3 to 1: at most 10,000,000 of a 40,000,000 pot, and 9,000,000 × 312 runs past 32 bits.
    insure->show(offer(0, pot(0, 40'000'000, 9, 9'000'000)));
    Node* root = insure->getRootLayout();
    tapAt(insure->getSidePortStrip()->children().front()->childByName("btn_sideport")->worldBox().centre());
    ASSERT_TRUE(find("ly_score_selector")->isShown());
    // 9,000,000 * 312 / 10,000,000 is 280.8, cut to 280.
    EXPECT_FLOAT_EQ(child<ImageView>(*root, "img_opt_line")->position().y, insure->getMarkerBase() + 280);
}

TEST_F(ChipPanels, TheCountdownDeclinesAndAWaitOfNothingIsThirtySeconds) {
    openTable();
    auto* insure = panel<UIInsure>();
    // The second figure is the time already gone: 15 of 30 s leave half the ring.
    insure->setInsureWaitTime(30, 15);
    insure->show(offer(1, pot(0, 600, 2, 19)));
    EXPECT_FLOAT_EQ(insure->getRing()->percentage(), 50);
    // 30 s lose 3 percent a second: the ring empties after about 16.7 s, not 15.
    advance(16.3F);
    // The two checks, at 16.3 s and 16.9 s, lie on either side of the moment the ring empties.
    EXPECT_TRUE(insure->getRootLayout()->isVisible());
    advance(0.6F);
    EXPECT_FALSE(insure->getRootLayout()->isVisible());
    auto declined = sentRecords<wire::BuyInsureReq>(200, 8);
    // Running out of time is an answer too: a request goes out that names the pot with an amount
    // of 0.
    ASSERT_EQ(declined.size(), 1U);
    EXPECT_EQ(declined[0].score[0].value(), 0);
    EXPECT_EQ(declined[0].portIndex[0].value(), 0);

    insure->setInsureWaitTime(0, 0);
    EXPECT_EQ(insure->getTotalWait(), 30);
    insure->show(offer(1, pot(0, 600, 2, 19)));
    EXPECT_FLOAT_EQ(insure->getRing()->percentage(), 100);
    // A full ring at 3 percent a second lasts 33.3 s, between the checks at 33.0 s and 33.6 s.
    advance(33.0F);
    EXPECT_TRUE(insure->getRootLayout()->isVisible());
    advance(0.6F);
    EXPECT_FALSE(insure->getRootLayout()->isVisible());
    EXPECT_EQ(sentRecords<wire::BuyInsureReq>(200, 8).size(), 2U);

    // 30,000,000 * 100 does not fit in an int, yet the ring has to show one half.
    insure->setInsureWaitTime(60'000'000, 30'000'000);
    insure->show(offer(1, pot(0, 600, 2, 19)));
    EXPECT_FLOAT_EQ(insure->getRing()->percentage(), 50) << "a wait from the server whose percent an int cannot hold";
}

TEST_F(ChipPanels, ASecondOfferWhileOpenReplacesTheRowsAndAPotWithoutOutsCannotBeInsured) {
    openTable();
    auto* insure = panel<UIInsure>();
    insure->setInsureWaitTime(15, 0);
    insure->show(offer(0, pot(0, 1000, 4, 40), pot(1, 800, 9, 60)));
    // Shown without closing the first offer. Its two rows must go, and replacing it sends no
    // answer: the single request counted at the end comes from the fold.
    insure->show(offer(0, pot(0, 1000, 0, 0)));
    ASSERT_EQ(insure->getSidePortStrip()->children().size(), 1U);
    Node* row = insure->getSidePortStrip()->children().front().get();
    // One row of 280 is centred on a width of 750, so it starts at 235.
    EXPECT_EQ(insure->getSidePortStrip()->position().x, (750 - 280) / 2);
    EXPECT_FALSE(static_cast<Button*>(row->childByName("btn_sideport"))->isEnabled());
    tapAt(row->childByName("btn_sideport")->worldBox().centre());
    EXPECT_FALSE(find("ly_score_selector")->isShown());
    tapAt(find("btn_fold")->worldBox().centre());
    EXPECT_EQ(sentRecords<wire::BuyInsureReq>(200, 8).size(), 1U);
}

// Buy-in

ViewData* buyInBag(int myScore, int enterScore, int fee) {
    // The rates multiply the entry score: 100 gives the labels 200 and 500. The fee is counted per
    // entry score bought, so buying two of them at a fee of 10 costs 20 more.
    auto* bag = make<ViewData>();
    bag->setValue("MyScore", myScore);
    bag->setValue("EnterScore", enterScore);
    bag->setValue("MinBuyRate", 2);
    bag->setValue("MaxBuyRate", 5);
    bag->setValue("FeeScore", fee);
    bag->setValue("GameCode", kTableCode);
    bag->setValue("PlayerID", kPlayer);
    return bag;
}

TEST_F(ChipPanels, TheBuyInSettlesOnAStopAndBuysOnlyWhatThePlayerCanPay) {
    openTable();
    auto* buy = panel<UIBuyScore>();
    buy->show(buyInBag(220, 100, 10));
    Node* root = buy->getRootLayout();
    EXPECT_EQ(textIn(*root, "txt_word_min")->string(), "200");
    EXPECT_EQ(textIn(*root, "txt_word_max")->string(), "500");
    auto* slider = child<Slider>(*root, "sld_buy_chip");
    // The stops lie at 0, 50 and 100 percent and the nearest one wins. Exactly halfway, at 25 and
    // 75, the lower stop is taken.
    for (const auto& [released, settled] : {std::pair{25, 0}, {26, 50}, {75, 50}, {76, 100}, {0, 0}}) {
        // setPercent() places the knob, onChipSldeballUp() stands for the finger being lifted, and
        // step() gives the slider time to reach its stop.
        slider->setPercent(released);
        buy->onChipSldeballUp();
        step(110);
        EXPECT_EQ(slider->percent(), settled) << "released at " << released;
    }
    advance(0.3F);
    saveScreen("buy_in");

    // A finger on the middle of the slider chooses two entry scores: 200 and a fee of 20 fit in 220.
    tapAt(slider->worldBox().centre());
    step(60);
    EXPECT_EQ(buy->getChosenStop(), 1);
    EXPECT_EQ(textIn(*root, "txt_chip_value")->string(), "200");
    EXPECT_EQ(textIn(*root, "txt_word_fee_value")->string(), "20");
    EXPECT_EQ(textIn(*root, "txt_chip_value")->textColor(), Color::rgb(255, 255, 255));

    // Three need 330: red, and the dialog stays.
    slider->setPercent(90);
    buy->onChipSldeballUp();
    step(20);
    EXPECT_EQ(textIn(*root, "txt_chip_value")->textColor(), Color::rgb(231, 76, 60));
    tapAt(child<Button>(*root, "btn_ok")->worldBox().centre());
    // The refusal opens a message box and sends no request. The box is closed before the dialog is
    // used again.
    EXPECT_TRUE(MessageBox::IsShow());
    EXPECT_TRUE(sent(199, 24).empty());
    tap("btn_center");

    slider->setPercent(50);
    buy->onChipSldeballUp();
    step(60);
    tapAt(child<Button>(*root, "btn_ok")->worldBox().centre());
    const auto asked = sentRecords<wire::BuyScoreReq>(199, 24);
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].score.value(), 200) << "the fee is not part of the request";
    advance(0.6F);
    EXPECT_LT(root->position().x, 0) << "parked beyond the left edge";

    // Opened again it starts from one entry score; a close while it opens still cancels.
    buy->show(buyInBag(220, 100, 10));
    EXPECT_EQ(slider->percent(), 0);
    EXPECT_EQ(textIn(*root, "txt_chip_value")->string(), "100");
    tapAt(child<Button>(*root, "btn_close")->worldBox().centre());
    EXPECT_EQ(sent(199, 25).size(), 1U);
    EXPECT_EQ(root->position().x, 0);

    // Entry scores from the server whose multiples an int cannot hold: shown as the most there is, never bought.
    advance(0.3F);
    // The cancelling tap left the dialog at x 0, so it is put away here and given time to leave
    // before the next show().
    buy->hidden();
    advance(0.6F);
    buy->show(buyInBag(2'000'000'000, 1'000'000'000, 10));
    advance(0.3F);
    EXPECT_EQ(textIn(*root, "txt_word_max")->string(), "2147483647");
    // The last stop is three entry scores, 3,000,000,000, and the upper label is five: both are
    // past an int. Held at the largest int, the amount still exceeds the 2,000,000,000 the player
    // has, so OK is refused and the count stays at the one earlier request.
    slider->setPercent(100);
    buy->onChipSldeballUp();
    step(5);
    EXPECT_EQ(textIn(*root, "txt_chip_value")->string(), "2147483647");
    EXPECT_EQ(textIn(*root, "txt_chip_value")->textColor(), Color::rgb(231, 76, 60));
    tapAt(child<Button>(*root, "btn_ok")->worldBox().centre());
    EXPECT_TRUE(MessageBox::IsShow());
    EXPECT_EQ(sent(199, 24).size(), 1U);
}

// Buy-in approval

GameBuyScoreApply* application(int player, const std::string& name, int score, int seconds) {
    auto* record = new GameBuyScoreApply();
    record->setPlayerID(player);
    record->setPlayerName(name);
    record->setScore(score);
    record->setLeftTime(seconds);
    return record;
}

TEST_F(ChipPanels, TheHostAnswersEachRequestAndALateOneGoesByItself) {
    openTable(kMe);
    auto* apply = panel<UIBuyScoreApply>();
    Node* applyButton = find("btn_buy_chip_apply");
    give(application(3003, "Olga", 1500, 60));
    give(application(3004, "Bram", 1000, 60));
    // A second request from the same player gets a row and a clock of its own instead of replacing
    // the first.
    give(application(3004, "Bram", 2000, 5));
    step(10);
    EXPECT_EQ(apply->getApplyCount(), 3);
    EXPECT_TRUE(applyButton->isShown());
    tap("btn_buy_chip_apply");
    advance(0.6F);
    // Item 0 is the heading that tells where the table was made. The requests follow from item 1
    // in the order they came.
    Node* row = apply->getList()->item(1);
    EXPECT_EQ(static_cast<Text*>(row->childByName("txt_apply_message"))->string(), "Asks to buy 1500 chips");
    EXPECT_EQ(static_cast<Text*>(apply->getList()->item(0)->childByName("txt_from_type_name"))->string(), "Personal");
    saveScreen("buy_in_requests");

    // Together with the 0.6 s above this outlasts the 5 s of the last request, which goes without
    // an answer being sent. `row` stays usable because it is Olga's, whose request still has time
    // left.
    advance(5.0F);
    EXPECT_EQ(apply->getApplyCount(), 2) << "Bram's second request ran out";
    EXPECT_TRUE(sent(199, 27).empty());

    tapAt(row->childByName("btn_ok")->worldBox().centre());
    EXPECT_TRUE(applyButton->isShown());
    EXPECT_TRUE(apply->isOpen());
    // Olga's row went with her answer, so Bram's request for 1000 has moved up to item 1.
    // Answering this last one also hides the button and closes the panel.
    tapAt(apply->getList()->item(1)->childByName("btn_cancel")->worldBox().centre());
    EXPECT_FALSE(applyButton->isShown());
    EXPECT_FALSE(apply->isOpen());
    const auto answers = sentRecords<wire::AgreeBuyScoreReq>(199, 27);
    ASSERT_EQ(answers.size(), 2U);
    EXPECT_EQ(answers[0].agree, 1);
    EXPECT_EQ(answers[0].playerID.value(), 3003);
    EXPECT_EQ(answers[0].score.value(), 1500);
    EXPECT_EQ(answers[1].agree, 0);
    EXPECT_EQ(answers[1].playerID.value(), 3004);
    EXPECT_EQ(answers[1].score.value(), 1000);
}

TEST(BuyScoreApply, NamesWhereTheTableWasMade) {
    EXPECT_STREQ(UIBuyScoreApply::originTypeKey(0), "TypeNamePersonal");
    EXPECT_STREQ(UIBuyScoreApply::originTypeKey(1), "Group");
    EXPECT_STREQ(UIBuyScoreApply::originTypeKey(2), "Club");
    // A code without a name gives null, so a caller has to check the result before using it as a
    // string.
    EXPECT_EQ(UIBuyScoreApply::originTypeKey(3), nullptr);
}

// Host settings

TEST_F(ChipPanels, TheHostsSwitchSendsEachFlipAndPauseClosesTheSettings) {
    openTable(kMe);
    auto* host = panel<UIHostSetting>();
    auto* bag = make<ViewData>();
    bag->setValue("IsControlBuyScore", true);
    host->show(bag);
    advance(0.3F);
    EXPECT_TRUE(host->getSwitch()->isOn());
    EXPECT_TRUE(sent(199, 28).empty()) << "opening sends nothing";
    saveScreen("host_settings");
    tapAt(host->getSwitch()->worldBox().centre());
    // Each tap sends the new state at once, off and then on, so the second request undoes the
    // first.
    tapAt(host->getSwitch()->worldBox().centre());
    const auto flips = sentRecords<wire::SetAutoBuyScoreReq>(199, 28);
    ASSERT_EQ(flips.size(), 2U);
    EXPECT_EQ(flips[0].isControl, 0);
    EXPECT_EQ(flips[1].isControl, 1);
    EXPECT_EQ(flips[0].minRate.value(), 0);
    EXPECT_EQ(flips[0].maxRate.value(), 0);

    tapAt(child<Button>(*host->getRootLayout(), "btn_pause")->worldBox().centre());
    const auto pauses = sentRecords<wire::PauseGameReq>(199, 30);
    ASSERT_EQ(pauses.size(), 1U);
    EXPECT_EQ(pauses[0].running, 0);
    EXPECT_EQ(pauses[0].gameCode.value(), kCode);
    advance(0.6F);
    EXPECT_LT(host->getRootLayout()->position().x, 0);

    // The two flips left the switch on, so it can only read off now if show() sets it afresh from
    // the bag.
    host->show(make<ViewData>());
    EXPECT_FALSE(host->getSwitch()->isOn()) << "an empty bag reads off";
}

// Results

GameClosingData* results(int code, std::vector<int> wins, int insurance) {
    auto* record = new GameClosingData();
    record->setGameCode(code);
    record->m_figures[GameClosingData::kOwnResult] = 420;
    record->m_figures[GameClosingData::kHandCount] = 37;
    record->m_figures[GameClosingData::kBiggestPot] = 2400;
    record->m_figures[GameClosingData::kTotalBuyScore] = 9000;
    record->m_insureScore = insurance;
    const char* names[] = {"Ada", "Bram", "Cara", "Dov"};
    // The names start over at the fifth player, so a longer list of wins stays within the array.
    for (std::size_t i = 0; i < wins.size(); ++i)
        record->m_buyScorePlayers.push_back({.m_playerID = 3000 + static_cast<int>(i),
                                             .m_playerName = names[i % 4],
                                             .m_buyScore = 2000,
                                             .m_winScore = wins[i]});
    for (int i = 0; i < 3; ++i)
        record->m_rankPlayers[i] = {.m_playerID = 3000 + i, .m_value = 0, .m_playerName = names[i]};
    return record;
}

TEST_F(ChipPanels, TheResultsListTheBiggestWinnerFirstUnderTheInsurance) {
    openTable();
    auto* closing = panel<UIClosing>();
    // Kept in a RefPtr for the rest of the test, since gameClosing() is given a bare pointer.
    const RefPtr<GameClosingData> other = results(kCode + 1, {10}, 0);
    closing->gameClosing(other.get());
    EXPECT_EQ(closing->getList()->itemCount(), 0) << "another table's results";
    const RefPtr<GameClosingData> record = results(kCode, {300, -120, 0, 75}, -35);
    closing->gameClosing(record.get());
    advance(0.6F);
    ListView* list = closing->getList();
    // Five rows come first, then the insurance as row 5, then the four players from row 6.
    ASSERT_EQ(list->itemCount(), 10);
    const auto value = [&](int row, const char* name) {
        return static_cast<Text*>(list->item(row)->childByName(name));
    };
    EXPECT_EQ(value(1, "txt_name_1")->string(), "420");
    EXPECT_EQ(value(3, "txt_value_1")->string(), "37");
    EXPECT_EQ(value(5, "txt_value_3")->string(), "-35");
    EXPECT_EQ(value(5, "txt_value_3")->textColor(), Color::rgb(231, 76, 60));
    std::vector<std::string> wins;
    // The insurance row turns red for a loss, but the players' rows keep one colour, even for
    // -120. A result of zero is written with a plus.
    for (int row = 6; row < 10; ++row) {
        wins.push_back(value(row, "txt_value_3")->string());
        EXPECT_EQ(value(row, "txt_value_3")->textColor(), Color::rgb(255, 244, 92));
    }
    EXPECT_THAT(wins, ElementsAre("+300", "+75", "+0", "-120"));
    saveScreen("table_results");

    // New results replace the old list instead of adding to it, and an insurance of 0 leaves its
    // row out.
    const RefPtr<GameClosingData> again = results(kCode, {}, 0);
    closing->gameClosing(again.get());
    EXPECT_EQ(list->itemCount(), 5) << "no players, no insurance row";
    tap("txt_exit");
    step(40);
    EXPECT_TRUE(ViewManager::getInstance()->IsCurrentView("MainView"));
}

}  // namespace
}  // namespace zavolo
