/*
 * Asks for the picture walls of members and checks which pictures a screen hears of, what is kept
 * in the cache folder and its index, and how deletions are answered. A request first fetches the
 * list; pictures already cached are delivered with it, and the others follow as their downloads
 * end, at most three at a time. The tests hold answers to look at the state in between, then
 * release them and wait until the HTTP client is idle. A screen is known by its address, and
 * cleaning it drops what it still waits for.
 */
#include "core/util/XmlAnalyser.h"
#include "engine/io/Files.h"
#include "engine/io/HttpClient.h"
#include "net/pictures/ImageWall.h"
#include "tests/net/WebServiceFixture.h"

namespace zavolo {
namespace {

// A screen that notes the pictures and answers it hears.
struct WallScreen : Owner {
    void onPicture(int pictureId, const std::string& path) { pictures.emplace_back(pictureId, path); }
    void onDeleted(bool ok) { deletions.push_back(ok); }
    std::vector<std::pair<int, std::string>> pictures;
    std::vector<bool> deletions;
};

class Wall : public WebServiceFixture {
protected:
    Wall() {
        // The shades run from 30 to 180 and so fit a byte. Picture 3 gets 90, which a later check
        // on the cached file relies on.
        for (int id = 1; id <= 6; ++id)
            answer(fmt::format("/wall/{}.png", id), pngBytes(static_cast<std::uint8_t>(30 * id)), "image/png");
    }

