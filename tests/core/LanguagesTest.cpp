/*
 * Checks how the text table is chosen, stored, loaded and read. The stored language loads first,
 * and setLocalLanguage() then switches to another and stores the choice, which restarts under
 * different locales make visible. Overlaid files show when a table is read again. The last test
 * compares the packaged tables with each other and with the keys that the layouts name.
 */
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "core/Languages.h"
#include "core/util/XmlAnalyser.h"
#include "engine/Application.h"
#include "engine/io/Settings.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

// Both are the text of EXPS1, each in its own table, so reading that one key tells which table is
// loaded.
constexpr const char* kEnglishWord = "Smile";
constexpr const char* kChineseWord = "微笑";

class LanguagesTest : public EngineTest {
protected:
    static std::string word() { return Languages::getInstance()->getStringForKey("EXPS1"); }
};

TEST_F(LanguagesTest, TheDeviceLanguageWinsOverTheStoredOneAtLaunch) {
    restartEngine("zh_CN");
    // The device is already Chinese here: loading alone does not ask for its language, only the
    // call below brings it in.
    EXPECT_EQ(word(), kEnglishWord) << "nothing stored yet";
    Languages::getInstance()->setLocalLanguage(deviceLanguage());
    EXPECT_EQ(word(), kChineseWord);
    EXPECT_EQ(Languages::getInstance()->getLocalLanguage(), Languages::kChinese);

    restartEngine("en_US");
    EXPECT_EQ(word(), kChineseWord) << "the stored language loads first";
    Languages::getInstance()->setLocalLanguage(deviceLanguage());
    EXPECT_EQ(word(), kEnglishWord);
    EXPECT_EQ(settings().integer("local-language", -1), Languages::kEnglish);
}

TEST_F(LanguagesTest, CodesWithoutATableOrOutOfRangeReadEnglish) {
    for (const int code : {2, 18, 25, -3}) {
        // Going back to Chinese first makes each round prove its own switch; otherwise English
        // could be left from the round before.
        Languages::getInstance()->setLocalLanguage(Languages::kChinese);
        Languages::getInstance()->setLocalLanguage(code);
        EXPECT_EQ(word(), kEnglishWord) << code;
    }
    // Only the last code of the list, -3, is still in effect here.
    EXPECT_EQ(Languages::getInstance()->getLocalLanguage(), Languages::kEnglish) << "-3 stores English";
    restartEngine("fr_FR");
    EXPECT_EQ(deviceLanguage(), 2);
    EXPECT_EQ(word(), kEnglishWord);
}

TEST_F(LanguagesTest, ChoosingTheStoredLanguageAgainLoadsNothing) {
    Languages::getInstance()->setLocalLanguage(Languages::kChinese);
    // The file now differs from the loaded table, so the old word below proves that it was not
    // read, and the new one after init() that it was.
    overlay("configs/xml/languages/zh-cn.xml", "<root><EXPS1>changed</EXPS1></root>");
    Languages::getInstance()->setLocalLanguage(Languages::kChinese);
    EXPECT_EQ(word(), kChineseWord);
    Languages::getInstance()->init();
    EXPECT_EQ(word(), "changed");
}

TEST_F(LanguagesTest, AMissingKeyReadsEmptyAndIsReported) {
    EXPECT_EQ(Languages::getInstance()->getStringForKey("NoSuchText"), "");
    EXPECT_TRUE(logged("missing text \"NoSuchText\""));
    // The report was wanted here; left in the log, it would fail the test as a missing text.
    clearLog();
}

TEST_F(LanguagesTest, LayoutsTakeTheirTextsFromTheCurrentLanguage) {
    overlay("res/Probe.csb",
            R"(<layout><Layout size="100,100"><Text name="txt_word" textKey="EXPS1"/></Layout></layout>)");
    const auto shown = [] {
        const RefPtr<Node> root = loadLayout("res/Probe.csb");
        return child<Text>(*root, "txt_word")->string();
    };
    // Called only so that the language table is there before the first layout looks up its text.
    Languages::getInstance();
    EXPECT_EQ(shown(), kEnglishWord);
    Languages::getInstance()->setLocalLanguage(Languages::kChinese);
    EXPECT_EQ(shown(), kChineseWord) << "a change of language rebuilds the layouts";
}

// Each text a screen adds goes into both tables, and each key that a layout names is there.
TEST_F(LanguagesTest, BothTablesHoldEveryKeyThatTheLayoutsName) {
    const auto english = makeRef<XmlAnalyser>(Languages::getLanguageFileByKey(Languages::kEnglish))->getStringMapData();
    const auto chinese = makeRef<XmlAnalyser>(Languages::getLanguageFileByKey(Languages::kChinese))->getStringMapData();
    // Two passes with the tables swapped, since one pass would miss keys that only the second
    // table has. The name is that of the table being searched.
    for (const auto& [one, other, name] :
         {std::tuple(&english, &chinese, "Chinese"), {&chinese, &english, "English"}}) {
        for (const auto& [key, text] : *one)
            EXPECT_TRUE(other->contains(key)) << "the " << name << " table lacks " << key;
    }

    // A key written twice, as two screens' texts merged side by side leave it, would show only one of the two texts.
    for (const int language : {Languages::kEnglish, Languages::kChinese}) {
        // Reads the file as plain lines because the parsed map holds a key once and would hide a
        // repeat.
        std::ifstream file(std::string(ZAVOLO_SOURCE_DIR "/") + Languages::getLanguageFileByKey(language));
        // Takes the opening tag at the start of a line: "<EXPS1>Smile</EXPS1>" gives EXPS1, while
        // a line that starts with a closing tag gives nothing. A second entry on the same line
        // would go unseen.
        const std::regex entry(R"re(^\s*<([A-Za-z0-9_]+)>)re");
        std::set<std::string> keys;
        for (std::string line; std::getline(file, line);) {
            std::smatch key;
            if (std::regex_search(line, key, entry))
                EXPECT_TRUE(keys.insert(key[1]).second) << key[1] << " stands twice in table " << language;
        }
        // A file that did not open, or a pattern that fits nothing, would otherwise pass with no
        // key checked.
        EXPECT_GT(keys.size(), 100U);
    }

    // Finds textKey, titleKey and placeholderKey and captures the value: textKey="EXPS1" gives
    // EXPS1.
    const std::regex named(R"re((?:text|title|placeholder)Key="([^"]+)")re");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ZAVOLO_SOURCE_DIR "/res")) {
        if (!entry.is_regular_file())
            continue;
        std::stringstream content;
        content << std::ifstream(entry.path()).rdbuf();
        // The match iterator points into this string, so it needs a name and must live as long as
        // the loop.
        const std::string layout = content.str();
        for (std::sregex_iterator match(layout.begin(), layout.end(), named), end; match != end; ++match) {
            EXPECT_TRUE(english.contains((*match)[1])) << entry.path().filename() << " names " << (*match)[1];
            EXPECT_TRUE(chinese.contains((*match)[1])) << entry.path().filename() << " names " << (*match)[1];
        }
    }
}

}  // namespace
}  // namespace zavolo
