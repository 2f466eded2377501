/*
 * Walks through the table's panels in one long test, run once for each pair of language and window
 * size, and saves pictures of them. The fixture installs the fake recorder, sets the language,
 * opens the table and seats two players before it resizes the window. The test then fills a panel,
 * lets it appear, saves it and dismisses it before it turns to the next, so the order of the steps
 * matters. Only a few places are checked in code, where a long name could run into what stands
 * beside it.
 */
#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/Sounds.h"
#include "core/util/Format.h"
#include "core/view/ViewData.h"
#include "engine/Engine.h"
#include "engine/input/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/data/message/ChatMsgSound.h"
#include "net/pictures/IconView.h"
#include "protocol/records/GameBuyScoreApply.h"
#include "protocol/records/GameBuyScorePlayerClass.h"
#include "protocol/records/GameClosingData.h"
#include "protocol/records/GameLookonPlayerClass.h"
#include "protocol/records/GameResultClass.h"
#include "table/panels/UIBuyScore.h"
#include "table/panels/UIBuyScoreApply.h"
#include "table/panels/UIClosing.h"
#include "table/panels/UIHostSetting.h"
#include "table/panels/UIInsure.h"
#include "tests/table/panels/FakeRecorder.h"
#include "tests/table/panels/PanelsFixture.h"

namespace zavolo {
namespace {

// The language name and the width go into the names of the pictures and of the tests, so this pair
// must differ between any two parameters, or one run would overwrite the pictures of another.
struct Looks {
    int language;
    const char* languageName;
    int width, height;

    // GoogleTest finds this by argument-dependent lookup and prints a failing parameter as "en at
    // 450x800" instead of its raw bytes.
    friend void PrintTo(const Looks& looks, std::ostream* out) {
        *out << looks.languageName << " at " << looks.width << "x" << looks.height;
    }
};

// Every panel of the table in one language and one window size, saved for people to look at. The viewer is the
// table's creator, seated at chair 0 beside a player with a long name.
class PanelLooks : public PanelsFixture, public testing::WithParamInterface<Looks> {
protected:
    // The order counts: the recorder is replaced before the table opens, and the language is set
    // before the table takes its texts. The window is resized last, so an open table has to adapt
    // to it. The check is an EXPECT because GoogleTest's fatal checks cannot be used in a
    // constructor.
    PanelLooks() : recorder(FakeRecorder::install()) {
        Languages::getInstance()->setLocalLanguage(GetParam().language);
        Sounds::getInstance()->setEffectsMute(false);
        openTable(kMe);
        sit(0, kMe, GetParam().language == Languages::kChinese ? "我" : "Me", 1000);
        sit(4, 3003, GetParam().language == Languages::kChinese ? "长长的名字的玩家一二三" : "Maximilian von Habsburg",
            1000);
        step(3);
        EXPECT_TRUE(window::open("Zavolo", GetParam().width, GetParam().height));
        advance(0.6F);
    }
    // The language table outlives the test, so a Chinese run would otherwise pass its language on
    // to the next test.
    ~PanelLooks() override { Languages::getInstance()->setLocalLanguage(Languages::kEnglish); }

    // The buy-in panel in English at 750 wide becomes looks_buy_in_en_750.
    void save(const char* panel) {
        saveScreen(formatText("looks_%s_%s_%d", panel, GetParam().languageName, GetParam().width));
    }
    // Several panels have a btn_close or a btn_back, so the part is sought under its own panel.
    void tapIn(const char* panelName, const char* part) {
        tapAt(find(panelName)->descendantByName(part)->worldBox().centre());
    }
    // Whether `left` ends before `right` begins, on the screen.
    static bool standsApart(const Node* left, const Node* right) {
        // A missing part makes the check fail instead of crashing the test. Boxes that just touch
        // fail as well, since the comparison is strict.
        return left && right && left->worldBox().maxX() < right->worldBox().minX();
    }
    // Searches only the direct children of the seat and takes the first IconView. If there is
    // none, the exception ends the test and GoogleTest reports it as a failure.
    static IconView& avatarOf(TableChair& seat) {
        for (const RefPtr<Node>& part : seat.children()) {
            if (auto* avatar = dynamic_cast<IconView*>(part.get()))
                return *avatar;
        }
        throw std::logic_error("a seat without an avatar");
    }