    // The member wall answers with these pictures as {"id": ..., "url": ...}.
    void memberWall(const std::string& elements) {
        // The caller supplies the commas between the elements, which allows a test to mix in
        // elements that are malformed.
        answer("/api/member/getbackimglist", R"({"errcode":0,"data":[)" + elements + "]}");
    }
    // The id is sent as text: element 3 starts with {"id":"3".
    std::string element(int id, const std::string& path) const {
        return fmt::format(R"({{"id":"{}","url":"{}"}})", id, url(path));
    }
    std::string cached(int id, ImageType type = ImageTypeMember) const { return ImageWall::getLocalImage(id, type); }
    // The index is read from its file on each call, so the checks see what was really stored.
    XmlAnalyser::StringMap index() const {
        return XmlAnalyser(engine::files().writablePath() + "ImageWall/config.xml").getStringMapData();
    }
    bool idle() {
        return waitUntil([] { return engine::http().isIdle(); });
    }
};

TEST_F(Wall, CachedPicturesComeWithTheListAndTheOthersAfterTheirDownload) {
    // Pictures 1 and 2 are in the cache before the wall is asked for, so only picture 3 needs a
    // download.
    ASSERT_NE(ImageWall::saveImage(1, ImageTypeMember, pngBytes(1)), "");
    ASSERT_NE(ImageWall::saveImage(2, ImageTypeMember, pngBytes(2)), "");
    memberWall(element(1, "/wall/1.png") + "," + element(2, "/wall/2.png") + "," + element(3, "/wall/3.png"));
    hold("/wall/3.png");
    WallScreen screen;
    ImageWall::addImage(77, ImageTypeMember, &screen, &WallScreen::onPicture);
    ASSERT_TRUE(held("/wall/3.png", 1));
    // Picture 3 is still held, so these two can only have come from the cache, in the order of the
    // list.
    EXPECT_EQ(screen.pictures, (std::vector<std::pair<int, std::string>>{{1, cached(1)}, {2, cached(2)}}));
    release("/wall/3.png");
    ASSERT_TRUE(idle());
    ASSERT_EQ(screen.pictures.size(), 3U);
    EXPECT_EQ(screen.pictures[2], std::pair(3, cached(3)));
    EXPECT_EQ(engine::files().read(cached(3)), pngBytes(90));
    // Two entries come from the pictures saved at the start and one from the download.
    EXPECT_EQ(index().size(), 3U);
    const auto list = arrivals("/api/member/getbackimglist");
    ASSERT_EQ(list.size(), 1U);
    // The check stops before the value of the hash and only requires that one follows the member's
    // id.
    EXPECT_THAT(list[0].target, testing::StartsWith("/api/member/getbackimglist?mid=77&hash="));
}

TEST_F(Wall, ElementsWithoutAnIdOrAnAddressAreSkipped) {
    // Around the good element 6 stand an id of 0, an element without an address, an id given as a
    // number, and "6z", which a reader that stops at the first letter would take for 6.
    memberWall(element(0, "/wall/1.png") + R"(,{"id":"4"},{"id":5,"url":"x"},{"id":"6z","url":"x"},)" +
               element(6, "/wall/6.png"));
    WallScreen screen;
    ImageWall::addImage(77, ImageTypeMember, &screen, &WallScreen::onPicture);
    ASSERT_TRUE(idle());
    EXPECT_EQ(screen.pictures, (std::vector<std::pair<int, std::string>>{{6, cached(6)}}));
    // One request for the list and one for picture 6; the other elements cause none.
    EXPECT_EQ(arrivals().size(), 2U);
}

TEST_F(Wall, AScreenAsksForAWallOnceUntilItCleans) {
    memberWall(element(1, "/wall/1.png"));
    WallScreen screen;
    ImageWall::addImage(77, ImageTypeMember, &screen, &WallScreen::onPicture);
    // The same screen asks for the same wall again while the first request is under way, and this
    // call adds neither a request nor a delivery.
    ImageWall::addImage(77, ImageTypeMember, &screen, &WallScreen::onPicture);
    ASSERT_TRUE(idle());
    EXPECT_EQ(arrivalCount("/api/member/getbackimglist"), 1U);
    EXPECT_EQ(screen.pictures.size(), 1U);

    // Cleaning makes the screen forget that it asked, so the next call fetches the list again and
    // delivers the picture a second time.
    ImageWall::clean(&screen);
    ImageWall::addImage(77, ImageTypeMember, &screen, &WallScreen::onPicture);
    ASSERT_TRUE(idle());
    EXPECT_EQ(arrivalCount("/api/member/getbackimglist"), 2U);
    EXPECT_EQ(screen.pictures.size(), 2U);
}

TEST_F(Wall, CleaningDropsTheQueuedDownloadsAndThreeRunAtOnce) {
    std::string elements;
    // The query gives each picture its own address, while the shared path lets one hold cover all
    // five.
    for (int id = 1; id <= 5; ++id)
        elements += (id > 1 ? "," : "") + element(id, "/wall/slow.png?n=" + std::to_string(id));
    memberWall(elements);
    answer("/wall/slow.png", pngBytes(50), "image/png");
    hold("/wall/slow.png");
    WallScreen screen;
    ImageWall::addImage(77, ImageTypeMember, &screen, &WallScreen::onPicture);
    ASSERT_TRUE(held("/wall/slow.png", 3));
    // Five pictures less the three under way leave two in the queue.
    EXPECT_EQ(ImageWall::getInstance()->queuedDownloads(), 2U);
    // This empties the queue but does not stop the three running downloads. They still end in the
    // cache, though the screen hears nothing.
    ImageWall::clean(&screen);
    EXPECT_EQ(ImageWall::getInstance()->queuedDownloads(), 0U);
    release("/wall/slow.png");
    ASSERT_TRUE(idle());
    // The count stays at three after the release, so the two dropped downloads were never sent.
    EXPECT_EQ(arrivalCount("/wall/slow.png"), 3U);
    EXPECT_TRUE(screen.pictures.empty());
    EXPECT_TRUE(engine::files().exists(cached(1))) << "downloads under way still fill the cache";
    // The count of running downloads must fall back to 0 even for a screen that has gone, or the
    // limit of three would block later walls.
    EXPECT_EQ(ImageWall::getInstance()->inFlight(), 0);
}

TEST_F(Wall, DownloadsThatBringNothingUsableDeliverNothing) {
    answer("/wall/empty.png", "", "image/png");
    // A small compressed reply that grows past the accepted size when it is unpacked.
    answer("/wall/bomb.png", HostileBody::GzipBomb);
    const std::string secret = scratchPath("secret.png");
    ASSERT_TRUE(engine::files().write(secret, pngBytes(10)));
    // A file below the path of picture 3 makes that path a folder, so its download succeeds but
    // cannot be stored.
    ASSERT_TRUE(engine::files().write(cached(3) + "/in-the-way", "x"));
    // The good picture 5 comes after four that fail. With three downloads at a time, it is reached
    // only if failures give their places back.
    memberWall(element(1, "/wall/empty.png") + "," + element(2, "/wall/missing.png") + "," +
               fmt::format(R"({{"id":"4","url":"file://{}"}})", secret) + "," + element(3, "/wall/3.png") + "," +
               element(5, "/wall/5.png") + "," + element(6, "/wall/bomb.png"));
    WallScreen screen;
    ImageWall::addImage(77, ImageTypeMember, &screen, &WallScreen::onPicture);
    ASSERT_TRUE(idle());
    // The picture that could not be written is neither delivered nor indexed, and the file is never read.
    EXPECT_EQ(screen.pictures, (std::vector<std::pair<int, std::string>>{{5, cached(5)}}));
    EXPECT_EQ(index().size(), 1U);
    EXPECT_FALSE(engine::files().exists(cached(4)));
    EXPECT_FALSE(engine::files().exists(cached(6))) << "nothing of a reply past the bound is kept";
    EXPECT_EQ(ImageWall::getInstance()->inFlight(), 0);
}

TEST_F(Wall, ADeletedPictureLeavesTheCacheAndEachScreenHearsItsOwnAnswer) {
    answer("/api/club/delbackimg", R"({"errcode":0})");
    answer("/api/member/delbackimg", R"({"errcode":-6})");
    // Both pictures are put in the cache first, so that there is something for the deletions to
    // remove.
    ASSERT_NE(ImageWall::saveImage(1, ImageTypeClub, pngBytes(1)), "");
    ASSERT_NE(ImageWall::saveImage(2, ImageTypeMember, pngBytes(2)), "");
    WallScreen first, second;
    // Holding the member answer makes the club answer arrive alone, so the first screen is cleaned
    // while the second still waits.
    hold("/api/member/delbackimg");
    // The first screen goes away from inside its answer, while the second still waits for its own.
    ImageWall::deleteImage(1, "key&1", ImageTypeClub, &first, [&](bool ok) {
        first.onDeleted(ok);
        ImageWall::clean(&first);
    });
    ImageWall::deleteImage(2, "key&1", ImageTypeMember, &second, &WallScreen::onDeleted);
    ASSERT_TRUE(waitUntil([&] { return !first.deletions.empty(); }));
    release("/api/member/delbackimg");
    ASSERT_TRUE(idle());
    EXPECT_EQ(first.deletions, std::vector<bool>{true});
    EXPECT_EQ(second.deletions, std::vector<bool>{false});
    EXPECT_FALSE(engine::files().exists(ImageWall::getLocalImage(1, ImageTypeClub)));
    // The service refused this deletion with -6, yet the cached file is gone as well: the local
    // copy does not depend on the answer.
    EXPECT_FALSE(engine::files().exists(ImageWall::getLocalImage(2, ImageTypeMember)));
    const auto sent = arrivals("/api/club/delbackimg");
    ASSERT_EQ(sent.size(), 1U);
    // The "&" in the key has to be sent as %26; unescaped, it would end the parameter and cut the
    // key short.
    EXPECT_THAT(sent[0].target, testing::StartsWith("/api/club/delbackimg?id=1&signin_key=key%261&hash="));
}

TEST_F(Wall, OtherKindsAskForNothing) {
    WallScreen screen;
    // A value that is neither the member nor the club kind. Calls with it return an empty path or
    // do nothing.
    const auto other = static_cast<ImageType>(2);
    ImageWall::addImage(1, other, &screen, &WallScreen::onPicture);
    ImageWall::deleteImage(1, "key", other, &screen, &WallScreen::onDeleted);
    EXPECT_EQ(ImageWall::getLocalImage(1, other), "");
    EXPECT_EQ(ImageWall::saveImage(1, other, "bytes"), "");
    // The kind is valid here, but the picture to copy does not exist, and that gives an empty path
    // too.
    EXPECT_EQ(ImageWall::saveMyImage(1, ImageTypeMember, scratchPath("absent.png")), "");
    ASSERT_TRUE(idle());
    EXPECT_TRUE(arrivals().empty());
}

}  // namespace
}  // namespace zavolo
