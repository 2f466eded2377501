/*
 * Checks how INI text is parsed, read and written as typed values, and saved again. Most tests
 * load a string or set values directly and then ask for them by section and key with a default,
 * which shows whether the entry was found. The tests with files work in a temporary folder that
 * the fixture makes and removes. Two static text helpers, for trimming and for cutting out a part
 * between marks, are checked at the end.
 */
#include <gmock/gmock.h>

#include <cfloat>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/util/IniAnalyser.h"

namespace zavolo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

IniAnalyser loaded(const std::string& text) {
    IniAnalyser ini;
    std::istringstream stream(text);
    ini.loadFromStream(stream);
    return ini;
}

std::vector<std::string> sectionsOf(const IniAnalyser& ini) {
    // The entry put in beforehand shows that getSectionNames replaces the vector's contents:
    // appending would leave "stale" in the results.
    std::vector<std::string> names{"stale"};
    ini.getSectionNames(names);
    return names;
}

class IniFiles : public testing::Test {
protected:
    ~IniFiles() override { std::filesystem::remove_all(folder); }

    std::string read(const std::string& name) const {
        // Binary mode keeps carriage returns and line feeds as they were written.
        std::ifstream file(folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    // googletest makes a new fixture for each test, so the tests share no folder. mkdtemp writes
    // the chosen letters over the X characters, which is why the pattern is a string that can be
    // changed.
    std::filesystem::path folder = [] {
        std::string pattern = std::filesystem::temp_directory_path() / "ini-XXXXXX";
        return std::filesystem::path(::mkdtemp(pattern.data()));
    }();
};

TEST(Ini, KeyLinesNeedASectionAndCommentsAreSkipped) {
    // a=1 comes before any section and is dropped. The line for b is split at its first equals
    // sign and trimmed, which leaves "2 = 3".
    const IniAnalyser ini = loaded("a=1\n[s]\n  b = 2 = 3  \n#c=4\n%d=5\nnoequals\n=7\n");

    EXPECT_THAT(sectionsOf(ini), ElementsAre("s"));
    EXPECT_EQ(ini.getString("s", "b", "none"), "2 = 3");
    EXPECT_EQ(ini.getString("s", "a", "none"), "none");
    EXPECT_EQ(ini.getString("s", "#c", "none"), "none");
    EXPECT_EQ(ini.getString("s", "%d", "none"), "none");
}

TEST(Ini, SectionLinesChangeTheSectionOnlyWithANameAndABracket) {
    // "[t" has no closing bracket and "[]" has no name, so y and z still go to s. A header with no
    // key after it leaves no section behind.
    const IniAnalyser ini = loaded("[ s ]\nx=1\n[t\ny=2\n[]\nz=3\n[empty]\n");

    EXPECT_THAT(sectionsOf(ini), ElementsAre("s"));
    EXPECT_EQ(ini.getString("s", "y", ""), "2");
    EXPECT_EQ(ini.getString("s", "z", ""), "3");
    EXPECT_FALSE(ini.isSectionExist("empty"));
}

TEST(Ini, TypedReadsTellAnEmptyValueFromOneThatIsNoNumber) {
    IniAnalyser ini = loaded("[s]\nempty=\nmixed=12abc\nword=abc\nreal=2.5x\n");
    EXPECT_EQ(ini.getString("s", "empty", "fallback"), "");
    // An empty value counts as found when read as a string but gives the default as a number. A
    // word without digits gives 0, not the default.
    EXPECT_EQ(ini.getInteger("s", "empty", 9), 9);
    EXPECT_EQ(ini.getInteger("s", "mixed", 9), 12);
    EXPECT_EQ(ini.getInteger("s", "word", 9), 0);
    EXPECT_EQ(ini.getInteger("s", "absent", 9), 9);
    EXPECT_EQ(ini.getDouble("s", "real", 9), 2.5);
    EXPECT_EQ(ini.getDouble("s", "word", 9), 0);
    EXPECT_EQ(ini.getString("", "empty", "fallback"), "fallback");

    // "true" counts in lower case only. Other text is read as a number that must be above 0, so
    // "1x" is 1 and true, while "yes" is 0 and false.
    const struct {
        const char* value;
        bool result;
    } booleans[] = {{"true", true},   {"2", true},    {"1x", true}, {"TRUE", false},
                    {"false", false}, {"yes", false}, {"0", false}, {"-3", false}};
    for (const auto& c : booleans) {
        ini.setString("b", "v", c.value);
        // The default is the opposite of the expected result, so a read that wrongly fell back to
        // it would fail.
        EXPECT_EQ(ini.getBoolean("b", "v", !c.result), c.result) << c.value;
    }
    EXPECT_TRUE(ini.getBoolean("b", "absent", true));
}

TEST(Ini, NumbersOutOfRangeReadAsTheNearestBound) {
    // An integer read stops at the first character that is no digit, so "1e999" is 1, while as a
    // double it is too large and gives DBL_MAX instead of infinity.
    const struct {
        const char* value;
        int integer;
        bool boolean;
        double real;
    } cases[] = {
        {"99999999999", INT_MAX, true, 99999999999.0},
        {"2147483648", INT_MAX, true, 2147483648.0},
        {"2147483647", INT_MAX, true, 2147483647.0},
        {"-2147483649", INT_MIN, false, -2147483649.0},
        {"-99999999999abc", INT_MIN, false, -99999999999.0},
        {"1e999", 1, true, DBL_MAX},
        {"-1e999", -1, false, -DBL_MAX},
    };
    IniAnalyser ini;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        ini.setString("s", "v", c.value);
        EXPECT_EQ(ini.getInteger("s", "v", 9), c.integer);
        EXPECT_EQ(ini.getBoolean("s", "v", !c.boolean), c.boolean);
        EXPECT_EQ(IniAnalyser::stringToBoolean(c.value, !c.boolean), c.boolean);
        EXPECT_EQ(ini.getDouble("s", "v", 9), c.real);
    }
}

TEST(Ini, TypedWritesStoreTheirTextForms) {
    IniAnalyser ini;
    ini.setBoolean("s", "flag", true);
    // The last argument is the number of significant digits: 4 gives 3.142. Zero and negative
    // numbers, down to INT_MIN, give six digits.
    ini.setDouble("s", "pi", 3.14159265, 0);
    ini.setDouble("s", "short", 3.14159265, 4);
    ini.setDouble("s", "negative", 3.14159265, -1);
    ini.setDouble("s", "lowest", 3.14159265, INT_MIN);
    ini._setValue("s", "n", -12);
    // An empty section name stores nothing, and no section without a name appears.
    ini._setValue("", "ignored", 1);

    EXPECT_EQ(ini.getString("s", "flag", ""), "1");
    EXPECT_EQ(ini.getString("s", "pi", ""), "3.14159");
    EXPECT_EQ(ini.getString("s", "short", ""), "3.142");
    EXPECT_EQ(ini.getString("s", "negative", ""), "3.14159");
    EXPECT_EQ(ini.getString("s", "lowest", ""), "3.14159");
    int n = 0;
    ini._getValue(n, "s", "n");
    EXPECT_EQ(n, -12);
    EXPECT_THAT(sectionsOf(ini), ElementsAre("s"));
}

TEST(Ini, SectionsAreInsertedAndDeletedByName) {
    IniAnalyser ini = loaded("[a]\nk=v\n");
    EXPECT_FALSE(ini.insertSection("a"));
    EXPECT_FALSE(ini.insertSection(""));
    EXPECT_TRUE(ini.insertSection("b"));
    EXPECT_TRUE(ini.deleteSection("a"));
    EXPECT_FALSE(ini.deleteSection("a"));
    EXPECT_THAT(sectionsOf(ini), ElementsAre("b"));
}

TEST_F(IniFiles, FlushWritesSectionsAndKeysInOrderWithoutComments) {
    { std::ofstream(folder / "in.ini") << "# note\r\n[b]\r\ny=2\r\nx=1\r\n[a]\r\nk=v\r\n"; }
    IniAnalyser ini;
    ASSERT_TRUE(ini.loadFromFile(folder / "in.ini"));
    // Lines end at the line feed alone, so the carriage return stays in the value.
    EXPECT_EQ(ini.getString("b", "x", ""), "1\r");
    ini.insertSection("c");

    ini.flush(folder / "out.ini");
    // Sections and keys come out sorted, with a before b and x before y, whatever their order in
    // the input. An empty line precedes each section, and the carriage returns are those kept in
    // the values.
    EXPECT_EQ(read("out.ini"), "\n[a]\nk=v\r\n\n[b]\nx=1\r\ny=2\r\n\n[c]\n");

    IniAnalyser reloaded;
    ASSERT_TRUE(reloaded.loadFromFile(folder / "out.ini"));
    // c was written as a bare header, which does not make a section when it is read back.
    EXPECT_THAT(sectionsOf(reloaded), ElementsAre("a", "b"));
    EXPECT_FALSE(reloaded.loadFromFile(folder / "absent.ini"));
    // A path in a folder that does not exist is passed over without creating the folder.
    ini.flush(folder / "no/such/folder.ini");
    EXPECT_FALSE(std::filesystem::exists(folder / "no"));
}

// With all set, repetitions are taken off until none is left at either end; otherwise one goes
// from each end, so "xxaxx" becomes "xax". An empty pattern removes nothing.
TEST(Ini, TrimRemovesOneOrEveryRepetitionAtEachEnd) {
    const struct {
        const char* text;
        const char* what;
        bool all;
        const char* result;
    } cases[] = {{"xxaxx", "x", true, "a"},
                 {"xxaxx", "x", false, "xax"},
                 {"abab", "ab", true, ""},
                 {"a", "", true, "a"},
                 {"  ", " ", false, ""}};
    for (const auto& c : cases) {
        std::string text = c.text;
        IniAnalyser::trimString(text, c.what, c.all);
        EXPECT_EQ(text, c.result) << c.text << " " << c.what;
    }
    EXPECT_EQ(IniAnalyser::parseSection("a[b]c", "[", "]"), "b");
    EXPECT_EQ(IniAnalyser::parseSection("a[b", "[", "]"), "");
    // The part starts after the first opening mark, and an empty closing mark means the rest of
    // the text, so a second equals sign stays in the value.
    EXPECT_EQ(IniAnalyser::parseSection("k=v=w", "=", ""), "v=w");
    EXPECT_EQ(IniAnalyser::parseSection("kv", "=", ""), "");
    EXPECT_THAT(IniAnalyser::parseSection("", "", ""), IsEmpty());
}

}  // namespace
}  // namespace zavolo
