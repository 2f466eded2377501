/*
 * Drives the live record, the table countdown, the hand review and the hand rankings on an open
 * table, by tapping buttons and posting the notifications that carry the records. InfoPanels opens
 * its table in the constructor, while TableCountdown opens one for each end time that a test asks
 * for. A typical test taps a button, advances the clock until the slide is over, posts a record
 * and reads the rows by index and part name. Records are made with new, handed to post() and not
 * touched by the test afterwards. Sound and language settings live in singletons, so they outlast
 * a table.
 */
#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/Sounds.h"
#include "engine/Engine.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "protocol/records/GameBuyScorePlayerClass.h"
#include "protocol/records/GameLookonPlayerClass.h"
#include "protocol/records/GameResultClass.h"
#include "protocol/wire/CommandIds.h"
#include "table/panels/UICurrentPlayer.h"
#include "table/panels/UIGameInfo.h"
#include "tests/table/panels/PanelsFixture.h"

namespace zavolo {
namespace {

using namespace std::string_literals;

// Yellow marks an amount above nought; nought itself is expected in red, like a loss. Grey is a
// tint, for onlookers without the flag and for cards outside the best five.
constexpr Color kYellow = Color::rgb(255, 244, 92);
constexpr Color kRed = Color::rgb(231, 76, 60);
constexpr Color kGrey = Color::rgb(166, 166, 166);

// The live record, the hand review and the hand rankings of a table that the viewer has just opened.
class InfoPanels : public PanelsFixture {
protected:
    InfoPanels() {
        // The table's layout takes its texts from the language table, as the program loads it at launch.
        Languages::getInstance();
        openTable();
        // The record asks the server at most once a second (in whole seconds), counted from the panel's making.
        advance(2.2F);
    }

    // Null both when nothing has this name and when the node is not a Layout. isOpen() allows for
    // that; the other callers dereference the result at once, so they need a panel that exists.
    Layout* layout(const char* name) const { return dynamic_cast<Layout*>(find(name)); }
    static Text* text(Node& row, const char* name) { return child<Text>(row, name); }
    // Whether the panel rests open on the screen.
    bool isOpen(const char* name) const {
        // A panel that is still sliding is not yet at {0, 0}, so this stays false until it has
        // arrived. The tests let 0.6 seconds pass before they expect true.
        Layout* root = layout(name);
        return root && root->isShown() && root->position() == Vec2{0, 0};
    }
    void tapInside(const char* panelName, const char* part) {
        tapAt(child<Node>(*layout(panelName), part)->worldBox().centre());
    }

    // A player is given as id, name, buy-in and result: {kMe, "Me", 2000, 200} bought 2000 and is
    // 200 up. An insurance of 0 adds no row to the list.
    static GameBuyScorePlayerClass* buyIns(std::vector<GameBuyScorePlayer> players, int insurance) {
        auto* records = new GameBuyScorePlayerClass();
        records->m_players = std::move(players);
        records->m_insureScore = insurance;
        return records;
    }
    // Only the last onlooker gets the flag, so a test can see it move to the front: onlookers(4)
    // makes the ids 3000 to 3003 and flags "Watcher 4". With 0 the record is empty, which still
    // adds a header to the list.
    static GameLookonPlayerClass* onlookers(int count) {
        auto* records = new GameLookonPlayerClass();
        for (int i = 0; i < count; ++i)
            records->m_players.push_back({3000 + i, "Watcher " + std::to_string(i + 1), i == count - 1});
        return records;
    }

