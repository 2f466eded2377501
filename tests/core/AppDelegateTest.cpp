/*
 * Launches the application delegate on the test engine and checks what that leaves behind: window,
 * canvas, frame rate, first view, table view, language, run loop and music. Most tests go through
 * launch(), which adds one frame to didLaunch(). Tests that need the state before that frame, or a
 * second delegate, call didLaunch() themselves.
 */
#include <atomic>
#include <thread>

#include "core/AppDelegate.h"
#include "core/Languages.h"
#include "core/Sounds.h"
#include "core/VxRunLoop.h"
#include "core/view/ViewManager.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Director.h"
#include "protocol/table/GameFactory.h"
#include "table/TexasHoldemView.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

class Launch : public EngineTest {
protected:
    // A failed ASSERT_TRUE returns from launch() only, without the step; the calling test still
    // goes on to its own checks.
    void launch() {
        ASSERT_TRUE(m_app.didLaunch());
        step();
    }

    // The sign-in screen lands later; until then the factory names the view it does not know, and nothing shows.
    bool askedForTheSignInView() const {
        return ViewManager::getInstance()->IsCurrentView("LoginView") || logged("“LoginView”不存在");
    }

    AppDelegate m_app;
};

TEST_F(Launch, OpensAWindowOfThreeFifthsOfTheCanvasAndAsksForTheSignInView) {
    launch();

    EXPECT_TRUE(window::isOpen());
    // Three fifths of 750 x 1334 is 450 x 800.4, which becomes 450 x 800 in whole pixels.
    EXPECT_EQ(director().windowWidth(), 450);
    EXPECT_EQ(director().windowHeight(), 800);
    EXPECT_EQ(director().designSize(), (Size{750, 1334}));
    EXPECT_FLOAT_EQ(director().frameInterval(), 1.0F / 60);
    EXPECT_TRUE(askedForTheSignInView());
}

TEST_F(Launch, InstallsThePokerTableAsTheGamesTableView) {
    launch();
    // The cast gives null for a missing view as well as for one of another type, so one check
    // covers both.
    EXPECT_NE(dynamic_cast<TexasHoldemView*>(GameFactory::getInstance()->getGameView(nullptr)), nullptr);
}

struct Screen {
    int width;
    int height;
    bool stripsAboveAndBelow;
};

class LaunchOnADevice : public Launch, public testing::WithParamInterface<Screen> {};

TEST_P(LaunchOnADevice, KeepsTheDevicesWindowAndShowsTheWholeCanvas) {
    const Screen screen = GetParam();
    // The window is open before the launch, as on a device, so the launch must keep its size
    // instead of making a 450 x 800 one.
    ASSERT_TRUE(window::open("device", screen.width, screen.height));

    launch();

    EXPECT_EQ(director().windowWidth(), screen.width);
    EXPECT_EQ(director().windowHeight(), screen.height);
    EXPECT_EQ(director().designSize(), (Size{750, 1334}));
    const Rect shown = director().viewport();
    EXPECT_GE(shown.minX(), 0);
    // Half a pixel is allowed for rounding when the canvas is scaled.
    EXPECT_LE(shown.maxX(), static_cast<float>(screen.width) + 0.5F);
    EXPECT_GE(shown.minY(), 0);
    EXPECT_LE(shown.maxY(), static_cast<float>(screen.height) + 0.5F);
    // An offset of up to one pixel comes from fitting and does not count as a strip.
    EXPECT_EQ(shown.minY() > 1, screen.stripsAboveAndBelow) << "the canvas starts at " << shown.minY();
    EXPECT_TRUE(askedForTheSignInView());
}

// At 1080 x 1920 the height limits the scale (1920 / 1334 = 1.439), so the canvas fills it. At
// 1080 x 2160 the width does (1080 / 750 = 1.44): the canvas is about 1921 high and some 239
// pixels remain for the strips.
INSTANTIATE_TEST_SUITE_P(Screens, LaunchOnADevice,
                         testing::Values(Screen{1080, 1920, false}, Screen{1080, 2160, true}));

TEST_F(Launch, TakesTheLanguageOfTheDevice) {
    launch();
    EXPECT_EQ(Languages::getInstance()->getLocalLanguage(), Languages::kEnglish);

    restartEngine("zh_CN");
    AppDelegate again;
    ASSERT_TRUE(again.didLaunch());
    EXPECT_EQ(Languages::getInstance()->getLocalLanguage(), Languages::kChinese);
    EXPECT_EQ(Languages::getInstance()->getStringForKey("WordOK"), "确定");
}

TEST_F(Launch, ATaskPostedFromAnotherThreadRightAfterLaunchRunsOnTheGlThreadOnTheNextFrame) {
    // Keeps a reference to the caller's atomic, which must therefore outlive the observer.
    struct Note : VxRunLoopObserver {
        explicit Note(std::atomic<std::thread::id>& ranOn) : ranOn(ranOn) {}
        void operate() override { ranOn = std::this_thread::get_id(); }
        std::atomic<std::thread::id>& ranOn;
    };
    // A default id belongs to no thread and so means that the task has not run yet.
    std::atomic<std::thread::id> ranOn{};
    // Not launch(), whose step would already use up the first frame.
    ASSERT_TRUE(m_app.didLaunch());

    // After join() the post is complete, so an id that is still unset shows that addObserver()
    // only queued the task.
    std::thread([&] { VxRunLoop::getInstance()->addObserver(new Note(ranOn)); }).join();
    EXPECT_EQ(ranOn.load(), std::thread::id{});

    step();
    EXPECT_EQ(ranOn.load(), std::this_thread::get_id());
}

TEST_F(Launch, TheBackgroundPausesTheMusicAndStopsVoiceClipsAndTheForegroundResumesOnlyTheMusic) {
    launch();
    Sounds::getInstance()->playBgMusic();
    ASSERT_TRUE(audio().isMusicPlaying());

    m_app.didEnterBackground();
    EXPECT_FALSE(audio().isMusicPlaying());
    EXPECT_TRUE(logged("voice recorder: stop recording"));
    EXPECT_TRUE(logged("voice recorder: stop playing"));
    EXPECT_TRUE(logged("the client went to the background"));
    // A frame in the background must not start the music again.
    step();
    EXPECT_FALSE(audio().isMusicPlaying());

    // Without this the recorder lines logged on the way to the background would fail the last
    // check.
    clearLog();
    m_app.willEnterForeground();
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_TRUE(logged("the client came back to the foreground"));
    EXPECT_FALSE(logged("voice recorder")) << "recording and playing stay stopped";
}

}  // namespace
}  // namespace zavolo
