// Feeds the hall handler any message: the input's first four bytes are its main and sub id (little-endian), the rest
// its payload. Each message arrives twice, once with only the hall on stage and once with a table being played, and
// whatever it reads must lie within its bytes.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/view/IViewFactory.h"
#include "core/view/ViewBase.h"
#include "core/view/ViewManager.h"
#include "hall/data/UserData.h"
#include "protocol/TexasHoldemConfig.h"
#include "protocol/hall/HallMessageController.h"
#include "protocol/records/PlayerInfo.h"
#include "protocol/table/GameFactory.h"
#include "protocol/table/GameMessageController.h"
#include "protocol/table/PrepareGameManager.h"
#include "protocol/table/TexasHoldemController.h"
#include "protocol/table/TexasHoldemManager.h"
#include "tests/protocol/TableTestSupport.h"
#include "tests/support/Sandbox.h"
#include "tests/support/SanitizerOptions.h"

namespace zavolo {
namespace {

// The table of the seed corpus.
constexpr int kTableCode = 385120;
constexpr int kGameID = 1;
constexpr int kUser = 20031;
constexpr int kOpponent = 20032;

class PlainViews : public IViewFactory {
public:
    ViewBase* GetView(std::string /*name*/, Ref* /*data*/) override { return make<ViewBase>(); }
};

class TableView : public ViewBase, public IGame {
public:
    void updateGameData(GameDataBase* record) override { records.emplace_back(record); }
    std::vector<RefPtr<GameDataBase>> records;
};

// The engine with the hall open, which can put a table on stage and take it off again.
class Stage : public Sandbox {
public:
    Stage() {
        setOutgoingTap([](int, int, ByteView) { return true; });
        UserData::getInstance()->setUserID(kUser);
        ViewManager::getInstance()->SetViewFactory(new PlainViews);
        ViewManager::getInstance()->GotoView("MainView", ViewManager::Default, 0);
        GameFactory::getInstance()->setGameScreens(
            {.tableView = [](GameConfig*) -> ViewBase* { return make<TableView>(); }});
        step(2);
        m_table = makeRef<TableView>();
    }
    ~Stage() override { setOutgoingTap({}); }

    void hallOnly() {
        GameMessageController::getInstance()->setGameController(nullptr);
        TexasHoldemManager::getInstance()->resetData();
    }

    void tableOn() {
        m_table->records.clear();
        TexasHoldemManager* manager = TexasHoldemManager::getInstance();
        manager->resetData();
        manager->setGameView(kTableCode, m_table.get());
        manager->updatePlayer(kGameID, kTableCode, 0, kUser, TexasHoldemManager::Playing, new PlayerInfo());
        manager->updatePlayer(kGameID, kTableCode, 4, kOpponent, TexasHoldemManager::Playing, new PlayerInfo());
        GameMessageController::getInstance()->setGameController(TexasHoldemController::getInstance());
        if (!PrepareGameManager::getInstance()->find(kTableCode))
            PrepareGameManager::getInstance()->enterGame(PrepareGameManager::FromConfig, kGameID, kTableCode, kUser,
                                                         {});
    }

    // Ends the input as a frame ends, and now and then runs a whole frame, whose timers and queues read what the
    // messages left.
    void endOfFrame() {
        if (++m_inputs % kInputsPerFrame == 0)
            step();
        else
            engine::drainAutoreleasePool();
        clearLog();
    }

private:
    static constexpr int kInputsPerFrame = 64;

    RefPtr<TableView> m_table;
    int m_inputs = 0;
};

}  // namespace
}  // namespace zavolo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zavolo;
    static Stage stage;
    if (size < 4)
        return 0;
    const int mainId = data[0] | (data[1] << 8);
    const int subId = data[2] | (data[3] << 8);
    const std::size_t length = std::min<std::size_t>(size - 4, std::numeric_limits<unsigned short>::max());
    // Exactly the payload and the zero byte that follows every received one, so that reading past it is caught.
    std::vector<std::uint8_t> payload(data + 4, data + 4 + length);
    payload.push_back(0);
    const auto len = static_cast<unsigned short>(length);

    HallMessageController* hall = HallMessageController::getInstance();
    stage.hallOnly();
    hall->handleMessage(mainId, subId, payload.data(), len);
    stage.tableOn();
    hall->handleMessage(mainId, subId, payload.data(), len);
    stage.endOfFrame();
    return 0;
}
