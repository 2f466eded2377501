/*
 * Exercises the current user's data object as one shared instance: its values before a sign-in,
 * the notifications its setters post, and folder paths built from the user id. The tests change
 * that instance through its setters and read the effect back through its getters or through an
 * observer.
 */
#include "core/Notifications.h"
#include "engine/io/Files.h"
#include "hall/data/UserData.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using CurrentUser = EngineTest;

TEST_F(CurrentUser, BeforeAnySignInIsTheDefaultUser) {
    const UserData* user = UserData::getInstance();
    EXPECT_EQ(user->getUserID(), 102);
    EXPECT_TRUE(user->isSelf(102));
    EXPECT_EQ(user->getFaceID(), 500);
    EXPECT_EQ(user->getScore(), 451);
    EXPECT_EQ(user->getLoginType(), 0);
    EXPECT_EQ(user->getUserIcon(), "res/ui/common/user_ico.png");
    EXPECT_FALSE(user->getUserName().empty());
    EXPECT_TRUE(user->getBackgroundList().empty());
}

// The observer has to be in place before the setters run, since it records posts as they happen.
TEST_F(CurrentUser, BalancesAndTheDailyRewardAnnounceEverySetEvenWithoutAChange) {
    struct Counter : Owner {
        std::vector<std::string> posts;
        Counter() {
            for (auto name : {notification::kUserInfoScoreUpdate, notification::kUserInfoDiamondUpdate,
                              notification::kDailyRewardStateUpdate})
                observe(name, [this, name] { posts.emplace_back(name); });
        }
    } counter;
    UserData* user = UserData::getInstance();
    // 451 is the score the default user already has, so this post shows that the setter does not
    // compare old and new values first.
    user->setScore(451);
    user->setDiamond(3);
    user->setDailyRewardState(true);

    EXPECT_THAT(counter.posts,
                testing::ElementsAre("UserInfo_score_update", "UserInfo_diamond_update", "Daily_reward_state_update"));
    EXPECT_EQ(user->getDiamond(), 3);
    EXPECT_TRUE(user->getDailyRewardState());
}

TEST_F(CurrentUser, FoldersFollowTheUserSignedInAtEachCall) {
    UserData* user = UserData::getInstance();
    const std::string root = files().writablePath();
    EXPECT_EQ(user->getLocalDataFolder(), root + "102/");

    // The same pointer is used before and after this call. The folder moves from 102/ to 20031/,
    // so a path kept by a caller goes out of date once the id changes.
    user->setUserID(20031);
    EXPECT_FALSE(user->isSelf(102));
    EXPECT_EQ(user->getLocalChatMsgDataFolder(), root + "20031/ChatMsgData/");
    EXPECT_EQ(user->getLocalNoticeMsgDataFolder(), root + "20031/NoticeMsgData/");
    EXPECT_EQ(user->getLocalGameMsgDataFolder(), root + "20031/GameMsgData/");
    EXPECT_EQ(user->getLocalSystemMsgDataFolder(), root + "20031/SystemMsgData/");
    EXPECT_EQ(user->getLocalGameStandingsDataFolder(), root + "20031/GameStandingsData/");
}

}  // namespace
}  // namespace zavolo