    ListView& recordList() const { return *panel<UICurrentPlayer>()->getList(); }
};

TEST_F(InfoPanels, TheLiveRecordSlidesInAsksTheServerAndListsTheBiggestWinnerFirst) {
    tap("btn_table_player");
    advance(0.6F);
    EXPECT_TRUE(isOpen("ly_current_player"));
    const auto requests = sent(cmd::kMainGame, cmd::game::kInstantPlayerRecord);
    ASSERT_EQ(requests.size(), 1U);

    // The results are posted as -50, 200, 0, so the expected 200, 0, -50 shows that the panel
    // sorts them.
    post(notification::kUpdateGameBuyScorePlayer,
         buyIns({{2002, "Nadia", 1000, -50}, {kMe, "Me", 2000, 200}, {4004, "Omar", 1000, 0}}, -35));
    post(notification::kUpdateGameLookonPlayer, onlookers(4));
    step();
    ListView& list = recordList();
    // Header, insurance, three players, the onlookers' header and two rows of three.
    ASSERT_EQ(list.itemCount(), 8);
    EXPECT_EQ(text(*list.item(0), "txtname")->string(), "Nickname");
    EXPECT_EQ(text(*list.item(0), "txtwinscore")->string(), "Win/Loss") << "the column holds losses too";
    EXPECT_EQ(text(*list.item(1), "txtname")->string(), "Insurance");
    EXPECT_EQ(text(*list.item(1), "txtwinscore")->string(), "-35");
    EXPECT_EQ(text(*list.item(1), "txtwinscore")->textColor(), kRed);
    const std::vector<std::pair<std::string, std::string>> players = {{"Me", "+200"}, {"Omar", "0"}, {"Nadia", "-50"}};
    for (int i = 0; i < 3; ++i) {
        Node& row = *list.item(2 + i);
        EXPECT_EQ(text(row, "txtname")->string(), players[i].first);
        EXPECT_EQ(text(row, "txtwinscore")->string(), players[i].second);
        EXPECT_EQ(text(row, "txtwinscore")->textColor(), i == 0 ? kYellow : kRed);
        EXPECT_EQ(child<ImageView>(row, "imgicome")->isVisible(), i == 0) << "only the viewer's own row is marked";
    }
    EXPECT_EQ(text(*list.item(2), "txtbuyscore")->string(), "2000");
    // The flagged onlooker leads in full colour; the fourth opens a second row whose other places stay empty.
    Node& first = *list.item(6);
    // Item 5 is the onlookers' header, so their rows start at 6. The three places of a row share
    // their part names: the first has the bare name, the others end in _0 and _1.
    EXPECT_EQ(text(first, "txtname")->string(), "Watcher 4");
    EXPECT_EQ(first.childByName("imgicon")->tint(), colors::kWhite);
    EXPECT_EQ(first.childByName("imgicon_0")->tint(), kGrey);
    Node& second = *list.item(7);
    EXPECT_TRUE(second.childByName("txtname")->isVisible());
    EXPECT_FALSE(second.childByName("txtname_0")->isVisible());
    EXPECT_FALSE(second.childByName("imgicon_1")->isVisible());
    saveScreen("panel_live_record_en");

    // A tap on the panel keeps it; one beside it closes it. Opening again within a second asks nothing more.
    tapInside("ly_current_player", "img_bg");
    EXPECT_TRUE(isOpen("ly_current_player"));
    tapAt({700, 600});
    advance(0.6F);
    EXPECT_FALSE(layout("ly_current_player")->isVisible());
}

TEST_F(InfoPanels, TheLiveRecordAsksAgainOnlyAfterASecondAndKeepsItsRowsMeanwhile) {
    tap("btn_table_player");
    advance(0.6F);
    post(notification::kUpdateGameBuyScorePlayer, buyIns({}, 0));
    post(notification::kUpdateGameLookonPlayer, onlookers(0));
    // Each onlooker record appends its own header and clears nothing, hence 1 + 2 = 3 rows.
    post(notification::kUpdateGameLookonPlayer, onlookers(0));
    EXPECT_EQ(recordList().itemCount(), 3) << "the buy-in header and two onlooker headers";
    tap("btn_back");
    advance(0.6F);
    tap("btn_table_player");
    advance(0.6F);
    EXPECT_EQ(sent(cmd::kMainGame, cmd::game::kInstantPlayerRecord).size(), 1U);
    tap("btn_back");
    advance(2.0F);
    tap("btn_table_player");
    advance(0.6F);
    EXPECT_EQ(sent(cmd::kMainGame, cmd::game::kInstantPlayerRecord).size(), 2U);
    EXPECT_EQ(recordList().itemCount(), 3);
}

// The switch stands for the sound effects: turning it off mutes them, and it shows what is stored.
TEST_F(InfoPanels, TheSoundSwitchMutesTheEffectsAndShowsThemMutedAfterwards) {
    // With the music on, a switch that shows off can only stem from the effects.
    Sounds::getInstance()->setBackgroundMusicMute(false);
    tap("btn_table_player");
    advance(0.6F);
    auto* sound = dynamic_cast<CheckBox*>(find("chb_sound"));
    ASSERT_TRUE(sound->isSelected());
    tapAt(sound->worldBox().centre());
    EXPECT_TRUE(Sounds::getInstance()->isEffectsMute());
    EXPECT_FALSE(sound->isSelected());

    // A new table reads the stored setting: muted effects with the music on show the switch off.
    leaveTable();
    // The pointer `sound` belongs to the table just left, so the switch is looked up again. It is
    // read before the panel is opened, because its state is set when the table is built.
    openTable();
    EXPECT_FALSE(dynamic_cast<CheckBox*>(find("chb_sound"))->isSelected());
    tap("btn_table_player");
    advance(0.6F);
    tapAt(find("chb_sound")->worldBox().centre());
    EXPECT_FALSE(Sounds::getInstance()->isEffectsMute());
}

// The countdown of tables whose time ends `secondsLeft` from now.
class TableCountdown : public PanelsFixture {
protected:
    TableCountdown() { Languages::getInstance(); }

