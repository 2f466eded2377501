/*
 * Checks how the plug-in passes on reports that the soft keyboard was shown or hidden, and what it
 * tells of the build. The first fixture has no JVM and calls the report method itself, so a
 * callback has run by the time the call returns. The second has the Java host beside the engine:
 * there a report starts in Java and is heard only after frames have been stepped, which is why
 * those tests wait.
 */
#include <thread>

#include "engine/input/Touch.h"
#include "engine/io/Settings.h"
#include "engine/jni/Jni.h"
#include "platform/GamePlugin.h"
#include "platform/GamePluginAndroid.h"
#include "tests/platform/JavaHost.h"

namespace zavolo {
namespace {

namespace jni = engine::jni;

// One report as a callback heard it; `key` stays empty for the one-shot callback, which is given
// none. The defaulted comparison lets whole lists be compared, so that a surplus, lost or
// misplaced report fails too.
struct Report {
    bool visible;
    int height;
    std::string key;
    bool operator==(const Report&) const = default;
};

class Keyboard : public EngineTest {
protected:
    // Bound after the EngineTest base is built, so the engine is there when the plug-in is first
    // asked for.
    GamePlugin& plugin = *GamePlugin::getInstance();
    std::vector<Report> oneShot;
    std::vector<Report> keyed;

    void setOneShot() {
        plugin.addBoardCallBackByOnetime([this](bool visible, int height) {
            oneShot.push_back({visible, height, ""});
        });
    }
    void setKeyed(const char* key) {
        plugin.addBoardCallBack(key, [this](bool visible, int height, std::string k) {
            keyed.push_back({visible, height, std::move(k)});
        });
    }
};

TEST_F(Keyboard, TheOneShotCallbackHearsUntilTheFirstHiddenReportAndThenTheCurrentKeyHears) {
    setOneShot();
    setKeyed("SettingUserName");
    plugin.setCurrentBoardKey("SettingUserName");

    plugin.didSoftKeyBoardVisibleFinish(true, 600);
    plugin.didSoftKeyBoardVisibleFinish(false, 0);
    EXPECT_EQ(oneShot, (std::vector<Report>{{true, 600, ""}, {false, 0, ""}}));
    EXPECT_TRUE(keyed.empty()) << "the one-shot callback stands in for the keyed ones";

    // The hidden report above has used up the one-shot callback: its count stays at two, and this
    // pair goes to the current key.
    plugin.didSoftKeyBoardVisibleFinish(true, 300);
    plugin.didSoftKeyBoardVisibleFinish(false, 0);
    EXPECT_EQ(oneShot.size(), 2U);
    EXPECT_EQ(keyed, (std::vector<Report>{{true, 300, "SettingUserName"}, {false, 0, "SettingUserName"}}));
}

TEST_F(Keyboard, KeyedCallbacksAreReplacedByKeyAndRemovedAndAReportWithoutACallbackIsDropped) {
    setKeyed("CreateClubName");
    plugin.addBoardCallBack("CreateClubName", [this](bool, int height, std::string) {
        // The negated height marks the second callback. A height of 5 gives the single entry -5,
        // so the first callback was replaced and not merely joined.
        keyed.push_back({true, -height, ""});
    });
    plugin.setCurrentBoardKey("CreateClubName");
    plugin.didSoftKeyBoardVisibleFinish(true, 5);
    EXPECT_EQ(keyed, (std::vector<Report>{{true, -5, ""}}));

    // Removing an unknown key must do nothing. The current key is still set after the second
    // removal, but has no callback left, so the next report adds no entry.
    plugin.removeBoardCallBack("NoSuchKey");
    plugin.removeBoardCallBack("CreateClubName");
    plugin.didSoftKeyBoardVisibleFinish(true, 5);
    EXPECT_EQ(keyed.size(), 1U);

    setOneShot();
    plugin.cleanBoardCallBackByOnetime();
    plugin.didSoftKeyBoardVisibleFinish(true, 5);
    EXPECT_TRUE(oneShot.empty());
}

TEST_F(Keyboard, ACallbackMayReplaceItselfWhileItRuns) {
    plugin.addBoardCallBackByOnetime([this](bool visible, int height) {
        oneShot.push_back({visible, height, "first"});
        // A shown report does not use up the one-shot callback, so the second report would say
        // "first" again if this replacement were lost when the running call ends.
        setOneShot();
    });
    plugin.didSoftKeyBoardVisibleFinish(true, 1);
    plugin.didSoftKeyBoardVisibleFinish(true, 2);
    EXPECT_EQ(oneShot, (std::vector<Report>{{true, 1, "first"}, {true, 2, ""}}));
}

TEST_F(Keyboard, WithoutAJvmThePlugInAnswersNeutrally) {
    // With a JVM in reach the answers would come from Java and the neutral values below would not
    // be tested.
    ASSERT_FALSE(jni::isAvailable());
    EXPECT_EQ(plugin.getVersionCode(), -1);
    EXPECT_EQ(plugin.getGameEdition(), "");
    EXPECT_EQ(plugin.getVersionName(), "");
}

// Who has the keyboard, as a text field would.
struct Field : KeyboardTarget {
    void insertText(std::string_view) override {}
    void deleteBackward() override {}
    void detachKeyboard() override {}
};

// Its base constructor has started the host before `plugin` is initialised, so the plug-in is made
// with the JVM in reach.
class KeyboardInJava : public JavaTest {
protected:
    GamePlugin& plugin = *GamePlugin::getInstance();

    void follow() {
        // Looked up on the first call and kept for the process: the JVM outlives each test, and a
        // global reference stays valid with it.
        static jobject javaPlugin = javaSingletonOf(GamePluginAndroid::kClass, "()Lcom/qz/GamePlugin;");
        jni::callVoid(javaPlugin, GamePluginAndroid::kClass, "followKeyboard", "()V");
    }
};

TEST_F(KeyboardInJava, TheBuildTellsItsEditionAndVersion) {
    EXPECT_EQ(plugin.getGameEdition(), "desktop");
    EXPECT_EQ(plugin.getVersionName(), "1.0.0");
    EXPECT_EQ(plugin.getVersionCode(), 1);
}

TEST_F(KeyboardInJava, ShownAndHiddenComeFromAJavaThreadToTheGlThreadInTheNextFrame) {
    // The height that the desktop's keyboard is to report: 480 comes back in the shown report,
    // while the hidden one carries 0.
    engine::settings().setString("device-keyboard-height", "480");
    std::vector<Report> reports;
    std::vector<std::thread::id> threads;
    plugin.addBoardCallBackByOnetime([&](bool visible, int height) {
        reports.push_back({visible, height, ""});
        threads.push_back(std::this_thread::get_id());
    });

    Field field;
    engine::input::attachKeyboard(&field);
    follow();
    // The second call finds nothing changed and must add no report.
    follow();
    ASSERT_TRUE(waitUntil([&] { return !reports.empty(); }));
    engine::input::detachKeyboard(&field);
    follow();
    ASSERT_TRUE(waitUntil([&] { return reports.size() == 2; }));
    // Further frames give a surplus report the time to arrive before the lists are compared
    // exactly.
    step(3);

    EXPECT_EQ(reports, (std::vector<Report>{{true, 480, ""}, {false, 0, ""}})) << "each change is reported once";
    // Round brackets choose the count constructor: two copies of this thread's id, one for each
    // report, since the test's thread plays the GL thread.
    EXPECT_EQ(threads, (std::vector<std::thread::id>(2, std::this_thread::get_id())));
}

}  // namespace
}  // namespace zavolo
