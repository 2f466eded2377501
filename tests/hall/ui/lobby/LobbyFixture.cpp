#include "tests/hall/ui/lobby/LobbyFixture.h"

#include "core/view/ViewFactory.h"
#include "hall/data/UserData.h"
#include "hall/ui/lobby/create/UITexasHoldemConfig.h"
#include "hall/ui/lobby/waiting/UIPrepareGame.h"
#include "protocol/hall/SendHallMsg.h"
#include "protocol/table/GameFactory.h"
#include "protocol/wire/TableMessages.h"

namespace zavolo {
namespace {

// The hall's stand-ins, with the lobby's screens as the program builds them.
class LobbyViews : public HallViews {
public:
    ViewBase* GetView(std::string name, Ref* data) override {
        // These two come from the program's own factory, so the tests exercise the real form and
        // waiting room.
        if (name == "CreateGameView" || name == "PrepareGameView")
            return ViewFactory().GetView(name, data);
        return HallViews::GetView(name, data);
    }
};

}  // namespace

LobbyRoad::LobbyRoad() {
    views().SetViewFactory(new LobbyViews);
    // The table itself is a bare view, enough to be opened; the form and the waiting panel are the
    // real ones.
    GameFactory::getInstance()->setGameScreens(
        {.tableView = [](GameConfig*) -> ViewBase* {
             auto* view = make<ViewBase>();
             view->init();
             return view;
         },
         .configForm = [](GameConfig::CreateType type, int fromID, std::string fromName) -> UIBase* {
             return UITexasHoldemConfig::create(type, fromID, std::move(fromName));
         },
         .waitingRoomPanel = [](GameConfig* config) -> UIBase* { return UIPrepareGame::create(config); }});
}

// The user's data is filled in before the main view opens, so the view finds it on its first
// showing. Waiting for the peer makes sure that frames sent next have a receiver.
void LobbyRoad::signIn(int score) {
    UserData& me = *UserData::getInstance();
    me.setUserID(kMember);
    me.setUserName("River Queen");
    me.setScore(score);
    EXPECT_TRUE(SendHallMsg::connectServer("127.0.0.1", hall.port()));
    EXPECT_TRUE(waitUntil([this] { return hall.peers() == 1; }));
    openAsRoot("MainView");
}

wire::TableRecord LobbyRoad::tableRecord(int creator, int state) {
    wire::TableRecord record{};
    record.createType = 0;
    record.gameFromID = -1;
    record.gameType = 7;
    record.gameID = kGameID;
    record.gameState = static_cast<std::uint16_t>(state);
    record.gameCode = kTableCode;
    record.createrID = creator;
    // Sixty seconds back with a play time of 30 minutes, so 29 minutes are left.
    record.createTime = static_cast<int>(DateTime::Now().TimeSeconds()) - 60;
    record.createrName = "River Queen";
    record.gameName = "Friday Night";
    record.enterScore = 1000;
    record.gameTime = 30;
    record.smallBlind = 5;
    record.bigBlind = 10;
    record.minEnterRate = 1;
    record.maxEnterRate = 3;
    return record;
}

void LobbyRoad::sendTable(std::uint16_t sub, const wire::TableRecord& record) {
    hall.sendFrame(0, 199, sub, bytesOf(record));
}

void LobbyRoad::sendWaitUser(std::uint16_t sub, int gameCode, int userID, const std::string& name) {
    wire::WaitUser user{};
    user.gameCode = gameCode;
    user.userID = userID;
    user.name = name;
    hall.sendFrame(0, 199, sub, bytesOf(user));
}

}  // namespace zavolo
