/*
 * Checks the folder and index that the icon cache and the image wall each keep, running the same
 * tests once for each. Pictures are saved through PictureFolder or dated back by hand, and the
 * index file is then read again and compared. Cleaning happens when a cache starts, so a test
 * prepares the files first and asks for the instance afterwards.
 */
#include "core/util/DateTime.h"
#include "core/util/XmlAnalyser.h"
#include "engine/io/Files.h"
#include "net/pictures/IconCenter.h"
#include "net/pictures/ImageWall.h"
#include "net/pictures/PictureFolder.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

constexpr const char* kDateFormat = "%Y-%m-%d %H:%M:%S";

// The two caches keep their index the same way, each in its own folder, and clean it when they start.
struct Cache {
    // The folder's name also serves as the name of the test case.
    const char* folder;
    std::function<void()> start;
};

class PictureIndex : public EngineTest, public testing::WithParamInterface<Cache> {
protected:
    PictureFolder folder{GetParam().folder};

    std::string indexPath() const { return folder.indexPath(); }
    XmlAnalyser::StringMap index() const { return XmlAnalyser(indexPath()).getStringMapData(); }

    // A picture saved `daysAgo` days ago, with its index entry.
    void savedBefore(int id, int type, double daysAgo) {
        const DateTime when = DateTime().AddDays(-daysAgo);
        ASSERT_TRUE(engine::files().write(folder.picturePath(id, type), "picture"));
        // The key joins time, type and id, as in "1700000000_1_42", and the value repeats the time
        // as readable text. Cleaning needs both to be readable.
        XmlAnalyser(indexPath())
            .setStringKeyValue(fmt::format("{}_{}_{}", when.TimeSeconds(), type, id), when.ToString(kDateFormat));
    }
};

TEST_P(PictureIndex, ASavedPictureIsWrittenAndIndexedUnderItsTimeTypeAndId) {
    const std::string path = folder.save(42, 1, "bytes");
    EXPECT_EQ(path, engine::files().writablePath() + GetParam().folder + "/img_1_42.png");
    EXPECT_EQ(engine::files().read(path), "bytes");
    const auto entries = index();
    ASSERT_EQ(entries.size(), 1U);
    const DateTime now;
    EXPECT_EQ(entries.begin()->first, fmt::format("{}_1_42", now.TimeSeconds()));
    EXPECT_EQ(entries.begin()->second, now.ToString(kDateFormat));

    // Type 2 and empty content are both refused, and neither leaves an entry behind.
    EXPECT_EQ(folder.save(42, 2, "bytes"), "");
    EXPECT_EQ(folder.save(43, 0, ""), "");
    EXPECT_EQ(index().size(), 1U);
}

TEST_P(PictureIndex, APictureThatCannotBeWrittenIsNotIndexed) {
    // A folder stands where the picture would go.
    const std::string path = folder.picturePath(7, 0);
    ASSERT_TRUE(engine::files().write(path + "/in-the-way", "x"));
    EXPECT_EQ(folder.save(7, 0, "bytes"), "");
    EXPECT_TRUE(index().empty());
}

TEST_P(PictureIndex, StartingRemovesTheFiveOldestExpiredPicturesAndIgnoresEntriesItCannotRead) {
    // Picture 1 is 13 days old and picture 8 is 6. The type alternates with id % 2, so both types
    // are cleaned.
    for (int id = 1; id <= 8; ++id)
        savedBefore(id, id % 2, 14 - id);  // From 13 days ago to 6.
    savedBefore(20, 0, 1);
    XmlAnalyser store(indexPath());
    // These keys lack a part, have a letter for the type, have a letter after the id, or leave the
    // time or the id empty.
    for (const char* key : {"1000_0", "1000_x_5", "1000_0_5z", "_0_5", "1000_0_"})
        store.setStringKeyValue(key, "2001-01-01 00:00:00");
    // Here the key is well formed, but the date cannot be read.
    store.setStringKeyValue("1001_0_9", "long ago");

    GetParam().start();

    // Pictures 1 to 5, between 13 and 9 days old, are removed; 6 to 8 stay.
    for (int id = 1; id <= 8; ++id)
        EXPECT_EQ(engine::files().exists(folder.picturePath(id, id % 2)), id > 5) << id;
    EXPECT_TRUE(engine::files().exists(folder.picturePath(20, 0)));
    const auto entries = index();
    // Three of the older pictures, the one from yesterday and six unreadable entries make ten.
    EXPECT_EQ(entries.size(), 3U + 1 + 6);
    for (const char* key : {"1000_0", "1000_x_5", "1000_0_5z", "_0_5", "1000_0_", "1001_0_9"})
        EXPECT_TRUE(entries.contains(key)) << key;
}

INSTANTIATE_TEST_SUITE_P(, PictureIndex,
                         testing::Values(Cache{"ImageIcon", [] { IconCenter::getInstance(); }},
                                         Cache{"ImageWall", [] { ImageWall::getInstance(); }}),
                         [](const testing::TestParamInfo<Cache>& info) { return std::string(info.param.folder); });

using IconStore = EngineTest;

TEST_F(IconStore, StartingRemovesTheIconStoreOfEarlierVersions) {
    const std::string writable = engine::files().writablePath();
    ASSERT_TRUE(engine::files().write(writable + "IconView.xml", "<root/>"));
    ASSERT_TRUE(engine::files().write(writable + "HeadIcon/1.png", "x"));
    ASSERT_TRUE(engine::files().write(writable + "ClubIcon/2.png", "x"));
    // The old file and folders must be in place before this call, because starting the center is
    // what removes them.
    IconCenter::getInstance();
    EXPECT_FALSE(engine::files().exists(writable + "IconView.xml"));
    EXPECT_FALSE(engine::files().isFolder(writable + "HeadIcon"));
    EXPECT_FALSE(engine::files().isFolder(writable + "ClubIcon"));
}

}  // namespace
}  // namespace zavolo
