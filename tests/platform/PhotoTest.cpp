/*
 * Follows a picture from the pick to the saved file and to the delegates that hear of it. A BMP
 * made in memory is written to a scratch file, the "device-picture" setting names it as the user's
 * choice, and VxPhoto then reports a PNG path or a failure to the delegates added to it. The
 * ownership test skips the picker and calls didPhotoEditFinish itself, so delegates can leave the
 * list while a result is being handed out.
 */
#include <filesystem>

#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "platform/VxPhoto.h"
#include "tests/platform/JavaHost.h"

namespace zavolo {
namespace {

// A picture of `width` by `height` pixels, as a 24-bit BMP.
std::string bmp(int width, int height) {
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and are stored in 16,
    // while 300 pixels take 900 and need no padding.
    const int row = (width * 3 + 3) / 4 * 4;
    // The headers take 14 + 40 = 54 bytes, so a 300 by 200 picture has 54 + 900 * 200 = 180054.
    const int size = 54 + row * height;
    std::string file(static_cast<std::size_t>(size), '\0');
    // Writes the lowest byte first, as BMP requires: 300 becomes 2C 01 00 00.
    const auto put = [&](int at, int value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file[static_cast<std::size_t>(at + i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    file[0] = 'B';
    file[1] = 'M';
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, width, 4);
    put(22, height, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    // Pixels are stored as blue, green, red. Blue stays at 0x40, red at 0, and green rises from 0
    // at the left edge to 254 at the right one of a 300-pixel row.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            put(54 + y * row + x * 3, (x * 255 / width) << 8 | 0x40, 3);
    return file;
}

// The width and height that a PNG file's header gives.
std::pair<int, int> pngSize(const std::string& png) {
    // PNG stores numbers with the highest byte first, the reverse of the BMP above.
    const auto number = [&](std::size_t at) {
        return static_cast<int>(static_cast<unsigned char>(png[at]) << 24 |
                                static_cast<unsigned char>(png[at + 1]) << 16 |
                                static_cast<unsigned char>(png[at + 2]) << 8 | static_cast<unsigned char>(png[at + 3]));
    };
    // A file that is too short or lacks the signature gives 0 by 0, so a failed save fails the
    // size check instead of being read past its end.
    return png.size() < 24 || png.compare(1, 3, "PNG") != 0 ? std::pair{0, 0} : std::pair{number(16), number(20)};
}

struct Result {
    bool ok;
    std::string path;
};

// A picture picker, counted as the screen is.
class Picker : public Ref, public VxPhotoDelegate {
public:
    std::vector<Result> results;
    // Runs after the result is stored, so a test can remove the delegate from inside its own
    // callback.
    std::function<void()> onResult;
    void didPhotoEditFinish(bool ok, const char* path) override {
        results.push_back({ok, path});
        if (onResult)
            onResult();
    }
};

// A plain delegate, which the bridge owns once it is added.
class PlainPicker : public VxPhotoDelegate {
public:
    // The counter belongs to the test and must outlive the picker, because the destructor writes
    // to it.
    explicit PlainPicker(int& deleted, std::function<void()> onResult = {})
        : m_deleted(deleted), m_onResult(std::move(onResult)) {}
    ~PlainPicker() override { ++m_deleted; }
    void didPhotoEditFinish(bool, const char*) override {
        ++calls;
        if (m_onResult)
            m_onResult();
    }
    int calls = 0;

private:
    int& m_deleted;
    std::function<void()> m_onResult;
};

class PictureChoice : public JavaTest {
protected:
    VxPhoto& photo = *VxPhoto::getInstance();
    RefPtr<Picker> picker = makeRef<Picker>();

    PictureChoice() { photo.addDelegate(picker); }
    // The body runs before the members are destroyed, so `picker` still holds its reference while
    // the bridge lets go of its own.
    ~PictureChoice() override { photo.removeDelegate(picker); }

    void pickFile(const std::string& content) {
        const std::string path = scratchPath("holiday.bmp");
        writeFile(path, content);
        engine::settings().setString("device-picture", path);
    }
};

TEST_F(PictureChoice, ThePickedPictureIsCroppedScaledAndSavedAndEveryDelegateHearsOnce) {
    const RefPtr<Picker> second = makeRef<Picker>();
    photo.addDelegate(second);
    // Added twice on purpose: the delegate must still hear once, and the single removal below must
    // bring its reference count back to the 1 held by `second`.
    photo.addDelegate(second);
    pickFile(bmp(300, 200));

    photo.openPhoto(1, 1, 200, 200);
    ASSERT_TRUE(waitUntil([&] { return !picker->results.empty(); }));
    // A few more frames give a wrongly repeated callback the time to arrive before the results are
    // counted.
    step(3);
    ASSERT_EQ(picker->results.size(), 1U);
    ASSERT_EQ(second->results.size(), 1U);
    const Result& result = picker->results.front();
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.path.starts_with(files().writablePath() + "photo/")) << result.path;
    EXPECT_EQ(pngSize(readFile(result.path)), std::pair(200, 200));
    EXPECT_EQ(second->results.front().path, result.path);

    photo.removeDelegate(second);
    EXPECT_EQ(second->referenceCount(), 1);
    photo.openCamera(0, 0, 0, 0);
    ASSERT_TRUE(waitUntil([&] { return picker->results.size() == 2; }));
    EXPECT_EQ(pngSize(readFile(picker->results.back().path)), std::pair(300, 200)) << "zeros keep the picture's own";
    EXPECT_EQ(second->results.size(), 1U);
}

TEST_F(PictureChoice, APictureThatCannotBeReadOrChosenIsAnAbandonedPick) {
    // Bytes that are no picture must still end in a callback, with false and no path, so that
    // whoever waits for the pick gets an answer.
    pickFile("not a picture");
    photo.openPhoto(1, 1, 200, 200);
    ASSERT_TRUE(waitUntil([&] { return !picker->results.empty(); }));
    EXPECT_FALSE(picker->results.back().ok);
    EXPECT_EQ(picker->results.back().path, "");

    engine::settings().setString("device-picture", "");
    photo.openCamera(1, 1, 200, 200);
    ASSERT_TRUE(waitUntil([&] { return picker->results.size() == 2; })) << "with no display, nothing can be chosen";
    EXPECT_FALSE(picker->results.back().ok);
    clearLog();
}

TEST_F(PictureChoice, ADelegateThatRemovesItselfInItsCallbackIsReleasedOrDeletedOnce) {
    int deleted = 0;
    PlainPicker* plain = nullptr;
    // The lambda captures the variable `plain` by reference, which is why it is declared first: by
    // the time the callback runs, it holds the new object's address.
    plain = new PlainPicker(deleted, [&] { photo.removeDelegate(plain); });
    photo.addDelegate(plain);
    Picker* counted = make<Picker>();
    photo.addDelegate(counted);
    counted->onResult = [&] {
        photo.removeDelegate(counted);
        // The second removal must do nothing. The bridge has already given up its reference, and
        // releasing once more would take one that is not its own.
        photo.removeDelegate(counted);
    };

    photo.didPhotoEditFinish(true, "/a.png");
    EXPECT_EQ(deleted, 1);
    // The fixture's picker must hear this round exactly once, even though two other delegates
    // leave the list during it.
    EXPECT_EQ(picker->results.size(), 1U);
    photo.didPhotoEditFinish(true, "/b.png");
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(picker->results.size(), 2U);

    int untouched = 0;
    // This one lives on the stack, so the bridge must not delete it. Its own destructor raises the
    // counter after the check, at the end of the test.
    PlainPicker stranger(untouched);
    photo.removeDelegate(&stranger);
    EXPECT_EQ(untouched, 0) << "a delegate that was never added is not the bridge's to delete";
}

TEST_F(PictureChoice, ASnapshotOfTheSceneIsSavedUnderTheWritablePath) {
    VxPhoto::beginScreenshots("shot", false);
    const std::string path = files().writablePath() + "shot.png";
    EXPECT_STREQ(VxPhoto::endScreenshots(), path.c_str());
    // pngSize gives 0 for anything but a PNG, so a width above 0 shows that a real picture was
    // written.
    EXPECT_GT(pngSize(readFile(path)).first, 0);
}

}  // namespace
}  // namespace zavolo
