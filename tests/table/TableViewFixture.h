#pragma once

#include <string>
#include <vector>

#include "core/Languages.h"
#include "core/view/IViewFactory.h"
#include "core/view/ViewManager.h"
#include "hall/data/UserData.h"
#include "protocol/TexasHoldemConfig.h"
#include "protocol/records/GameEnd.h"
#include "protocol/records/GameOperate.h"
#include "protocol/records/GameScene.h"
#include "protocol/records/GameSendPoker.h"
#include "protocol/records/GameSidePort.h"
#include "protocol/records/GameSitDown.h"
#include "protocol/records/GameStart.h"
#include "protocol/records/StatePause.h"
#include "protocol/table/GameFactory.h"
#include "protocol/table/TexasHoldemManager.h"
#include "table/TableChair.h"
#include "table/TexasHoldemView.h"
#include "table/panels/UIInsure.h"
#include "tests/protocol/TableTestSupport.h"
#include "tests/support/EngineTest.h"

namespace zavolo {

// The table view opened as the program opens it, over a hall, with the player signed in. Records reach it as the
// table-game manager hands them on; what it sends is kept by the recording server.
class TableViewFixture : public EngineTest {
protected:
    static constexpr int kCode = 482910;
    static constexpr int kGameID = 31;
    static constexpr int kMe = 1001;
    static constexpr int kHost = 2002;

    using Opt = GameOperate::GameOptType;

    // Everything but the table is a plain view.
    class Views : public IViewFactory {
    public:
        ViewBase* GetView(std::string name, Ref* data) override {
            if (name == "GameView")
                return GameFactory::getInstance()->getGameView(data);
            return make<ViewBase>();
        }
    };

    TableViewFixture() {
        // The language table comes first, as in the program, so that the texts the layouts name are filled in.
        Languages::getInstance();
        UserData::getInstance()->setUserID(kMe);
        UserData::getInstance()->setUserName("Me");
        UserData::getInstance()->setScore(50000);
        GameFactory::getInstance()->setGameScreens(
            {.tableView = [](GameConfig* config) -> ViewBase* { return TexasHoldemView::create(config); },
             .configForm = {},
             .waitingRoomPanel = {}});
        ViewManager::getInstance()->SetViewFactory(new Views);
        ViewManager::getInstance()->GotoView("MainView", ViewManager::Default, 0);
        step(2);
    }

    // A table of Texas Hold'em, blinds 5/10, made by `creater`.
    static TexasHoldemConfig* tableConfig(int creater = kHost) {
        auto* config = new TexasHoldemConfig();
        config->setGameID(kGameID);
        config->setGameCode(kCode);
        config->setGameName("Friday Night at Nadia's");
        config->setCreaterID(creater);
        config->setCreaterName("Nadia");
        config->setCreateType(GameConfig::CreateInHall);
        config->setSmallBlind(5);
        config->setBigBlind(10);
        config->setEnterScore(1000);
        config->setMinEnterRate(1);
        config->setMaxEnterRate(3);
        config->setGameState(GameConfig::Started);
        return config;
    }

    void openTable(int creater = kHost) {
        ViewManager::getInstance()->GotoView("GameView", tableConfig(creater), ViewManager::Default, 0);
        step(3);
        view = dynamic_cast<TexasHoldemView*>(ViewManager::getInstance()->GetCurrentView());
        ASSERT_NE(view, nullptr);
    }

    void give(GameDataBase* record) {
        record->setGameCode(kCode);
        TexasHoldemManager::getInstance()->updateGameData(record);
    }

    void sit(int chair, int player, const std::string& name, int stack, bool playing = false) {
        auto* record = new GameSitDown();
        record->setChairNum(chair);
        record->setPlayerID(player);
        record->setPlayerName(name);
        record->setTogalScore(stack);
        record->setIsPlaying(playing);
        give(record);
    }

    // A hand of the chairs in `dealt`, with the button at `button` and the blinds after it; the pot holds the blinds.
    GameStart* handStart(const std::vector<int>& dealt, int button, int stack = 1000) {
        auto* record = new GameStart();
        record->setButtonPlayer(button);
        record->setSmallBlindScore(5);
        for (const int chair : dealt) {
            record->m_chairState[chair] = 1;
            record->m_chairTotalScore[chair] = stack;
        }
        // The server deals each player only their own cards.
        if (const int own = view ? view->getOwnChair() : -1; own >= 0 && record->m_chairState[own]) {
            record->m_chairHandPoker[own][0] = 0x27;
            record->m_chairHandPoker[own][1] = 0x38;
        }
        const auto after = [&](int from) {
            for (int k = from + 1; k <= from + 9; ++k) {
                if (record->m_chairState[k % 9])
                    return k % 9;
            }
            return from;
        };
        record->setSmallBlindPlayer(after(button));
        record->setBigBlindPlayer(after(after(button)));
        record->setPotScore(15);
        return record;
    }

    // A player's move and who moves next; `next` 999 ends the betting round.
    static GameOperate* move(int chair, Opt type, int added, int stackAfter, int pot, int next, int level = 10) {
        auto* record = new GameOperate();
        record->setAction(chair);
        record->setActionOptType(type);
        record->setActionAddScore(added);
        record->setActionScore(stackAfter);
        record->setPotScore(pot);
        record->setNextAction(next);
        record->setBlanceScore(level);
        return record;
    }

    static GameSendPoker* board(int first, int count, std::vector<int> cards) {
        auto* record = new GameSendPoker();
        record->setIndex(first);
        record->setCount(count);
        for (std::size_t i = 0; i < cards.size() && i < 5; ++i)
            record->m_centerPoker[i] = cards[i];
        return record;
    }

    static StatePause* pause(bool paused, int seconds = 60) {
        auto* record = new StatePause();
        record->setIsPause(paused);
        record->setTimeLimit(seconds);
        return record;
    }

    std::vector<RecordingServer::Frame> sent(int main, int sub) const {
        std::vector<RecordingServer::Frame> frames;
        for (const RecordingServer::Frame& frame : server.frames) {
            if (frame.main == main && frame.sub == sub)
                frames.push_back(frame);
        }
        return frames;
    }

    TableChair* seat(int chair) const { return view->getChair(chair); }

    // The table's panel of the class T.
    template <class T>
    T* panel() const {
        for (const RefPtr<Node>& node : view->children()) {
            if (auto* found = dynamic_cast<T*>(node.get()))
                return found;
        }
        return nullptr;
    }

    RecordingServer server;
    RefPtr<TexasHoldemView> view;
};

}  // namespace zavolo
