/*
 * Checks that settings outlive a restart, how defaults and stored values rank, and what happens to
 * damaged files and unfit values. Most tests set values or put a file in place and then restart
 * the engine, so that what they read back comes from disk and not from memory.
 */
#include <fstream>

#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using engine::settings;

class Settings : public EngineTest {
protected:
    static void writeRaw(const std::string& path, std::string_view content) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a restart reads it.
        std::ofstream(path, std::ios::binary) << content;
    }
};

TEST_F(Settings, ValuesSurviveARestart) {
    // Holds characters that mean something in XML, which must be escaped on saving and come back
    // unchanged.
    settings().setString("Name", "李雷 <&\"'>");
    settings().setInteger("Seat", -7);
    settings().setNumber("Volume", 0.35F);
    settings().setFlag("Muted", true);

    restartEngine();

    EXPECT_EQ(settings().string("Name"), "李雷 <&\"'>");
    EXPECT_EQ(settings().integer("Seat"), -7);
    EXPECT_FLOAT_EQ(settings().number("Volume"), 0.35F);
    EXPECT_TRUE(settings().flag("Muted"));
}

TEST_F(Settings, AKillInMidSaveKeepsTheLastSavedValues) {
    settings().setString("Account", "first");
    // What a kill in the middle of writing leaves: the new content half there, beside the saved file.
    writeRaw(engine::files().writablePath() + "Settings.xml.writing", "<?xml version=\"1.0\"?><settings><setting ke");

    restartEngine();
    EXPECT_EQ(settings().string("Account"), "first");

    // The half-written file from above is still lying there when this is saved, and it must not
    // keep the new value from being stored.
    settings().setString("Account", "second");
    restartEngine();
    EXPECT_EQ(settings().string("Account"), "second");
}

TEST_F(Settings, PackagedDefaultsGiveWayToTheOverlayKeyByKeyAndToStoredValues) {
    overlay("configs/Settings.xml",
            R"(<root><setting key="Server" value="overlay.example"/><setting key="Port" value="9000"/></root>)");
    restartEngine();
    EXPECT_EQ(settings().string("Server"), "overlay.example");
    EXPECT_EQ(settings().integer("Port"), 9000);
    // Neither the files nor the store has this key, so the caller's fallback is returned.
    EXPECT_EQ(settings().string("Unset", "fallback"), "fallback");

    // A stored 9100 outranks the overlay's 9000 for this key alone; "Server" still comes from the
    // overlay.
    settings().setInteger("Port", 9100);
    restartEngine();
    EXPECT_EQ(settings().integer("Port"), 9100);
    EXPECT_EQ(settings().string("Server"), "overlay.example");
}

TEST_F(Settings, AValueOfTheWrongKindGivesTheFallback) {
    // "many" is no number and "perhaps" is no flag, so each read gives the caller's fallback, not
    // 0 or false.
    settings().setString("Count", "many");
    settings().setString("On", "perhaps");
    EXPECT_EQ(settings().integer("Count", 3), 3);
    EXPECT_FLOAT_EQ(settings().number("Count", 1.5F), 1.5F);
    EXPECT_TRUE(settings().flag("On", true));
}

TEST_F(Settings, AnUnreadableStoreIsLoggedAndStartsEmpty) {
    writeRaw(engine::files().writablePath() + "Settings.xml", "not xml at all");
    restartEngine();
    EXPECT_EQ(settings().string("Account", "none"), "none");
    EXPECT_TRUE(logged("settings:"));
    // The damaged store must not block later saves: this value is written and survives the next
    // restart.
    settings().setString("Account", "again");
    restartEngine();
    EXPECT_EQ(settings().string("Account"), "again");
}

}  // namespace
}  // namespace zavolo
