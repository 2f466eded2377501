/*
 * Checks the developer test screen: how it opens, the single menu button it keeps, and the
 * routines it can run. The fixture opens the screen through the view manager, with a factory that
 * adds a plain cover screen for leaving and coming back. The button lives in the shared place menu
 * and not in the screen's own fields, so several tests look there for duplicates. Other tests call
 * the routines directly and check their effect on files, settings, the log and the screen's
 * children. The last group needs no screen and feeds text helpers fixed input.
 */
#include <sstream>

#include "core/Languages.h"
#include "core/ZavoloConfig.h"
#include "core/util/IniAnalyser.h"
#include "core/util/XmlAnalyser.h"
#include "core/view/MessageBox.h"
#include "core/view/ViewFactory.h"
#include "core/view/ViewManager.h"
#include "debug/PlaceMenu.h"
#include "debug/TestView.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using testing::ElementsAre;

class TestViewTest : public EngineTest {
protected:
    static std::string text(const std::string& key) { return Languages::getInstance()->getStringForKey(key); }

    // The program's own factory, and a plain screen to cover the test screen with.
    class Views : public IViewFactory {
    public:
        ViewBase* GetView(std::string name, Ref* data) override {
            // The comparison is finished before either branch runs, so moving the name into the
            // second branch is sound.
            return name == "Cover" ? make<ViewBase>() : m_program.GetView(std::move(name), data);
        }

    private:
        ViewFactory m_program;
    };

    void open() {
        ViewManager::getInstance()->SetViewFactory(new Views);
        ViewManager::getInstance()->GotoView("TestView", ViewManager::Default, 0);
        step(3);
    }
    TestView* view() const { return dynamic_cast<TestView*>(ViewManager::getInstance()->GetCurrentView()); }
    // Counts every match, since finding one item by its text would not reveal a second with the
    // same label. The cast skips children that are not labels.
    int clickItems() const {
        const std::vector<RefPtr<Node>>& items = PlaceMenu::getInstance()->getMenu()->children();
        return static_cast<int>(std::ranges::count_if(items, [](const RefPtr<Node>& node) {
            auto* item = dynamic_cast<LabelItem*>(node.get());
            return item && item->string() == "Click";
        }));
    }
    int boxesShown() const {
        return static_cast<int>(std::ranges::count_if(
            view()->children(), [](const RefPtr<Node>& node) { return node->name() == MessageBox::kKey; }));
    }
    // Gives a readable placeholder when either the box or its caption is absent, so a comparison
    // fails with a message and does not dereference null.
    std::string boxCaption() const {
        Node* box = view()->childByName(MessageBox::kKey);
        auto* caption = box ? dynamic_cast<Text*>(box->descendantByName("txt_title")) : nullptr;
        return caption ? caption->string() : "(no box)";
    }
};

