#include "core/Languages.h"
#include "core/util/Format.h"
#include "core/view/MessageBox.h"
#include "core/view/ViewData.h"
#include "core/view/ViewFactory.h"
#include "core/view/ViewManager.h"
#include "engine/base/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/ui/lobby/create/UITexasHoldemConfig.h"
#include "hall/ui/lobby/manage/GameManageView.h"
#include "hall/ui/lobby/standings/GameResultView.h"
#include "hall/ui/lobby/standings/UIGameStandings.h"
#include "hall/ui/lobby/waiting/UIPrepareGame.h"
#include "protocol/GameConfig.h"
#include "protocol/table/GameFactory.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/TableCommands.h"
#include "protocol/wire/TableRecord.h"
#include "table/TexasHoldemView.h"
#include "tests/standin/ClientAgainstStandIn.h"
#include "tests/standin/RawPeer.h"

namespace zavolo {
namespace {

using Stack = std::vector<std::string>;

// Used both as the club for which the other player makes a table and as the TargetID of the
// management screen, so the two sides meet in the same club.
constexpr int kRiverRats = 800001;

// Ada in the hall of the stand-in program, through the screens that the program builds, in the language of the run.
class GameScreens : public ClientAgainstStandIn, public testing::WithParamInterface<int> {
protected:
    GameScreens() : ClientAgainstStandIn({"--manual-clock", "--no-computer-players"}) {
        // The stand-in dates what it tells from when it started; the client's clock starts there too.
        Clock::setManual(std::chrono::system_clock::now());
        // Set while the fixture is being built, before enterHall opens the first view, so the
        // screens are created in the language under test.
        Languages::getInstance()->setLocalLanguage(GetParam());
        views().SetViewFactory(new ViewFactory);
        // The table, the form and the waiting room reach GameFactory as callbacks that return base
        // pointers. All of them must be in place before a test joins or creates a table.
        GameFactory::getInstance()->setGameScreens(
            {.tableView = [](GameConfig* config) -> ViewBase* { return TexasHoldemView::create(config); },
             .configForm = [](GameConfig::CreateType type, int fromID, std::string fromName) -> UIBase* {
                 return UITexasHoldemConfig::create(type, fromID, std::move(fromName));
             },
             .waitingRoomPanel = [](GameConfig* config) -> UIBase* { return UIPrepareGame::create(config); }});
    }

    static ViewManager& views() { return *ViewManager::getInstance(); }
    static std::string text(const char* key) { return Languages::getInstance()->getStringForKey(key); }
    Stack stack() const { return views().GetViewNames(); }
    // The suffix keeps the pictures of the two runs apart: "GameManageView" is saved as
    // "GameManageView_en" and "GameManageView_zh".
    std::string frame(const std::string& name) const {
        return name + (GetParam() == Languages::kChinese ? "_zh" : "_en");
    }

    void enterHall(const std::string& phone = kAdaPhone) {
        signIn(phone);
        views().GotoView("MainView", ViewManager::Default, 0);
        advance(1);
    }
    // The transition takes 0.35 seconds and the advance is a full second, so taps that follow meet
    // a view that has come to rest.
    void open(const char* name, Ref* data = nullptr) {
        views().GotoView(name, data, ViewManager::Default, 0.35F);
        advance(1);
    }
    // Looks for the box directly under the current view and compares its whole text. Without a
    // view, a box or a text in it the answer is false, so this can be polled before the box
    // appears.
    bool showsMessage(const std::string& message) const {
        ViewBase* view = views().GetCurrentView();
        Node* box = view ? view->childByName(MessageBox::kKey) : nullptr;
        auto* content = box ? dynamic_cast<Text*>(box->descendantByName("txt_content")) : nullptr;
        return content && content->string() == message;
    }
    void closeMessage() {
        tap("btn_center");
        step();
    }
    // Empties the field first, because one test enters many codes into the same field and each has
    // to stand alone.
    void typeCode(std::string_view code) {
        dynamic_cast<TextField*>(find("txf_invitecode"))->setString("");
        tap("txf_invitecode");
        type(code);
    }
    // Gives "(none)" for a null parent or a missing text instead of failing on a null pointer.
    // That allows polling a row that is still to be filled, and a mismatch prints something
    // readable.
    std::string label(Node* parent, const char* name) const {
        auto* found = parent ? dynamic_cast<Text*>(parent->descendantByName(name)) : nullptr;
        return found ? found->string() : "(none)";
    }

