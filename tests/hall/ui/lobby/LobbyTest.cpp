/*
 * Plays the lobby through from the user's side and the server's: filling in the table form,
 * joining by code, the waiting room and the list of open games. A typical test signs in, taps its
 * way to a screen, waits for the request frame, answers it under main command 199 and then checks
 * the view stack and the labels. Requests are awaited before they are read or answered, because
 * they cross a real connection.
 */
#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/util/Format.h"
#include "core/view/ViewData.h"
#include "engine/ui/LabelItem.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/data/UserData.h"
#include "hall/data/message/ChatMsgData.h"
#include "hall/data/message/GameMsgData.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/ui/chat/UIChatBox.h"
#include "hall/ui/lobby/HallGamePage.h"
#include "hall/ui/lobby/waiting/PrepareGameView.h"
#include "protocol/TexasHoldemConfig.h"
#include "protocol/wire/TableCommands.h"
#include "protocol/wire/TableMessages.h"
#include "tests/hall/ui/lobby/LobbyFixture.h"

namespace zavolo {
namespace {

using Stack = std::vector<std::string>;

// Adds typing and lookup shortcuts to the lobby fixture. The ASSERTs in these helpers leave the
// helper alone, not the test that called it.
class LobbyTest : public LobbyRoad {
protected:
    void typeInto(std::string_view field, std::string_view typed) {
        auto* textField = dynamic_cast<TextField*>(find(field));
        ASSERT_NE(textField, nullptr) << field;
        // Emptied first, so that a second case typed into the same field does not join on to the
        // first one's text.
        textField->setString("");
        tap(field);
        type(typed);
    }
    void closeMessage() {
        tap("btn_center");
        step();
    }
    Text* label(std::string_view name) const { return dynamic_cast<Text*>(find(name)); }
    // Finds the room even while another view covers it, which the tests with the settings on top
    // need.
    PrepareGameView* room() const { return dynamic_cast<PrepareGameView*>(views().GetView("PrepareGameView")); }
    void openCreateTable() {
        tap("chb_game");
        tap("btn_create");
        settle();
    }
    // A created table in its waiting room, with the creator as its only player.
    void createTable() {
        openCreateTable();
        typeInto("txf_gamename", "Friday Night");
        tap("btn_start");
        ASSERT_TRUE(waitForFrames(0, 199, 1, 1));
        // The answer to the creation request. The form is replaced by the room, so the stack stays
        // at two views.
        sendTable(50, tableRecord(kMember, 1));
        ASSERT_TRUE(waitUntil([this] { return stack() == Stack{"MainView", "PrepareGameView"}; }));
        settle();
    }
};

// Each refusal must come before anything is sent. The last name is exactly 20 bytes and passes the
// length check, while 21 bytes do not, so the limit counts bytes and lies between them: seven
// characters at three bytes each are already too long.
TEST_F(LobbyTest, TheFormChecksTheNameAndTheChipsBeforeItAsksForTheTable) {
    // Chosen to fall between two sums: 215 covers the 200 chips of the default blinds but leaves
    // just 15 towards the charge.
    signIn(215);
    openCreateTable();
    EXPECT_EQ(stack(), (Stack{"MainView", "CreateGameView"}));
    EXPECT_EQ(label("txt_blinds")->string(), "1/2");
    EXPECT_EQ(label("txt_chip")->string(), "200");

    const struct {
        const char* name;
        const char* refusal;
    } cases[] = {
        {"", "TexasHoldemConfigMessage1"},
        {"一二三四五六七", "TexasHoldemConfigMessage2"},        // 21 bytes
        {"Twenty bytes exactly", "TexasHoldemConfigMessage4"},  // 215 chips: the buy-in, not the charge
    };
    for (const auto& [name, refusal] : cases) {
        typeInto("txf_gamename", name);
        tap("btn_start");
        EXPECT_TRUE(showsMessage(text(refusal))) << name;
        closeMessage();
    }
    // Counted after all three cases, so one request slipping through in any of them would show.
    EXPECT_EQ(hall.count(0, 199, 1), 0);
    saveScreen("CreateGameView_en");
}

// Where a finger on a slider stands at `share` of its track.
Vec2 onTrack(const Node& slider, float share) {
    const Rect box = slider.worldBox();
    // A share of 0 is the left edge and 1 the right one; the height is the middle of the slider's
    // box.
    return {box.minX() + box.size.width * share, box.centre().y};
}

// The play time's thumb glides to the touched place and settles on the nearest stop; the blind level's follows the
// finger and settles on its nearest step when let go.
TEST_F(LobbyTest, TheSlidersSettleOnTheStopNearestToWhereTheyAreLetGo) {
    signIn();
    openCreateTable();
    Node* chips = find("sld_chip");
    Node* time = find("sld_time");
    ASSERT_NE(chips, nullptr);
    ASSERT_NE(time, nullptr);
    // Set down between stops on purpose. The thumb ends on the stop for 240 minutes, which the
    // request shows further down.
    tapAt(onTrack(*time, 0.79F));
    // Time for the thumb to arrive before the other slider is moved; the request is filled from
    // where they rest.
    advance(2);
    drag(onTrack(*chips, 0.5F), onTrack(*chips, 0.09F));
    advance(2);
    // The second blind level. The chips follow it at a hundred big blinds: 1/2 gives 200, and 2/4
    // gives 400.
    EXPECT_EQ(label("txt_blinds")->string(), "2/4");
    EXPECT_EQ(label("txt_chip")->string(), "400");

    typeInto("txf_gamename", "Long Night");
    tap("btn_start");
    ASSERT_TRUE(waitForFrames(0, 199, 1, 1));
    const auto request = readRecord<wire::CreateTableReq>(lastFrame(0, 199, 1).payload);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->gameTime, 240);
    EXPECT_EQ(request->smallBlind, 2);
    EXPECT_EQ(request->enterScore, 400);
}

TEST_F(LobbyTest, ATableMadeInTheHallReplacesTheFormWithItsWaitingRoom) {
    signIn();
    createTable();
    const auto request = readRecord<wire::CreateTableReq>(lastFrame(0, 199, 1).payload);
    ASSERT_TRUE(request);
    // Nothing but the name was touched, so the blind and the 30 minutes are the form's starting
    // values.
    EXPECT_EQ(request->smallBlind, 1);
    EXPECT_EQ(request->gameTime, 30);
    EXPECT_EQ(request->gameName.str(), "Friday Night");

    EXPECT_EQ(room()->playerCount(), 1);
    EXPECT_EQ(dynamic_cast<Text*>(find("txt_verifycode"))->string(), std::to_string(kTableCode));
    // The creator may disband the table; a player who joined finds Exit on the same item.
    EXPECT_EQ(dynamic_cast<LabelItem*>(find("item_action"))->string(), text("Disband"));
    saveScreen("PrepareGameView_en");
}

TEST_F(LobbyTest, AClubsTableIsAnnouncedUnreadThoughTheRoomBeneathHasReadIt) {
    signIn();
    // The club's chat room under the form marks what its conversation stores as read.
    Owner clubRoom;
    clubRoom.observe(notification::kChatDataUpdate, [](const Payload& payload) {
        if (auto* message = payload.object<ChatMsgData>())
            message->setIsRead(true);
    });
    auto* data = make<ViewData>();
    data->setInt("CreateType", GameConfig::CreateInClub);
    data->setInt("TargetID", 57);
    data->setString("TargetName", "Riverside Club");
    views().GotoView("CreateGameView", data, ViewManager::Default, 0);
    settle();
    typeInto("txf_gamename", "Club Night");
    tap("btn_start");
    ASSERT_TRUE(waitForFrames(0, 199, 1, 1));
    // State 2 and the club's origin, unlike the tables made in the hall; the club id is the one
    // given to the form.
    wire::TableRecord record = tableRecord(kMember, 2);
    record.createType = GameConfig::CreateInClub;
    record.gameFromID = 57;
    sendTable(50, record);

    ASSERT_TRUE(waitForFrames(0, 105, 1, 1));
    const Bytes& sent = lastFrame(0, 105, 1).payload;
    const std::string body(sent.begin(), sent.end());
    // The payload is searched as text, since the message travels as JSON in the frame's body.
    EXPECT_NE(body.find("\"m_isRead\":false"), std::string::npos);
    settle();
    // A club's table closes the form and opens no waiting room.
    EXPECT_EQ(stack(), Stack{"MainView"});
}

TEST_F(LobbyTest, TheWaitingRoomShowsOnlyItsOwnTablesPlayers) {
    signIn();
    createTable();
    // The stranger goes first and the room's own player second. Frames arrive in order, so the
    // stranger has been dealt with by the time the count is checked, and the name in the notice
    // tells which of the two was let in.
    sendWaitUser(61, kTableCode + 1, 77, "Other Table");
    sendWaitUser(61, kTableCode, 78, "Ace Hunter");
    ASSERT_TRUE(waitUntil([this] { return room()->playerCount() == 2; }));
    advance(0.5F);
    EXPECT_EQ(label("txt_enter_notice")->string(), "Ace Hunter " + text("EnterGame"));
    saveScreen("PrepareGameView_players_en");

    // The one who left no longer stands in the row.
    wire::ExitTable gone{};
    gone.userID = 78;
    gone.gameCode = kTableCode;
    hall.sendFrame(0, 199, 56, bytesOf(gone));
    ASSERT_TRUE(waitUntil([this] { return room()->playerCount() == 1; }));
}

// The room must not pull away the view that covers it. It stays in the stack until it is on top
// again and then goes by itself, so one Back takes the stack from three views to one.
TEST_F(LobbyTest, ADisbandedTableClosesTheRoomEvenWhenAnotherViewCoversIt) {
    signIn();
    createTable();
    views().GotoView("SettingView", ViewManager::Default, 0);
    settle();
    Owner listener;
    bool heard = false;
    listener.observe(notification::kDismissTableSuccess, [&heard] { heard = true; });
    wire::TableCode dismissed{};
    dismissed.gameCode = kTableCode;
    hall.sendFrame(0, 199, 54, bytesOf(dismissed));
    // The notification proves that the frame was handled; without it, an unchanged stack could
    // just mean that nothing had arrived yet.
    ASSERT_TRUE(waitUntil([&heard] { return heard; }));
    advance(0.5F);
    EXPECT_EQ(stack(), (Stack{"MainView", "PrepareGameView", "SettingView"})) << "the covering view stays";

    views().Back(ViewManager::Default, 0);
    settle();
    EXPECT_EQ(stack(), Stack{"MainView"});
}

// The disbanded table's room goes once it is on top; named for another table meanwhile, it shows that table and stays.
TEST_F(LobbyTest, AGoingBackThatWaitsIsForItsTableOnly) {
    signIn();
    createTable();
    views().GotoView("SettingView", ViewManager::Default, 0);
    settle();
    wire::TableCode dismissed{};
    dismissed.gameCode = kTableCode;
    hall.sendFrame(0, 199, 54, bytesOf(dismissed));
    advance(0.5F);
    ASSERT_EQ(stack(), (Stack{"MainView", "PrepareGameView", "SettingView"}));

    wire::TableRecord other = tableRecord(9001, 1);
    other.gameCode = kTableCode + 1;
    // The waiting room is already on the stack, so it is reused for the new table and the settings
    // over it go.
    sendTable(60, other);
    ASSERT_TRUE(waitUntil([this] { return stack() == Stack{"MainView", "PrepareGameView"}; }));
    settle();
    // Long enough for a going back left from the first table to run, if it were still pending.
    advance(1.0F);
    EXPECT_EQ(stack(), (Stack{"MainView", "PrepareGameView"})) << "the other table's room stays";
    EXPECT_EQ(room()->tableCode(), kTableCode + 1);
}

// Opened again for the table it shows, from a screen over it (a table card in a chat, say), the room shows one
// panel and one conversation, not a second of each over the first.
TEST_F(LobbyTest, ARoomNamedAgainForItsTableKeepsOnePanelAndOneChatBox) {
    signIn();
    createTable();
    // Counts the chat boxes among the room's own children and whatever the game panel's holder
    // contains. Both must be 1 before and after the second opening.
    const auto shown = [this] {
        int boxes = 0;
        for (const RefPtr<Node>& child : room()->children())
            boxes += dynamic_cast<UIChatBox*>(child.get()) ? 1 : 0;
        return std::pair{boxes, find("ly_gameInfo")->children().size()};
    };
    ASSERT_EQ(shown(), (std::pair<int, std::size_t>{1, 1}));
    views().GotoView("SettingView", ViewManager::Default, 0);
    settle();

    sendTable(60, tableRecord(kMember, 1));
    ASSERT_TRUE(waitUntil([this] { return stack() == Stack{"MainView", "PrepareGameView"}; }));
    settle();
    EXPECT_EQ(shown(), (std::pair<int, std::size_t>{1, 1}));
    EXPECT_EQ(room()->tableCode(), kTableCode);
    // The creator is not entered a second time either.
    EXPECT_EQ(room()->playerCount(), 1);
}

TEST_F(LobbyTest, JoiningByCodeChecksItsLengthAndOpensTheWaitingRoom) {
    signIn();
    tap("chb_game");
    for (const auto& [typed, refusal] : {std::pair{"", "JoinGameMessage1"}, std::pair{"12345", "JoinGameMessage2"}}) {
        typeInto("txf_invitecode", typed);
        tap("btn_join");
        EXPECT_TRUE(showsMessage(text(refusal))) << typed;
        closeMessage();
    }
    // Six characters with a leading zero: the length is checked on the text, and the number sent
    // is 31415, which has five digits.
    typeInto("txf_invitecode", "031415");
    tap("btn_join");
    ASSERT_TRUE(waitForFrames(0, 199, 4, 1));
    const auto request = readRecord<wire::EnterTableReq>(lastFrame(0, 199, 4).payload);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->gameCode, 31415);
    EXPECT_EQ(request->mode, 0);