TEST_F(TestViewTest, OpensByNameWithOneClickButtonThatShowsTheInsuranceNote) {
    open();
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(view()->getViewName(), "TestView");
    LabelItem* click = PlaceMenu::getInstance()->findMenuItem("Click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->position(), Vec2(375, 667));
    EXPECT_EQ(PlaceMenu::getInstance()->getMenu()->parent(), view());
    saveScreen("TestView");

    tapAt({375, 667});
    // Gives the box thirty frames to appear before its state is read.
    step(30);
    ASSERT_TRUE(MessageBox::IsShow());
    EXPECT_EQ(boxCaption(), text("InsureWordAboutTitle"));
    saveScreen("TestView_message");

    // The box takes every touch while it is up: the button beneath shows no second one.
    tapAt({375, 667});
    step(30);
    EXPECT_EQ(boxesShown(), 1);
}

TEST_F(TestViewTest, ComingBackToTheScreenKeepsOneButton) {
    open();
    // Going to the cover and back makes the test screen show a second time, which is when a second
    // button could be added to the shared menu.
    ViewManager::getInstance()->GotoView("Cover", ViewManager::Default, 0);
    step(3);
    ViewManager::getInstance()->Back(ViewManager::Default, 0);
    step(3);
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(clickItems(), 1);
    EXPECT_EQ(PlaceMenu::getInstance()->findMenuItem("Click")->position(), Vec2(375, 667));

    // In another language the one button takes that language's word.
    Languages::getInstance()->setLocalLanguage(Languages::kChinese);
    ViewManager::getInstance()->GotoView("Cover", ViewManager::Default, 0);
    step(3);
    ViewManager::getInstance()->Back(ViewManager::Default, 0);
    step(3);
    // The whole menu is counted here, because clickItems looks for the English word and would miss
    // a button in the new language.
    EXPECT_EQ(PlaceMenu::getInstance()->getMenu()->children().size(), 1U);
    ASSERT_NE(PlaceMenu::getInstance()->findMenuItem(text("TestViewClick")), nullptr);
    EXPECT_EQ(PlaceMenu::getInstance()->findMenuItem(text("TestViewClick"))->position(), Vec2(375, 667));
}

TEST_F(TestViewTest, TheChineseScreenNamesItselfInChinese) {
    Languages::getInstance()->setLocalLanguage(Languages::kChinese);
    open();
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(dynamic_cast<Text*>(find("txt_title"))->string(), text("TestViewTitle"));
    // The check above compares the screen with the same lookup that supplies its text, so it would
    // hold in English too. This one proves that the language has really changed.
    EXPECT_NE(text("TestViewTitle"), "Developer tests");
    EXPECT_NE(PlaceMenu::getInstance()->findMenuItem(text("TestViewClick")), nullptr);
    saveScreen("TestView_zh");
}

// The key/value routine writes its sample account, from settings, to its scratch file and leaves the saved account
// alone.
TEST_F(TestViewTest, TheAccountRoutineWritesTheSampleToItsScratchFileOnly) {
    const std::string saved = ZavoloConfig::storePath();
    // The saved account holds a different id and name from the sample, so any overwrite would show
    // in the final comparison.
    ASSERT_TRUE(files().write(saved, "<root><id>77</id><name>5550001</name></root>"));
    settings().setString(TestView::kAccountNameSetting, "15550002");
    settings().setString(TestView::kAccountPasswordSetting, "sample-secret");
    open();
    view()->runXmlAnalyserTest();

    const std::string scratch = TestView::scratchAccountPath();
    // This test sets no file name of its own, so the path checked is the one used by default.
    ASSERT_EQ(scratch, files().writablePath() + "Test/TestAccount.xml");
    const XmlAnalyser::StringMap written = makeRef<XmlAnalyser>(scratch)->getStringMapData();
    EXPECT_EQ(written.at("name"), "15550002");
    EXPECT_EQ(written.at("password"), "sample-secret");
    // The id is compared with the setting and not with a literal, because the test does not choose
    // it.
    EXPECT_EQ(written.at("id"), settings().string(TestView::kAccountIdSetting));
    EXPECT_EQ(files().read(saved), "<root><id>77</id><name>5550001</name></root>");
}

TEST_F(TestViewTest, TheScratchFileMustLieBelowTheWritableFolderAndNotBeTheSavedAccount) {
    // The refused names are an empty one, an absolute path, a direct climb out of the folder, a
    // climb hidden behind a subfolder, and the saved account's own file. "Test/../../x.xml" goes
    // down one level and up two, so it ends above the writable folder.
    for (const char* name : {"", "/tmp/TestAccount.xml", "../TestAccount.xml", "Test/../../x.xml", "Zavolo.xml"}) {
        SCOPED_TRACE(name);
        settings().setString(TestView::kAccountFileSetting, name);
        EXPECT_EQ(TestView::scratchAccountPath(), "");
    }
    clearLog();
    settings().setString(TestView::kAccountFileSetting, "Zavolo.xml");
    open();
    // With the path refused, the routine must write nothing, so the saved account's file, absent
    // at the start, must still be absent afterwards.
    view()->runXmlAnalyserTest();
    EXPECT_FALSE(files().exists(ZavoloConfig::storePath()));
    clearLog();
}

// Each routine exercises its utility on the shown screen without harm, and the ones with something to show show it.
TEST_F(TestViewTest, EveryRoutineRunsOnTheScreen) {
    open();
    TestView* screen = view();
    ASSERT_NE(screen, nullptr);
    // Taken before the routines run, so the final count measures only what they added.
    const std::size_t before = screen->children().size();
    screen->runTempTest();
    screen->runViewDataTest();
    EXPECT_EQ(
        screen->SerializeTest(),
        R"({"json":"json string","array":[{"inttag":12,"doubletag":12.5,"booltag":true,"hellotag":"helloworld"}]})");
    screen->DeserializeTest();
    screen->runAppLogTest();
    screen->runJsonHelper();
    screen->runPerformanceTest();
    screen->runMemoryAnalyze();
    screen->runRichTextTest();
    screen->runExpressString();
    screen->runChinese();
    screen->runRegexTest();
    screen->runHttpTest();
    screen->runTimeTest();
    screen->runSourcePreloadTest();
    screen->runMD5Test();
    screen->runSenderTest();
    screen->runDrawTest();
    screen->runChatDataManagerTest();
    screen->runHttpIconDownloadTest();
    screen->runIconViewTest();
    screen->runMessageTipTest();
    screen->runTemephoneCodeTest();
    screen->runImageWallTest();
    // These three are free functions and are called without the screen.
    runSmsTest();
    runRegTest();
    runLoginTest();
    step(10);

    // Two menus, the green layer with its rich text, the cancel item, the table, the button and two avatars.
    EXPECT_EQ(screen->children().size(), before + 10);
    EXPECT_NE(find("txt_landlord"), nullptr);
    // The routines log to the developer log's file.
    const std::string saved = files().read(files().writablePath() + "Log/AppLog.txt").value_or("");
    for (const char* line : {"123", "TestView::runChinese zgpk", "TestView::runTimeTest 32 32", "TestView::runMD5Test",
                             "TestView::runRegexTest 1", "TestView::runTemephoneCodeTest",
                             "TestView::runExpressString Well playedexpression_1@2x.pngexpression_5@2x.png[nothing]"}) {
        EXPECT_NE(saved.find(line), std::string::npos) << line;
    }
}

TEST(TestViewRoutines, SplitsTextAtShortBracketedTokens) {
    // One, two or four characters between brackets make a token, while five or none leave the
    // brackets as plain text. Text after the last token stays in one piece, so "[Smile]" and "[]"
    // remain inside " hand[Smile]![]".
    EXPECT_THAT(TestView::splitExpressionTokens("Nice[ok] hand[Smile]![]"),
                ElementsAre("Nice", "[img]", " hand[Smile]![]"));
    // Adjacent tokens leave no empty piece between them, and a bracket that is never closed stays
    // as text.
    EXPECT_THAT(TestView::splitExpressionTokens("[a][abcd]x[abc"), ElementsAre("[img]", "[img]", "x[abc"));
    EXPECT_TRUE(TestView::splitExpressionTokens("").empty());
}

TEST(TestViewRoutines, ReplacesTheExpressionWordsThatTheTableNames) {
    IniAnalyser ini;
    // The second key is made of bytes outside ASCII, so the lookup is tested on multi-byte words
    // as well as on plain ones.
    std::istringstream table("[Expression]\nSmile=expression_1@2x.png\n\xE5\xBE\xAE\xE7\xAC\x91=expression_1@2x.png\n");
    ini.loadFromStream(table);
    // A known word is replaced together with its brackets, and an unknown one keeps both its text
    // and its brackets.
    EXPECT_EQ(TestView::replaceExpressionTokens("Hi[Smile] [Nope]", ini), "Hiexpression_1@2x.png [Nope]");
    EXPECT_EQ(TestView::replaceExpressionTokens("[\xE5\xBE\xAE\xE7\xAC\x91]!", ini), "expression_1@2x.png!");
}

TEST(TestViewRoutines, GivesThePinyinInitialsOfLevelOneCharacters) {
    struct Case {
        wchar_t code;
        char initial;
    };
    // The ends of the table, the first code of a letter, and the gaps between s and t and between x and y.
    for (const Case c : {Case{45217, 'a'}, Case{45253, 'b'}, Case{52208, 's'}, Case{52209, 0}, Case{52218, 't'},
                         Case{53641, 0}, Case{53689, 'y'}, Case{55289, 'z'}, Case{55290, 0}, Case{45216, 0}}) {
        EXPECT_EQ(convert(c.code), c.initial) << static_cast<int>(c.code);
    }
    // "中国扑克" in GB2312, then plain bytes.
    EXPECT_EQ(TestView::pinyinInitials("\xD6\xD0\xB9\xFA\xC6\xCB\xBF\xCB 9"), "zgpk 9");
    EXPECT_TRUE(isChines("\xD6\xD0"));
    // One byte with its high bit set is not enough for text to count as Chinese.
    EXPECT_FALSE(isChines("poker \xA0"));
}

}  // namespace
}  // namespace zavolo