    // Returns the countdown label of the table just opened. A second call in one test leaves the
    // earlier table first, so a label from an earlier call must not be used after it.
    Text& openTableEnding(double secondsLeft, int minutes = 60) {
        if (view) {
            leaveTable();
        }
        TexasHoldemConfig* config = tableConfig();
        DateTime start;
        // The end is the start plus the game time, so the start is moved back by the whole length:
        // 3 seconds left of 60 minutes give 3 - 3600, a start 3597 seconds ago. The config must be
        // complete before GotoView() hands it to the view.
        start.AddSeconds(secondsLeft - minutes * 60.0);
        config->setCreateTime(start);
        config->setGameTime(minutes);
        ViewManager::getInstance()->GotoView("GameView", config, ViewManager::Default, 0);
        step(3);
        view = dynamic_cast<TexasHoldemView*>(ViewManager::getInstance()->GetCurrentView());
        return *dynamic_cast<Text*>(find("txt_left_time"));
    }
};

TEST_F(TableCountdown, CountsDownTheTimeLeftDroppingWholeDaysAndStopsAtNought) {
    // 26:05:31 are left; without the full 24 hours that is 02:05:31, which has run down to 29
    // seconds when the label is read. The 1500 minutes are 25 hours, so this start lies 3931
    // seconds ahead.
    Text& dayAndMore = openTableEnding(26 * 3600 + 5 * 60 + 31, 1500);
    EXPECT_EQ(dayAndMore.string(), "--:--:--") << "nothing is written before the first second";
    advance(1.0F);
    EXPECT_EQ(dayAndMore.string(), "02:05:29");

    Text& ending = openTableEnding(3);
    advance(10);
    EXPECT_EQ(ending.string(), "00:00:00");
    EXPECT_FALSE(panel<UICurrentPlayer>()->isScheduled(UICurrentPlayer::kClockKey)) << "the clock stops at nought";
}

TEST_F(TableCountdown, ATableWhoseTimeIsUpShowsNoCountdown) {
    // The time ran out 30 seconds ago, so the label keeps its placeholder and does not show
    // 00:00:00, as a clock does that reaches nought while the table is open.
    Text& over = openTableEnding(-30);
    advance(3);
    EXPECT_EQ(over.string(), "--:--:--");
}

TEST_F(InfoPanels, TheReviewListsEveryPlayerWithTheCardsThatMayBeShown) {
    tap("btn_rightmenu");
    EXPECT_EQ(sent(cmd::kMainGame, cmd::game::kGameReview).size(), 1U);
    advance(0.6F);
    EXPECT_TRUE(isOpen("ly_game_info"));

    auto* review = new GameResultClass();
    // The low four bits of a card are its rank, so 0x08, 0x18 and 0x28 are three eights.
    GameResult showdown{.m_playerID = 2002,
                        .m_playerName = "Nadia",
                        .m_handPatterns = 4,
                        .m_handPoker = {0x08, 0x18},
                        .m_centerPoker = {0x28, 0x0D, 0x02, 0x35, 0x1A},
                        .m_maxPoker = {0x08, 0x18, 0x28, 0x0D, 0x35},
                        .m_winScore = 300,
                        .m_stage = 4};
    // Every result carries the whole board, so the panel has to cut it by m_stage: 0 shows no
    // board card, 2 shows four and 4 shows all five.
    GameResult folded{.m_playerID = kMe,
                      .m_isFold = true,
                      .m_playerName = "Me",
                      .m_handPoker = {0x27, 0x38},
                      .m_centerPoker = {0x28, 0x0D, 0x02, 0x35, 0x1A},
                      .m_winScore = -100,
                      .m_stage = 0,
                      .m_insureScore = 0};
    GameResult turn{.m_playerID = 4004,
                    .m_playerName = "Omar",
                    .m_handPoker = {0x11, 0x12},
                    .m_centerPoker = {0x28, 0x0D, 0x02, 0x35, 0x1A},
                    .m_winScore = -200,
                    .m_stage = 2,
                    .m_insureScore = 40};
    // The results -200, -100 and +300 are expected in the reverse of this order. The entry with
    // player id 0 gets no row, so four results make three rows.
    review->m_results = {turn, folded, showdown, {.m_playerID = 0, .m_playerName = "nobody"}};
    post(notification::kUpdateGameReview, review);
    step();
    ListView& list = *panel<UIGameInfo>()->getList();
    ASSERT_EQ(list.itemCount(), 3);
    // Pictures 0 and 1 are the hole cards and 2 to 6 the board, so card(0, 4) is m_centerPoker[2],
    // here 0x02.
    const auto card = [&](int row, int n) {
        return child<ImageView>(*list.item(row), "img_poker_" + std::to_string(n));
    };
    const auto has = [](ImageView* picture, int value) {
        return picture->picture() == "res/ui/common/poker/" + std::to_string(value) + "@2x.png";
    };

    // The showdown: both hands, the name of the hand, the best five white and the rest grey, the best framed.
    EXPECT_EQ(text(*list.item(0), "txt_word_end")->string(), "Three of a Kind");
    EXPECT_EQ(text(*list.item(0), "txt_win_value")->string(), "+300");
    EXPECT_EQ(text(*list.item(0), "txt_win_value")->textColor(), kYellow);
    EXPECT_TRUE(has(card(0, 0), 0x08));
    EXPECT_EQ(card(0, 0)->tint(), colors::kWhite);
    EXPECT_EQ(card(0, 4)->tint(), kGrey) << "the two of the board plays no part";
    // The three eights are the hand that the device finds.
    for (int n = 0; n < 7; ++n)
        EXPECT_EQ(card(0, n)->children().size(), n <= 2 ? 1U : 0U) << "card " << n;

    // The viewer folded before the flop: "Fold", the own hole cards, no board.
    EXPECT_EQ(text(*list.item(1), "txt_word_end")->string(), "Fold");
    EXPECT_TRUE(child<ImageView>(*list.item(1), "img_ico_me")->isVisible());
    EXPECT_TRUE(has(card(1, 0), 0x27));
    EXPECT_FALSE(has(card(1, 2), 0x28));
    EXPECT_EQ(text(*list.item(1), "txt_insure_winscore")->string(), "0");
    EXPECT_EQ(text(*list.item(1), "txt_insure_winscore")->textColor(), kRed);

    // Another player out at the turn: four board cards, no hole cards, nothing said.
    EXPECT_EQ(text(*list.item(2), "txt_word_end")->string(), "");
    EXPECT_TRUE(has(card(2, 5), 0x35));
    EXPECT_FALSE(has(card(2, 6), 0x1A));
    EXPECT_FALSE(has(card(2, 0), 0x11));
    EXPECT_EQ(text(*list.item(2), "txt_insure_winscore")->string(), "+40");
    saveScreen("panel_review_en");

    // An empty review leaves the last one; a new one replaces it.
    post(notification::kUpdateGameReview, new GameResultClass());
    // The count is read with no frame in between, so the panel has to handle the record before
    // post() returns.
    EXPECT_EQ(list.itemCount(), 3);
    auto* next = new GameResultClass();
    next->m_results = {turn};
    post(notification::kUpdateGameReview, next);
    EXPECT_EQ(list.itemCount(), 1);

    tap("btn_rightmenu");
    tapAt({40, 600});
    advance(0.6F);
    EXPECT_FALSE(isOpen("ly_game_info"));
    EXPECT_GT(layout("ly_game_info")->position().x, 700) << "parked beyond the right edge";
}

TEST_F(InfoPanels, TheHandRankingsOpenFromTheMenuAndATapAnywhereClosesThem) {
    tap("btn_menu");
    tapInside("ly_menu", "btn_menu_3");
    advance(0.2F);
    // Asking again while it slides in changes nothing.
    tap("btn_menu");
    // The first request is 0.2 seconds old here and only 0.4 more follow. A slide that began
    // afresh would have less time to arrive, and a toggle would close the panel.
    tapInside("ly_menu", "btn_menu_3");
    advance(0.4F);
    EXPECT_TRUE(isOpen("ly_hand_patterns"));
    Layout& help = *layout("ly_hand_patterns");
    EXPECT_EQ(child<Text>(help, "txt_word_0")->string(), "Royal Flush");
    EXPECT_EQ(child<Text>(help, "txt_word_9")->string(), "High Card");
    saveScreen("panel_hand_patterns_en");
    // This tap lands inside the panel and closes it all the same, whereas the live record stays
    // open under such a tap. `help` can still be read afterwards, since the panel is hidden and
    // not removed.
    tapInside("ly_hand_patterns", "txt_word_4");
    advance(0.6F);
    EXPECT_FALSE(help.isVisible());
}

// The record and the review in a small window, for people to look at.
TEST_F(InfoPanels, ThePanelsInASmallWindow) {
    // The table is already open when the window changes its size, so the view has to adapt to it.
    // The pictures mean nothing without that size, hence the fatal check.
    ASSERT_TRUE(window::open("Zavolo", 450, 800));
    tap("btn_table_player");
    advance(0.6F);
    post(notification::kUpdateGameBuyScorePlayer,
         buyIns({{2002, "Nadia", 1000, -50}, {kMe, "Me", 2000, 200}, {4004, "Maximilian von Habsburg", 1000, 0}}, 0));
    post(notification::kUpdateGameLookonPlayer, onlookers(5));
    step();
    saveScreen("panel_live_record_450");
    tap("btn_back");
    advance(0.6F);
    tap("btn_rightmenu");
    auto* review = new GameResultClass();
    // The best five are three cards of rank 0xC and two of rank 7, which leaves out 0x35 and 0x1A.
    // The record is posted while the panel is still sliding in.
    review->m_results = {{.m_playerID = kMe,
                          .m_playerName = "Me",
                          .m_handPatterns = 7,
                          .m_handPoker = {0x0C, 0x1C},
                          .m_centerPoker = {0x2C, 0x07, 0x27, 0x35, 0x1A},
                          .m_maxPoker = {0x0C, 0x1C, 0x2C, 0x07, 0x27},
                          .m_winScore = 12500,
                          .m_stage = 4,
                          .m_insureScore = -300}};
    post(notification::kUpdateGameReview, review);
    advance(0.6F);
    saveScreen("panel_review_450");
    EXPECT_EQ(panel<UIGameInfo>()->getList()->itemCount(), 1);
}

// The panels in Chinese, for people to look at.
TEST_F(InfoPanels, ThePanelsInChinese) {
    // The constructor has already built a table in the earlier language. Panels take their texts
    // when the table is built, so it has to be left and opened again after the change, and the
    // wait for the record's first request starts over with the new panel.
    leaveTable();
    Languages::getInstance()->setLocalLanguage(Languages::kChinese);
    openTable();
    advance(2.2F);
    tap("btn_table_player");
    advance(0.6F);
    post(notification::kUpdateGameBuyScorePlayer,
         buyIns({{2002, "娜迪亚", 1000, -1250}, {kMe, "我", 2000, 1250}, {4004, "长长的名字的玩家一二三", 1000, 0}},
                120));
    post(notification::kUpdateGameLookonPlayer, onlookers(2));
    step();
    EXPECT_EQ(text(*recordList().item(0), "txtname")->string(), "昵称");
    saveScreen("panel_live_record_zh");
    tap("btn_back");
    advance(0.6F);
    tap("btn_menu");
    tapInside("ly_menu", "btn_menu_3");
    advance(0.6F);
    EXPECT_EQ(child<Text>(*layout("ly_hand_patterns"), "txt_word_0")->string(), "皇家同花顺");
    saveScreen("panel_hand_patterns_zh");
}

}  // namespace
}  // namespace zavolo
