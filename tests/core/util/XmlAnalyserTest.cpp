/*
 * Checks XmlAnalyser, which keeps ordered key and value entries as child elements of one XML file.
 * The fixture gives each case a path in the writable folder, and most cases write through one
 * store object and read through another, so the entries must outlive the object that set them.
 * Later cases damage the file, make saving fail, kill a writer or delete the file, and check which
 * entries survive. The last case covers packaged tables, which are found by a relative path and
 * are not created when missing.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "core/util/XmlAnalyser.h"
#include "engine/io/Files.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ReadOnlyFolder.h"

namespace zavolo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::string_view kEmptyStore = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root/>\n";

class XmlStores : public EngineTest {
protected:
    std::string path = files().writablePath() + "user/7/Notice.xml";

    // The marker tells a missing file from an empty one.
    std::string content() const { return files().read(path).value_or("<none>"); }
    // Each call makes a new object on the same path, so whatever it reads can't come from the
    // fields of the object that wrote it.
    RefPtr<XmlAnalyser> store() const { return makeRef<XmlAnalyser>(path); }
    // Sets the entries one by one in the order given, which the list tests rely on.
    RefPtr<XmlAnalyser> storeOf(std::initializer_list<std::pair<const char*, const char*>> entries) const {
        auto made = store();
        for (const auto& [key, value] : entries)
            made->setStringKeyValue(key, value);
        return made;
    }
};

TEST_F(XmlStores, ANewStoreMakesItsFolderAndAnEmptyFile) {
    // Constructing the store is enough to make the folder and the file; nothing is set here.
    store();
    EXPECT_EQ(content(), kEmptyStore);
}

TEST_F(XmlStores, KeysThatBeginWithADigitRoundTripAsElementNames) {
    storeOf({{"3_5607", "x"}, {"20240315120000_12", "y"}, {"名字", "z"}, {"a-b.c:d", "w"}, {"id", "1"}});

    // Standard XML allows no element name that begins with a digit, yet the key is written as it
    // is, so these files need a parser that accepts such names.
    EXPECT_THAT(content(), testing::HasSubstr("    <3_5607>x</3_5607>\n"));
    EXPECT_EQ(store()->getStringByKey("3_5607"), "x");
    EXPECT_EQ(store()->getStringMapData(),
              (XmlAnalyser::StringMap{
                  {"20240315120000_12", "y"}, {"3_5607", "x"}, {"a-b.c:d", "w"}, {"id", "1"}, {"名字", "z"}}));
}

TEST_F(XmlStores, RefuseKeysThatNoElementNameCanHoldAndKeepTheOthers) {
    auto notices = storeOf({{"1_4", "kept"}});
    const std::string before = content();
    // Each of these would give a tag that could not be read back: a bad first character, or a
    // space, slash or markup character within the name.
    for (const char* key : {"-1_4", ".5", "a b", "a/b", "a&b", "a<b"})
        notices->setStringKeyValue(key, "bad");
    EXPECT_EQ(content(), before);
    EXPECT_TRUE(logged("refused the key \"-1_4\""));

    // In a batch only the bad key is refused; the entry beside it is still saved.
    notices->setStringMapData({{"-1_4", "bad"}, {"2_4", "also kept"}});
    EXPECT_EQ(store()->getStringMapData(), (XmlAnalyser::StringMap{{"1_4", "kept"}, {"2_4", "also kept"}}));
}

TEST_F(XmlStores, SetChangesAnEntryInItsPlaceOrAppendsItAndIgnoresEmptyValues) {
    auto notices = storeOf({{"a", "1"}, {"b", "2"}});
    // The changed entry stays first, where it was. An empty value does not erase "b", and an empty
    // key adds nothing.
    notices->setStringKeyValue("a", "3");
    notices->setStringKeyValue("c", "4");
    notices->setStringKeyValue("b", "");
    notices->setStringKeyValue("", "5");

    EXPECT_THAT(notices->getStringListOrder("", 10), ElementsAre("3", "2", "4"));
}

TEST_F(XmlStores, ValuesKeepTheirMarkupCharactersAndInnerSpaces) {
    auto notices = storeOf({{"markup", "<a href=\"x\">&amp;</a>"}, {"spaced", "  two  "}, {"blank", "   "}});

    EXPECT_EQ(store()->getStringByKey("markup"), "<a href=\"x\">&amp;</a>");
    EXPECT_EQ(store()->getStringByKey("spaced"), "  two  ");
    // A value of nothing but spaces reads back as empty, though its key is still found.
    EXPECT_EQ(store()->getStringByKey("blank"), "");
    EXPECT_TRUE(store()->isContainKey("blank"));
    EXPECT_FALSE(store()->isContainKey("absent"));
}

TEST_F(XmlStores, ListsWalkFromTheEntryBesideTheStartKeyAndCountEntriesWithoutText) {
    const auto notices = storeOf({{"a", "A"}, {"b", "B"}, {"c", "C"}, {"d", "D"}, {"e", "E"}});
    using Values = std::vector<std::string>;
    // The start key itself is left out: back from "c" gives B and A. An empty start means the end
    // of the list, or its beginning when walking forward, and an unknown key gives nothing instead
    // of the whole list.
    const struct {
        bool reverse;
        const char* start;
        int count;
        Values values;
    } cases[] = {
        {true, "", 3, {"E", "D", "C"}},
        {true, "c", 5, {"B", "A"}},
        {true, "a", 5, {}},
        {true, "zz", 5, {}},
        {false, "b", 2, {"C", "D"}},
        {false, "", 2, {"A", "B"}},
        {false, "e", 2, {}},
        {false, "zz", 2, {}},
        {true, "", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.reverse ? "reverse from " : "order from ") << c.start << ", " << c.count);
        EXPECT_EQ(
            c.reverse ? notices->getStringListReverse(c.start, c.count) : notices->getStringListOrder(c.start, c.count),
            c.values);
    }

    // The entry without text uses up one of the two places, so the walk ends at <b/> and never
    // reaches A.
    files().write(path, "<root><a>A</a><b/><c>C</c></root>");
    EXPECT_THAT(notices->getStringListReverse("", 2), ElementsAre("C"));
}

TEST_F(XmlStores, ClearKeepsTheNewestOrTheEntriesFromAKey) {
    const auto notices = storeOf({{"a", "A"}, {"b", "B"}, {"c", "C"}, {"d", "D"}, {"e", "E"}});
    // The named entry is kept together with those after it; only the ones before it go.
    notices->clearForKey("c");
    EXPECT_THAT(notices->getStringListOrder("", 10), ElementsAre("C", "D", "E"));
    const std::string before = content();
    // An unknown key must not be taken for "nothing to keep": the file stays as it was.
    notices->clearForKey("zz");
    EXPECT_EQ(content(), before);

    // The count is taken from the end, where the newest entries are, so D and E remain.
    notices->clearForCount(2);
    EXPECT_THAT(notices->getStringListOrder("", 10), ElementsAre("D", "E"));
    notices->removeForKey("d");
    EXPECT_THAT(notices->getStringListOrder("", 10), ElementsAre("E"));
    notices->clearForCount(0);
    EXPECT_EQ(content(), kEmptyStore);
}

TEST_F(XmlStores, SearchFindsKeysHoldingThePlainText) {
    const auto notices = storeOf({{"3_120", "x"}, {"4_7", "y"}, {"5_12", "z"}, {"a.b", "dot"}, {"axb", "any"}});

    // "_12" is found anywhere in a key, so 3_120 matches as well as 5_12.
    EXPECT_THAT(notices->getStringListByRegexSearch("_12"), ElementsAre("x", "z"));
    // The dot is an ordinary character here: "axb" would match if the text were used as a pattern.
    EXPECT_THAT(notices->getStringListByRegexSearch("a.b"), ElementsAre("dot"));
    EXPECT_THAT(notices->getStringListByRegexSearch(""), IsEmpty());
}

TEST_F(XmlStores, MapDataAppendsNewKeysInOrderAndCreatesAMissingRoot) {
    store()->setStringMapData({{"b", "2"}, {"a", "1"}});
    // The map hands over its entries sorted by key, so "a" is written before "b" whatever the
    // order in the braces.
    EXPECT_THAT(store()->getStringListOrder("", 5), ElementsAre("1", "2"));

    files().write(path, "<?xml version=\"1.0\"?>\n");
    store()->setStringMapData({{"b", "2"}, {"a", ""}});
    // Unlike setStringKeyValue, the map form adds an entry for an empty value. The key is then
    // found, but getStringMapData leaves it out.
    EXPECT_TRUE(store()->isContainKey("a"));
    EXPECT_EQ(store()->getStringMapData(), (XmlAnalyser::StringMap{{"b", "2"}}));
}

// A run of entries keeps its own order, as the stores page newest first by it: "10_1" after "9_1", though it sorts
// before it.
TEST_F(XmlStores, ListDataChangesKnownKeysInPlaceAndAppendsTheOthersInTheOrderGiven) {
    const auto notices = storeOf({{"5_1", "five"}, {"7_1", "seven"}});
    // A key repeated within the list keeps the place of its first appearance and takes the last
    // value, so "NINE" stands before "ten".
    notices->setStringListData({{"9_1", "nine"}, {"5_1", "FIVE"}, {"10_1", "ten"}, {"-1_1", "bad"}, {"9_1", "NINE"}});
    EXPECT_THAT(store()->getStringListOrder("", 10), ElementsAre("FIVE", "seven", "NINE", "ten"));
    EXPECT_TRUE(logged("refused the key \"-1_1\""));
}

TEST_F(XmlStores, AStoreKilledInMidSaveHoldsTheOldEntries) {
    storeOf({{"1_1", "old"}, {"1_2", "old"}});
    // A kill leaves the whole old file and a partial new one beside it, under the name that the engine writes to.
    files().write(path + ".writing", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n    <1_1>new</1_");

    EXPECT_EQ(store()->getStringMapData(), (XmlAnalyser::StringMap{{"1_1", "old"}, {"1_2", "old"}}));
    // The leftover partial file must not stop the next save or find its way into it.
    store()->setStringKeyValue("1_1", "new");
    EXPECT_EQ(store()->getStringMapData(), (XmlAnalyser::StringMap{{"1_1", "new"}, {"1_2", "old"}}));
}

TEST_F(XmlStores, AProcessKilledWhileSavingLeavesACompleteStore) {
    // Makes the file before the fork, so that the parent can read a valid store from the start.
    store();
    const pid_t writer = fork();
    if (writer == 0) {
        // The child writes without pause until it is killed, so the kill may fall at any point of
        // a save. The long filler value makes each save bigger and a cut-off file easy to notice.
        for (int round = 0;; ++round)
            XmlAnalyser(path).setStringMapData({{"round", std::to_string(round)}, {"fixed", std::string(4096, 'f')}});
    }
    // A value of two digits means that round 10 has been reached. The parent sees this only
    // because a store notices a file that another process has replaced.
    const bool wroteSomeRounds = waitUntil([&] { return store()->getStringByKey("round").size() > 1; });
    // SIGKILL can't be caught, so the child gets no chance to finish its save or tidy up. Waiting
    // for it then makes sure that no further write follows.
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    // Asserted only after the child is gone, as an early return would leave it writing forever.
    ASSERT_TRUE(wroteSomeRounds);

    const auto entries = store()->getStringMapData();
    EXPECT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries.at("fixed").size(), 4096U);
    EXPECT_GE(std::stoi(entries.at("round")), 10);
}

TEST_F(XmlStores, AnEmptyFileCountsAsMissingAndIsMadeAfresh) {
    // Reading an empty file as damaged would log errors and keep a copy of nothing; it is treated
    // as a new store instead.
    files().write(path, "");
    store()->setStringKeyValue("a", "1");
    EXPECT_EQ(store()->getStringByKey("a"), "1");
}

TEST_F(XmlStores, AFileThatDoesNotParseIsReadEntryByEntryAndKeptAsideBeforeAWriteReplacesIt) {
    const std::string broken = "<root>\n<1_1>precious</1_1>\n<1_2>cut off";
    files().write(path, broken);
    EXPECT_EQ(store()->getStringByKey("1_1"), "precious");
    // Reading alone never changes a damaged file; only a write replaces it.
    EXPECT_EQ(content(), broken);
    EXPECT_TRUE(logged("read 1 entries and left out 1"));

    store()->setStringKeyValue("2_1", "new");

    EXPECT_EQ(store()->getStringMapData(), (XmlAnalyser::StringMap{{"1_1", "precious"}, {"2_1", "new"}}));
    // The copy stands beside the store, with a suffix after its full name. Exactly one is
    // expected, holding the damaged text byte for byte, so what could not be read is not lost.
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path())) {
        if (entry.path().filename().string().starts_with("Notice.xml.unreadable-"))
            kept.push_back(files().read(entry.path().string()).value_or(""));
    }
    EXPECT_THAT(kept, ElementsAre(broken));
}

TEST_F(XmlStores, DamagedEntriesAreLeftOutAndTheOthersRead) {
    // Damage costs only the entry it falls in, and reading picks up again at the next whole one.
    // In the last case <1_2/> is undamaged, but it has no text and so is missing from the map.
    const struct {
        const char* damage;
        const char* file;
        XmlAnalyser::StringMap entries;
    } cases[] = {
        {"markup inside a value", "<root><1_1>a</1_1><1_2>b<c</1_2><1_3>c</1_3></root>", {{"1_1", "a"}, {"1_3", "c"}}},
        {"cut off in a closing tag",
         "<?xml version=\"1.0\"?>\n<root>\n    <1_1>a</1_1>\n    <1_2>b</1_",
         {{"1_1", "a"}}},
        {"a wrong closing tag", "<root><1_1>a</1_1><1_2>b</1_x><1_3>c</1_3></root>", {{"1_1", "a"}, {"1_3", "c"}}},
        {"stray bytes", "<root><1_1>a</1_1>&bogus <<1_2>b</1_2> > </root>", {{"1_1", "a"}, {"1_2", "b"}}},
        {"no closing root", "<root><1_1>a</1_1><1_2/>", {{"1_1", "a"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        files().write(path, c.file);
        EXPECT_EQ(store()->getStringMapData(), c.entries);
    }
}

TEST_F(XmlStores, AFileRebuiltFromADamagedOneHasTheStoresOwnRoot) {
    // Whatever the damaged file called its root, even a name of one digit, the rebuilt file gets
    // <root>, and the unclosed 1_2 is dropped.
    for (const char* root : {"Odd-Root.1", "data", "ROOT", "_", "9"}) {
        SCOPED_TRACE(root);
        files().write(path, fmt::format("<{0}>\n<1_1>kept</1_1>\n<1_2>cut off\n</{0}>\n", root));
        store()->setStringKeyValue("2_1", "new");
        EXPECT_EQ(content(),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n    <1_1>kept</1_1>\n    <2_1>new</2_1>\n"
                  "</root>\n");
    }
}

// Every other entry lost its closing tag, and with it the element that holds it; the others are read.
TEST_F(XmlStores, AFileOfManyUnclosedEntriesIsRecoveredWhole) {
    std::string text = "<root>\n";
    XmlAnalyser::StringMap kept;
    // An even number gives a whole entry such as <0_7>v0</0_7>, an odd one an entry that is never
    // closed, so 2000 of the 4000 are kept.
    for (int i = 0; i < 4000; ++i) {
        const std::string key = fmt::format("{}_7", i);
        text += i % 2 ? fmt::format("<{}>lost {}\n", key, i) : fmt::format("<{0}>v{1}</{0}>\n", key, i);
        if (i % 2 == 0)
            kept.emplace(key, fmt::format("v{}", i));
    }
    files().write(path, text + "</root>\n");
    EXPECT_EQ(store()->getStringMapData(), kept);
    EXPECT_TRUE(logged("read 2000 entries and left out 2000"));
}

TEST_F(XmlStores, ValuesReadBackTheSameFromMemoryAndFromTheFile) {
    const std::vector<std::string> values = {
        "<a href=\"x\">&amp;</a>", "  two  ", "   ", "line\r\nend\rmore", "'\"", "名字 ♠", "]]>", "a\tb"};
    auto notices = store();
    for (std::size_t i = 0; i < values.size(); ++i)
        notices->setStringKeyValue(fmt::format("k{}", i), values[i]);
    const auto inMemory = store()->getStringMapData();

    // After the restart the entries have to come from the file again, so the two maps compare what
    // was served before with what was really saved.
    restartEngine();

    EXPECT_EQ(store()->getStringMapData(), inMemory);
    // Only the first two values are compared with what was set. For the others, such as the one
    // with carriage returns, it is enough that both readings agree.
    EXPECT_EQ(inMemory.at("k0"), values[0]);
    EXPECT_EQ(inMemory.at("k1"), values[1]);
    EXPECT_FALSE(inMemory.contains("k2"));
}

TEST_F(XmlStores, AWriteThatFailsLeavesTheFileAndWhatIsReadAsTheyWere) {
    const auto notices = storeOf({{"1_1", "old"}});
    {
        // The folder is read-only until the end of this block, so both changes below fail to reach
        // the disk.
        const ReadOnlyFolder readOnly(std::filesystem::path(path).parent_path());
        notices->setStringKeyValue("1_2", "lost");
        notices->removeForKey("1_1");
        // A change that could not be saved must not show in a read either, or the entries would
        // differ again after a restart.
        EXPECT_EQ(store()->getStringMapData(), (XmlAnalyser::StringMap{{"1_1", "old"}}));
    }
    EXPECT_TRUE(logged("could not save"));
    notices->setStringKeyValue("1_3", "new");
    // The same object can save again, and the failed changes do not come back with the next one:
    // 1_2 is absent and 1_1 still there.
    EXPECT_EQ(store()->getStringMapData(), (XmlAnalyser::StringMap{{"1_1", "old"}, {"1_3", "new"}}));
}

TEST_F(XmlStores, ATextWithoutARootIsKeptAsideAndReplaced) {
    files().write(path, "no markup at all");
    EXPECT_EQ(store()->getStringByKey("1_1"), "");
    // Clearing finds no root to empty and leaves the foreign text alone; only setting a value
    // replaces it, after a copy has been kept.
    store()->clear();
    EXPECT_EQ(content(), "no markup at all");
    EXPECT_TRUE(logged("read root node error"));

    store()->setStringKeyValue("2_1", "new");
    EXPECT_EQ(store()->getStringMapData(), (XmlAnalyser::StringMap{{"2_1", "new"}}));
    EXPECT_TRUE(logged("kept as"));
}

TEST_F(XmlStores, AfterDeletingTheFileWritesChangeNothingUntilANewStoreMakesIt) {
    const auto notices = storeOf({{"a", "1"}});
    notices->deleteXml();
    // Deleting a second time, with no file left, is harmless.
    notices->deleteXml();
    // An existing object does not make the file again; the constructor does. After that the old
    // object reads the new file too, as the last check shows.
    notices->setStringKeyValue("b", "2");
    EXPECT_EQ(content(), "<none>");
    EXPECT_TRUE(logged("can not read xml file"));

    store()->setStringKeyValue("b", "2");
    EXPECT_THAT(notices->getStringListOrder("", 5), ElementsAre("2"));
}

TEST_F(XmlStores, PackagedTablesAreFoundThroughTheSearchPathsAndNeverCreated) {
    overlay("configs/xml/table.xml",
            "<?xml version=\"1.0\"?>\n<resources>\n  <8_key>eight</8_key>\n  <!-- <x> -->\n</resources>");
    // The file lies under "configs/" but is asked for without that folder, so the name must go
    // through the search paths. The tag inside the XML comment is not an entry.
    EXPECT_EQ(XmlAnalyser("xml/table.xml").getStringByKey("8_key"), "eight");

    XmlAnalyser missing("xml/missing.xml");
    EXPECT_TRUE(logged("missing table \"xml/missing.xml\""));
    // A missing packaged table is only logged; unlike a store in the writable folder, it is not
    // created empty.
    EXPECT_FALSE(files().exists("xml/missing.xml"));
    clearLog();
}

}  // namespace
}  // namespace zavolo
