#include <limits>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "table/GameTutorialLayer.h"
#include "table/UIGameNotice.h"
#include "table/UIGameTooltip.h"
#include "tests/table/TableLayoutFixture.h"

namespace zavolo {
namespace {

class NoticeStrip : public TableLayoutFixture {
protected:
    NoticeStrip() {
        notice = UIGameNotice::create(part("ly_gamenotice"));
        root->addChild(notice.get());
        notice->setGameCode(kCode);
        // The menu would cover the table while its panel is not there to hide it.
        part("ly_menu")->setVisible(false);
    }

    // Whole seconds of the strip's clock, and a frame more, so that the last second's tick has surely come.
    void seconds(int count) {
        advance(static_cast<float>(count));
        step();
    }

    bool isShown() const { return notice->getRootLayout()->isVisible(); }
    std::string line() const { return child<Text>(*notice->getRootLayout(), "txt_gamenoticeword")->string(); }
    bool resumeShown() const { return child<Button>(*notice->getRootLayout(), "btn_play")->isVisible(); }

    RefPtr<UIGameNotice> notice;
};

TEST_F(NoticeStrip, APauseCountsDownWithMovingDotsAndGoesOneSecondAfterOne) {
    notice->setIsCreater(true);
    notice->addNotice(UIGameNotice::GamePause, 3);
    EXPECT_TRUE(isShown());
    EXPECT_EQ(line(), "Game paused 3s...");
    EXPECT_TRUE(resumeShown());
    seconds(1);
    EXPECT_EQ(line(), "Game paused 2s...");
    seconds(1);
    EXPECT_EQ(line(), "Game paused 1s ..");
    seconds(1);
    EXPECT_EQ(notice->getCurrentType(), 0);
    EXPECT_FALSE(isShown());
}

TEST_F(NoticeStrip, OnlyTheCreatorCanResumeAndTheResumeAsksTheServer) {
    notice->addNotice(UIGameNotice::GamePause, 30);
    EXPECT_FALSE(resumeShown());
    notice->deleteNotice(UIGameNotice::GamePause);
    notice->setIsCreater(true);
    notice->addNotice(UIGameNotice::GamePause, 30);
    saveScreen("table_notice_paused_for_the_creator");
    tap("btn_play");
    ASSERT_EQ(server.frames.size(), 1U);
    EXPECT_EQ(server.frames[0].main, 199);
    EXPECT_EQ(server.frames[0].sub, 30);
    // Running again: flag 1, then the table code.
    EXPECT_EQ(server.frames[0].bytes, hexBytes("01 5E5E0700"));
    // The strip waits for the table to say it runs.
    EXPECT_EQ(notice->getCurrentType(), UIGameNotice::GamePause);
}

TEST_F(NoticeStrip, AKeyIsQueuedOnceAndAPauseTakesOverFromTheWaitForTheStart) {
    notice->addNotice(UIGameNotice::WaitStartGame, 20);
    notice->addNotice(UIGameNotice::WaitStartGame, -1);
    EXPECT_EQ(line(), "Waiting for the host to start...");
    EXPECT_EQ(notice->getCurrentData().seconds, -1);
    seconds(2);
    EXPECT_EQ(line(), "Waiting for the host to start.. ");

    notice->addNotice(UIGameNotice::GamePause, 2);
    EXPECT_EQ(notice->getCurrentType(), UIGameNotice::GamePause);
    seconds(2);
    EXPECT_EQ(notice->getCurrentType(), UIGameNotice::WaitStartGame);
    notice->deleteNotice(UIGameNotice::WaitStartGame);
    EXPECT_FALSE(isShown());
}

TEST_F(NoticeStrip, DefaultLengthsAndANoticeOfNoSecondsTurnsIntoDots) {
    notice->addNotice(UIGameNotice::WaitBuyScore, -1);
    EXPECT_EQ(notice->getCurrentData().seconds, 150);
    notice->deleteNotice(UIGameNotice::WaitBuyScore);
    notice->addNotice(UIGameNotice::GamePause, -1);
    EXPECT_EQ(notice->getCurrentData().seconds, 160);
    notice->deleteNotice(UIGameNotice::GamePause);

    notice->addNotice("KeyLate", "Late ", 0);
    EXPECT_EQ(line(), "Late 0s...");
    seconds(1);
    EXPECT_EQ(line(), "Late    ");
    notice->addNotice("", "nobody", 5);
    EXPECT_EQ(notice->getCurrentData().key, "KeyLate");
}

TEST_F(NoticeStrip, ATimedNoticeThatEndsLaterWaitsItsTurn) {
    notice->addNotice(UIGameNotice::GamePause, 5);
    notice->addNotice(UIGameNotice::WaitBuyScore, 8);
    EXPECT_EQ(notice->getCurrentType(), UIGameNotice::GamePause);
    seconds(5);
    // It waited the pause's five seconds out of its eight.
    EXPECT_EQ(notice->getCurrentType(), UIGameNotice::WaitBuyScore);
    EXPECT_EQ(notice->getCurrentData().seconds, 3);

    // A pause without end whose time limit from the server is the lowest an int holds still counts into dots.
    notice->addNotice(UIGameNotice::GamePause, std::numeric_limits<int>::min());
    EXPECT_EQ(notice->getCurrentType(), UIGameNotice::GamePause);
    seconds(2);
    EXPECT_EQ(notice->getCurrentType(), UIGameNotice::GamePause);
    EXPECT_EQ(line(), "Game paused .  ");
}

class Tooltip : public TableLayoutFixture {
protected:
    Tooltip() {
        tooltip = UIGameTooltip::create(part("ly_gametooltip"));
        root->addChild(tooltip.get());
    }

    bool isShown() const { return tooltip->getRootLayout()->isVisible(); }

    RefPtr<UIGameTooltip> tooltip;
};

TEST_F(Tooltip, StaysThreeSecondsAfterTheLastMessage) {
    EXPECT_FALSE(isShown());
    tooltip->addTooltip("Your buy-in was not approved.");
    advance(2.0F);
    tooltip->addTooltip("The host now approves every buy-in.");
    saveScreen("table_tooltip");
    advance(2.5F);
    EXPECT_TRUE(isShown());
    EXPECT_EQ(child<Text>(*tooltip->getRootLayout(), "txt_content")->string(), "The host now approves every buy-in.");
    advance(0.6F);
    EXPECT_FALSE(isShown());
}

// The guide's layer is kept with nothing on it: as large as the table and as empty as any new layer.
TEST_F(NoticeStrip, TheTutorialLayerIsAnEmptyLayerAsLargeAsTheTable) {
    const RefPtr<GameTutorialLayer> layer = makeRef<GameTutorialLayer>();
    EXPECT_EQ(layer->contentSize(), root->contentSize());
    EXPECT_TRUE(layer->children().empty());
    EXPECT_EQ(layer->referenceCount(), 1);
}

}  // namespace
}  // namespace zavolo
