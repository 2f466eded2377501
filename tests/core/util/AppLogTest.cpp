/*
 * Checks where log lines go, which levels are written and how a line is laid out. At first lines
 * are saved to Log/AppLog.txt; after closeSaveLog() they appear on the console, which the tests
 * search with logged(). The saved text is read back from the writable path through fileAt.
 */
#include "core/util/AppLog.h"
#include "core/util/DateTime.h"
#include "engine/io/Files.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

class AppLogs : public EngineTest {
protected:
    static std::string fileAt(const std::string& relative) {
        return files().read(files().writablePath() + relative).value_or("<none>");
    }
    static std::string clockTime() { return DateTime::Now().ToString("%H:%M:%S"); }
};

TEST_F(AppLogs, SaveToTheLogFileFromTheStartAndNotToTheConsole) {
    AppLog::info("12%d", 3);
    AppLog::error("%s!", std::string("bad"));

    EXPECT_EQ(fileAt("Log/AppLog.txt"),
              "[info]\t[" + clockTime() + "] :123 \r\n[error]\t[" + clockTime() + "] :bad! \r\n");
    EXPECT_FALSE(logged("123"));
}

TEST_F(AppLogs, WriteToTheConsoleOnceSavingIsOff) {
    AppLog::closeSaveLog();
    AppLog::info("x");
    AppLog::debug("y");
    AppLog::warn("%d%%", 5);

    EXPECT_TRUE(logged("[info]\t :x"));
    EXPECT_TRUE(logged("[debug " + clockTime() + "] :y"));
    EXPECT_TRUE(logged("[warn]\t :5%"));
}

TEST_F(AppLogs, WriteOnlyTheLevelsOfTheMask) {
    AppLog::closeSaveLog();
    // A mask of 8 lets the error level through and drops the other three.
    AppLog::setLevelView(8);
    AppLog::info("i");
    AppLog::debug("d");
    AppLog::warn("w");
    AppLog::error("e");

    EXPECT_TRUE(logged("[error]\t :e"));
    EXPECT_FALSE(logged(":i"));
    EXPECT_FALSE(logged(":d"));
    EXPECT_FALSE(logged(":w"));
}

TEST_F(AppLogs, KeepTheFirstFileAndClearItDownToACarriageReturn) {
    AppLog::clearSaveLog();
    // Empty names are passed over and do not count as the first file, so the next call can still
    // choose mine.txt.
    AppLog::openSaveLog("", "");
    AppLog::openSaveLog("Mine", "mine.txt");
    AppLog::info("a");
    AppLog::openSaveLog("Other", "other.txt");
    AppLog::info("b");
    EXPECT_EQ(fileAt("Mine/mine.txt"), "[info]\t[" + clockTime() + "] :a \r\n[info]\t[" + clockTime() + "] :b \r\n");
    EXPECT_EQ(fileAt("Other/other.txt"), "<none>");
    EXPECT_EQ(fileAt("Log/AppLog.txt"), "<none>");

    AppLog::clearSaveLog();
    AppLog::info("c");
    // Clearing leaves one carriage return, and the next line is added behind it.
    EXPECT_EQ(fileAt("Mine/mine.txt"), "\r[info]\t[" + clockTime() + "] :c \r\n");
}

TEST_F(AppLogs, WriteAFormatThatDoesNotFitItsArgumentsAsItStands) {
    AppLog::info("%d apples", "three");

    EXPECT_EQ(fileAt("Log/AppLog.txt"), "[info]\t[" + clockTime() + "] :%d apples \r\n");
    // The complaint about the format reaches the console even while log lines are being saved to
    // the file.
    EXPECT_TRUE(logged("formatText"));
}

}  // namespace
}  // namespace zavolo