    // Someone else makes a table of blinds 10/20 for an hour, in the hall or for the club that Ada founded; its code.
    int otherMakesATable(const char* phone, const char* name, bool forTheClub) {
        // The connection is a member, so it stays open after this method returns and lasts as long
        // as the test. A second call would close the first connection, since emplace destroys the
        // old peer before building the new one.
        other.emplace(standIn.gamePort());
        other->signIn(standIn, phone);
        const auto table = forTheClub ? other->makeTable(name, kRiverRats, "River Rats") : other->makeTable(name);
        // A failure is recorded without stopping the test, and the code returned is then 0.
        EXPECT_TRUE(table);
        return table ? table->gameCode.value() : 0;
    }

    std::optional<RawPeer> other;
};

TEST_P(GameScreens, JoinATableByItsCode) {
    const int code = otherMakesATable(kBrunoPhone, "Bruno's Friday", false);
    enterHall();
    open("JoinGameView");
    saveScreen(frame("JoinGameView"));

    // Pairs what is typed with the key of the expected refusal. An empty field has its own
    // message, while "12345" with five digits and "1" with one share the message for a wrong
    // length.
    const struct {
        const char* typed;
        const char* refusal;
    } refused[] = {{"", "JoinGameMessage1"}, {"12345", "JoinGameMessage2"}, {"1", "JoinGameMessage2"}};
    for (const auto& [typed, refusal] : refused) {
        typeCode(typed);
        tap("btn_join");
        EXPECT_TRUE(showsMessage(text(refusal))) << typed;
        closeMessage();
    }
    // Six bytes that make no table code ask nothing: two three-byte characters among them.
    for (const char* typed : {"abcdef", "000000", "-12345", "一二"}) {
        typeCode(typed);
        tap("btn_join");
        // Leaves time for a message to turn up before its absence is checked; looking right after
        // the tap would prove less.
        advance(0.5F);
        EXPECT_EQ(views().GetCurrentView()->childByName(MessageBox::kKey), nullptr) << typed;
    }
    // This code is well formed, so only the server can tell that no such table exists. The refusal
    // comes with its answer and has to be waited for.
    typeCode("999999");
    tap("btn_join");
    ASSERT_TRUE(waitUntil([&] { return showsMessage(text("JoinGameMessage3")); }));
    closeMessage();

    typeCode(std::to_string(code));
    tap("btn_join");
    ASSERT_TRUE(waitUntil([&] { return views().IsCurrentView("PrepareGameView"); }));
    EXPECT_EQ(stack(), (Stack{"MainView", "JoinGameView", "PrepareGameView"}));
}

TEST_P(GameScreens, AClubsTablesAreListedAndEnteredAndANewOneCanBeMade) {
    otherMakesATable(kAdaPhone, "Rats at Nine", true);
    enterHall(kBrunoPhone);
    // The screen takes its subject from these keys: the kind of creation, the club's number and
    // the club's name.
    auto* club = make<ViewData>();
    club->setInt("CreateType", GameConfig::CreateInClub);
    club->setInt("TargetID", kRiverRats);
    club->setString("TargetName", "River Rats");
    open("GameManageView", club);
    auto* screen = dynamic_cast<GameManageView*>(views().GetCurrentView());
    ASSERT_NE(screen, nullptr);
    ListView& grid = *screen->listView();
    // The row is polled until the table's name is there, and only then are the cells taken from
    // it.
    ASSERT_TRUE(waitUntil([&] { return label(grid.item(0), "txt_gamename") == "Rats at Nine"; }));
    // One row of the grid holds several cells, told apart by tag. Here tag 1 is the club's table
    // and tag 2 the cell that creates a new one, both in row 0.
    Node* table = grid.item(0)->childByTag(1);
    Node* create = grid.item(0)->childByTag(2);
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(label(table, "txt_blinds"), "10/20");
    EXPECT_EQ(label(create, "txt_creategame"), text("CreateGame"));
    advance(1);
    // The table runs for an hour and only a few seconds have been advanced, so the label still
    // reads 60 minutes.
    EXPECT_EQ(label(table, "txt_time"), formatText(text("MinuteTimeToEnd"), 60));
    // The count starts as "0/0" and is filled in later. Waiting for it also keeps the placeholder
    // out of the saved picture.
    ASSERT_TRUE(waitUntil([&] { return label(table, "txt_playercount") != "0/0"; }));
    saveScreen(frame("GameManageView"));

    tapAt(create->worldBox().centre());
    advance(1);
    EXPECT_EQ(stack(), (Stack{"MainView", "GameManageView", "CreateGameView"}));
    tap("btn_back");
    advance(1);

    // A club's table is dealt from the start: its cell opens the table.
    tapAt(table->worldBox().centre());
    ASSERT_TRUE(waitUntil([&] { return views().IsCurrentView("GameView"); })) << ::testing::PrintToString(stack());
    EXPECT_EQ(stack(), (Stack{"MainView", "GameManageView", "GameView"}));
}

TEST_P(GameScreens, AFinishedGamesResultOpensFromTheStandings) {
    enterHall();
    advance(3);
    tap("chb_gamescore");
    tap("chb_switch");
    auto* page = dynamic_cast<UIGameStandings*>(find("UIGAMESTANDINGS"));
    ASSERT_NE(page, nullptr);
    ListView* games = page->listView();
    // The four items include headers, which is why the first game is at index 1 and not 0.
    ASSERT_TRUE(waitUntil([&] { return games->itemCount() == 4; }));
    // Newest first: the club's game of yesterday, under its header.
    Node* row = games->item(1);
    ASSERT_EQ(label(row, "txt_data_gamename"), "Tuesday Night");
    advance(1);
    tapAt(row->worldBox().centre());
    advance(1);
    auto* result = dynamic_cast<GameResultView*>(views().GetCurrentView());
    ASSERT_NE(result, nullptr);
    ListView& rows = *result->listView();
    // The first five rows, 0 to 4, hold the summary and the compared values, and rows 5 to 7 the
    // three players: 5 + 3 = 8.
    ASSERT_EQ(rows.itemCount(), 8);
    EXPECT_EQ(label(rows.item(0), "txt_winscore"), "+640" + text("WordWinScore"));
    EXPECT_EQ(label(rows.item(0), "txt_data_blinds"), "25/50");
    EXPECT_EQ(label(rows.item(0), "txt_data_from"), "River Rats");
    EXPECT_EQ(label(rows.item(0), "txt_data_gametime"), "90" + text("WordMinute"));
    // Names in row 1 and values in row 2 share column numbers, so txt_value_2 belongs under Ada
    // and txt_value_3 under Bruno.
    EXPECT_EQ(label(rows.item(1), "txt_name_2"), "Ada");
    EXPECT_EQ(label(rows.item(1), "txt_name_3"), "Bruno");
    EXPECT_EQ(label(rows.item(2), "txt_value_2"), "3150");
    EXPECT_EQ(label(rows.item(2), "txt_value_3"), "4000");
    EXPECT_EQ(label(rows.item(4), "txt_value_3"), "-40");
    // The last field tells whether img_tag must be visible: it marks the signed-in player's own
    // row, here Ada's, and is hidden for the other two.
    const struct {
        const char* name;
        const char* won;
        bool mine;
    } players[] = {{"Ada", "+640", true}, {"Bruno", "-820", false}, {"Chen Wei", "+180", false}};
    for (std::size_t index = 0; index < std::size(players); ++index) {
        // Player rows follow the five summary rows in the order of the array, so Bruno at index 1
        // is checked in row 6.
        Node* player = rows.item(static_cast<int>(5 + index));
        EXPECT_EQ(label(player, "txt_value_1"), players[index].name);
        EXPECT_EQ(label(player, "txt_value_3"), players[index].won);
        EXPECT_EQ(player->childByName("img_tag")->isVisible(), players[index].mine) << players[index].name;
    }
    saveScreen(frame("GameResultView"));
}

INSTANTIATE_TEST_SUITE_P(Languages, GameScreens, testing::Values(Languages::kEnglish, Languages::kChinese));

}  // namespace
}  // namespace zavolo