    // Made by user 9001, so the signed-in user is a guest and gets Exit.
    sendTable(60, tableRecord(9001, 1));
    ASSERT_TRUE(waitUntil([this] { return stack() == Stack{"MainView", "PrepareGameView"}; }));
    settle();
    EXPECT_EQ(dynamic_cast<LabelItem*>(find("item_action"))->string(), text("Exit"));
}

// Two tables of 30 minutes go into the store before the hall opens. The one made 31 minutes ago is
// over and must vanish from the list and the store; the other has 29 minutes left and stays, so
// the count reads 1.
TEST_F(LobbyTest, TheGameListCountsDownAndDropsAnEndedTableOnce) {
    UserData::getInstance()->setUserID(kMember);
    const auto store = [](const std::string& name, int minutesAgo, int code) {
        auto* config = new TexasHoldemConfig();
        config->setGameName(name);
        config->setGameCode(code);
        config->setCreaterID(9001);
        config->setCreaterName("Ace Hunter");
        config->setSmallBlind(5);
        config->setBigBlind(10);
        config->setGameTime(30);
        config->setGameState(GameConfig::Started);
        config->setCreateTime(DateTime::Now().AddMinutes(-minutesAgo));
        MsgDataManager::getInstance()->saveGameMsgData(makeRef<GameMsgData>(config).get());
    };
    store("Ended Table", 31, 100001);
    store("Open Table", 1, 100002);
    signIn();
    tap("chb_game");
    step();
    auto* page = dynamic_cast<HallGamePage*>(find("game_page"));
    ASSERT_NE(page, nullptr);
    // The hall has been on screen for a second: the first check has run.
    EXPECT_EQ(label("txt_gameinfo")->string(), formatText(text("DiscoverGameAndNumber"), 1));
    EXPECT_EQ(label("txt_timeLimit")->string(), formatText(text("MinuteTimeToEnd"), 29));
    // The keys begin with the game code, so the two lookups tell the ended table from the open
    // one.
    EXPECT_FALSE(MsgDataManager::getInstance()->isContainGameMsgData("100001_4"));
    EXPECT_TRUE(MsgDataManager::getInstance()->isContainGameMsgData("100002_4"));
    saveScreen("MainGamePage_en");

    // A drag of 200 units up the y axis moves the page to its top position, where it comes to rest
    // within half a second.
    drag({375, 800}, {375, 1000});
    advance(0.5F);
    EXPECT_EQ(page->position(), HallGamePage::Top);
    saveScreen("MainGamePage_top_en");
}

}  // namespace
}  // namespace zavolo