    FakeRecorder& recorder;
};

// The odds come from the panel's own getOdds(), so they always agree with the number of outs given
// here.
std::unique_ptr<UIInsure::InsureSidePortData> pot(int index, int value, int outs, int breakEven) {
    auto sidePort = std::make_unique<UIInsure::InsureSidePortData>();
    sidePort->potIndex = index;
    sidePort->potValue = value;
    sidePort->outsCount = outs;
    sidePort->odds = UIInsure::getOdds(outs);
    sidePort->breakEven = breakEven;
    const int outsCards[] = {0x01, 0x11, 0x21, 0x31, 0x0D, 0x1D, 0x2D, 0x3D, 0x0C};
    // Stops at whichever ends first: 8 outs fill eight cards, while 12 would fill only the nine
    // listed and leave outsCount at 12.
    for (int i = 0; i < outs && i < static_cast<int>(std::size(outsCards)); ++i)
        sidePort->outs[i] = outsCards[i];
    return sidePort;
}

TEST_P(PanelLooks, EveryPanel) {
    // Buy-in.
    auto* bag = make<ViewData>();
    bag->setValue("MyScore", 50000);
    bag->setValue("EnterScore", 1000);
    bag->setValue("MinBuyRate", 1);
    bag->setValue("MaxBuyRate", 3);
    bag->setValue("FeeScore", 50);
    bag->setValue("GameCode", kCode);
    bag->setValue("PlayerID", kMe);
    panel<UIBuyScore>()->show(bag);
    advance(0.6F);
    save("buy_in");
    tapIn("ly_auto_buy_chip", "btn_close");
    advance(0.6F);

    // Approval.
    for (const auto& [player, name, score] :
         {std::tuple{3004, "Olga", 1500}, {3005, "Bartholomew Featherstone", 3000}}) {
        auto* apply = new GameBuyScoreApply();
        apply->setPlayerID(player);
        apply->setPlayerName(name);
        apply->setScore(score);
        apply->setLeftTime(60);
        give(apply);
    }
    step(5);
    tap("btn_buy_chip_apply");
    advance(0.6F);
    save("approval");
    // The long name belongs to the second application but is item 2, so one other item stands
    // before the two.
    const Node* longRow = panel<UIBuyScoreApply>()->getList()->item(2);
    EXPECT_TRUE(standsApart(longRow->childByName("txt_player_name"), longRow->childByName("btn_ok")))
        << "a long name stops short of the answer buttons";
    tapIn("ly_buy_chip_apply", "btn_back");
    advance(0.6F);

    // Insurance: the pot list, then the amount view of the first pot.
    auto* insure = panel<UIInsure>();
    insure->setInsureWaitTime(30, 0);
    auto* offer = new UIInsure::InsureData();
    offer->gameCode = kCode;
    offer->userID = kMe;
    offer->board = {0x02, 0x17, 0x29, 0x3B};
    offer->stage = 1;
    offer->sidePorts[0] = pot(0, 12000, 8, 343);
    offer->sidePorts[1] = pot(1, 3600, 4, 125);
    insure->show(offer);
    advance(0.3F);
    save("insure");
    // Each pot has its own btn_sideport, so the search starts from the strip's first child, which
    // belongs to pot 0.
    tapAt(insure->getSidePortStrip()->children().front()->descendantByName("btn_sideport")->worldBox().centre());
    step(2);
    save("insure_amount");
    tapIn("ly_insure", "btn_fold");
    step(2);

    // Host settings.
    auto* host = make<ViewData>();
    host->setValue("IsControlBuyScore", true);
    panel<UIHostSetting>()->show(host);
    advance(0.3F);
    save("host_settings");
    tapIn("ly_host_setting", "btn_close");
    advance(0.6F);

    // Live record.
    tap("btn_table_player");
    advance(0.6F);
    auto* buyIns = new GameBuyScorePlayerClass();
    buyIns->m_players = {
        {3003, "Maximilian von Habsburg", 1000, -450}, {kMe, "Me", 2000, 1250}, {3004, "Olga", 1000, 0}};
    buyIns->m_insureScore = -120;
    // The record is posted directly, so it does not matter here whether the panel's own request
    // was due or held back.
    post(notification::kUpdateGameBuyScorePlayer, buyIns);
    auto* onlookers = new GameLookonPlayerClass();
    for (int i = 0; i < 4; ++i)
        onlookers->m_players.push_back({4000 + i, i == 1 ? "Bartholomew Featherstone" : "Watcher", i % 2 == 0});
    post(notification::kUpdateGameLookonPlayer, onlookers);
    step(2);
    save("live_record");
    tapIn("ly_current_player", "btn_back");
    advance(0.6F);

    // Hand review.
    tap("btn_rightmenu");
    auto* review = new GameResultClass();
    review->m_results = {{.m_playerID = kMe,
                          .m_playerName = "Me",
                          .m_handPatterns = 7,
                          .m_handPoker = {0x0C, 0x1C},
                          .m_centerPoker = {0x2C, 0x07, 0x27, 0x35, 0x1A},
                          .m_maxPoker = {0x0C, 0x1C, 0x2C, 0x07, 0x27},
                          .m_winScore = 12500,
                          .m_stage = 4,
                          .m_insureScore = -300},
                         {.m_playerID = 3003,
                          .m_isFold = true,
                          .m_playerName = "Maximilian von Habsburg",
                          .m_handPoker = {0x01, 0x11},
                          .m_centerPoker = {0x2C, 0x07, 0x27, 0x35, 0x1A},
                          .m_winScore = -12500,
                          .m_stage = 4,
                          .m_insureScore = 0}};
    post(notification::kUpdateGameReview, review);
    advance(0.6F);
    save("review");
    tapIn("ly_game_info", "btn_back");
    advance(0.6F);

    // Hand rankings.
    tap("btn_menu");
    tapIn("ly_menu", "btn_menu_3");
    advance(0.6F);
    save("hand_rankings");
    // A tap at any point closes the rankings, so the corner will do.
    tapAt({5, 5});
    advance(0.6F);

    // Expressions.
    tap("btn_expression");
    advance(0.8F);
    save("expressions");
    // Above the board, which rises from the bottom edge.
    tapAt({375, 1200});
    advance(0.8F);

    // Voice: recording, then a clip from a player without a seat.
    input::touchBegan(0, find("btn_voice")->worldBox().centre());
    advance(2.5F);
    save("voice_recording");
    input::touchEnded(0, find("btn_voice")->worldBox().centre());
    step(3);
    advance(6);
    auto* clip = make<ChatMsgSound>();
    // Nobody on a chair has the id 5005, so the name to show has to come from the message.
    clip->setSenderID(5005);
    clip->setSenderName("Onlooker Oswald");
    clip->setReceiverID(kCode);
    clip->setChatMsgFrom(ChatMsgData::FromTable);
    clip->setSoundLength(3);
    post(notification::kUpdateGameChatSound, clip);
    step(2);
    save("voice_playing");
    // The fake's playRecord() only notes the path and never reports an end, so the clock has to
    // end the playing: 6 seconds are twice the clip's length of 3.
    advance(6);

    // Player pop-up.
    tapAt(avatarOf(*seat(4)).worldBox().centre());
    advance(0.3F);
    save("player");
    tapIn("ly_user_info", "btn_close");
    advance(0.6F);

    // Results, which stay until the viewer leaves.
    const RefPtr<GameClosingData> results = new GameClosingData();
    results->setGameCode(kCode);
    results->m_figures[GameClosingData::kOwnResult] = 1250;
    results->m_figures[GameClosingData::kHandCount] = 37;
    results->m_figures[GameClosingData::kBiggestPot] = 24000;
    results->m_figures[GameClosingData::kTotalBuyScore] = 9000;
    results->m_insureScore = -120;
    results->m_buyScorePlayers = {
        {.m_playerID = kMe, .m_playerName = "Me", .m_buyScore = 2000, .m_winScore = 1250},
        {.m_playerID = 3003, .m_playerName = "Maximilian von Habsburg", .m_buyScore = 1000, .m_winScore = -450},
        {.m_playerID = 3004, .m_playerName = "Olga", .m_buyScore = 1000, .m_winScore = 0}};
    results->m_rankPlayers[0] = {.m_playerID = kMe, .m_value = 0, .m_playerName = "Me"};
    results->m_rankPlayers[1] = {.m_playerID = 3003, .m_value = 0, .m_playerName = "Maximilian von Habsburg"};
    results->m_rankPlayers[2] = {.m_playerID = 3004, .m_value = 0, .m_playerName = "Olga"};
    panel<UIClosing>()->gameClosing(results.get());
    advance(0.6F);
    save("results");
    ListView* list = panel<UIClosing>()->getList();
    // The last row holds the long name: that player is posted second, but -450 is the lowest
    // result.
    const Node* lastRow = list->item(list->itemCount() - 1);
    EXPECT_TRUE(standsApart(lastRow->childByName("txt_value_1"), lastRow->childByName("txt_value_2")))
        << "a long name stops short of the buy-in";
}

INSTANTIATE_TEST_SUITE_P(Table, PanelLooks,
                         testing::Values(Looks{Languages::kEnglish, "en", 750, 1334},
                                         Looks{Languages::kEnglish, "en", 450, 800},
                                         Looks{Languages::kChinese, "zh", 750, 1334},
                                         Looks{Languages::kChinese, "zh", 450, 800}),
                         [](const testing::TestParamInfo<Looks>& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // wants each name to be unique: en_750, en_450, zh_750 and zh_450.
                             return std::string(info.param.languageName) + "_" + std::to_string(info.param.width);
                         });

}  // namespace
}  // namespace zavolo
