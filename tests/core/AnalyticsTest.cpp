/*
 * Sends null texts to the analytics log and facades and expects them to be taken without effect:
 * the log answers a fixed key but holds no record under it.
 */
#include <gtest/gtest.h>

#include "core/Analysis.h"
#include "core/GameAnalysis.h"
#include "core/GameDataLog.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using AnalyticsTest = EngineTest;

TEST_F(AnalyticsTest, TheLastGameLogKeepsNothing) {
    GameDataLog& log = *GameDataLog::getInstance();
    EXPECT_EQ(log.setGameRecord(nullptr, nullptr, nullptr, 3), "GameKey");
    log.updateGameData(nullptr);
    EXPECT_EQ(log.getGameRecord("GameKey"), nullptr);
}

TEST_F(AnalyticsTest, FacadesTakeAnyCallWithNullTexts) {
    RefPtr<Analysis> analysis = makeRef<Analysis>();
    std::map<std::string, std::string> attributes{{"k", "v"}};
    analysis->trackEvent(nullptr, nullptr, attributes);
    analysis->trackEvent(nullptr);
    // Events come both before and after prepare(), so neither order may fail.
    analysis->prepare();
    analysis->trackEvent("open", nullptr);

    RefPtr<GameAnalysis> game = makeRef<GameAnalysis>();
    game->commit();
    game->setAccountId(nullptr);
    game->traceChargeRequest(nullptr, nullptr, 1, 2, nullptr);
    game->traceMissionFailed(nullptr, nullptr);
    game->prepare();
    // The caller's map is unchanged, and a count of 1 means the local RefPtr is still the only
    // holder.
    EXPECT_EQ(attributes.size(), 1U);
    EXPECT_EQ(analysis->referenceCount(), 1);
}

}  // namespace
}  // namespace zavolo
