/*
 * Checks how PrepareGameManager remembers waiting rooms by table code and answers those who ask to
 * enter. A request either goes to the server or is answered at once from the remembered state;
 * later messages update the room, call its waiting callback or remove it. User changes are posted
 * as notifications that carry the table's code, so two rooms open at once stay apart.
 */
#include "core/Notifications.h"
#include "protocol/table/PrepareGameManager.h"
#include "tests/protocol/TableTestSupport.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using State = GameConfig::GameState;

constexpr int kCode = 385120;

class WaitingRooms : public EngineTest {
protected:
    PrepareGameManager* rooms = PrepareGameManager::getInstance();
    RecordingServer server;
    std::vector<State> heard;

    PrepareGameManager::Callback listen() {
        // Callbacks made here all write to one list, so a call too many shows up as an extra
        // element.
        return [this](State state) { heard.push_back(state); };
    }
    static RefPtr<PrepareUserList> users(int gameCode, std::initializer_list<int> ids) {
        auto list = makeRef<PrepareUserList>(gameCode);
        for (const int id : ids)
            list->m_users.push_back(makeRef<PrepareUser>(gameCode, id, "user"));
        return list;
    }
};

TEST_F(WaitingRooms, AskingTwiceBeforeTheAnswerNeverReportsALiveTableAsGone) {
    rooms->enterGame(PrepareGameManager::FromConfig, 12, kCode, 1001, listen());
    rooms->enterGame(PrepareGameManager::FromNotice, 12, kCode, 1001, listen());
    EXPECT_THAT(heard, IsEmpty());
    ASSERT_EQ(server.frames.size(), 2U) << "asked again";
    EXPECT_EQ(server.frames[1].sub, 6);

    rooms->onUpdatePrepareUserList(kCode, users(kCode, {1001, 7}));
    // Two callbacks were given but one entry is heard: the second request replaced the first
    // callback instead of adding to it.
    EXPECT_THAT(heard, ElementsAre(State::WaitingRoom)) << "the one callback kept hears the answer";
    // The start changes the remembered state without calling anyone, as the earlier callback was
    // used up by the answer. The next request hears Started at once, and the server is not asked a
    // third time.
    rooms->startGame(kCode);
    EXPECT_EQ(heard.size(), 1U);
    rooms->enterGame(PrepareGameManager::FromConfig, 12, kCode, 1001, listen());
    EXPECT_THAT(heard, ElementsAre(State::WaitingRoom, State::Started));
    EXPECT_EQ(server.frames.size(), 2U);

    rooms->onUpdatePrepareUserListError(kCode, State::NoState);
    EXPECT_EQ(heard.back(), State::NoState);
    EXPECT_EQ(rooms->find(kCode), nullptr) << "a table that is gone is forgotten";
}

TEST_F(WaitingRooms, UserChangesNameTheirTable) {
    std::vector<std::pair<int, int>> entered;
    std::vector<std::pair<int, int>> left;
    Owner screen;
    screen.observe(notification::kUpdatePrepareTableUserEnter, [&](const Payload& payload) {
        const auto* user = payload.object<PrepareUser>();
        entered.emplace_back(user->getGameCode(), user->getUserID());
    });
    screen.observe(notification::kUpdatePrepareTableUserExit, [&](const Payload& payload) {
        const auto* user = payload.object<PrepareUser>();
        left.emplace_back(user->getGameCode(), user->getUserID());
    });
    rooms->enterGame(PrepareGameManager::FromConfig, 12, kCode, 1001, listen());
    rooms->enterGame(PrepareGameManager::FromConfig, 13, kCode + 1, 1001, listen());
    rooms->onUpdatePrepareUserEnter(kCode, 7, "Bob");
    // The repeated arrival of user 7 must not be posted again.
    rooms->onUpdatePrepareUserEnter(kCode, 7, "Bob");
    rooms->onUpdatePrepareUserEnter(kCode + 1, 8, "Eve");
    // No room was entered under 999, so nothing is posted for it.
    rooms->onUpdatePrepareUserEnter(999, 9, "Nobody");
    EXPECT_THAT(entered, ElementsAre(std::pair{kCode, 7}, std::pair{kCode + 1, 8}))
        << "once each, and known tables only";

    // User 8 sits at the other table; an exit naming the wrong one is ignored, and only the next
    // line removes the user and posts the exit.
    rooms->onUpdateUserExit(kCode, 8);
    rooms->onUpdateUserExit(kCode + 1, 8);
    EXPECT_THAT(left, ElementsAre(std::pair{kCode + 1, 8}));
    EXPECT_THAT(rooms->find(kCode + 1)->users->m_users, IsEmpty());
}

}  // namespace
}  // namespace zavolo
