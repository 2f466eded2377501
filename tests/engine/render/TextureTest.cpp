#include <filesystem>
#include <fstream>

#include "engine/base/Bytes.h"
#include "engine/io/Files.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

constexpr Color kRed = Color::rgb(220, 30, 40);
constexpr Color kBlue = Color::rgb(20, 60, 230);

// A picture of one colour, with its top left pixel see-through.
RefPtr<Texture> plainPicture(int width, int height, Color color) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < width * height; ++i)
        rgba.insert(rgba.end(), {color.r, color.g, color.b, static_cast<std::uint8_t>(i == 0 ? 0 : color.a)});
    return makeRef<Texture>(width, height, rgba);
}

Color pixelAt(const Texture& texture, int x, int y) {
    const auto* p = texture.pixels().data() + (static_cast<std::size_t>(y) * texture.width() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

MATCHER_P(IsNear, expected, "") {
    const auto near = [](int a, int b) { return std::abs(a - b) <= 6; };
    return near(arg.r, expected.r) && near(arg.g, expected.g) && near(arg.b, expected.b) && near(arg.a, expected.a);
}

class PictureFiles : public EngineTest {
protected:
    // Writes a picture where the engine finds it by `name`, in the format `format` names (".png" or ".jpg").
    void putPicture(const std::string& name, const Texture& picture, const std::string& format) {
        const std::string encoded = scratchPath("encoded" + format);
        ASSERT_TRUE(picture.save(encoded));
        std::ifstream in(encoded, std::ios::binary);
        overlay(name, std::string(std::istreambuf_iterator<char>(in), {}));
    }
};

TEST_F(PictureFiles, FormatComesFromTheBytesWhateverTheName) {
    putPicture("res/png_named.jpg", *plainPicture(4, 3, kRed), ".png");
    putPicture("res/jpeg_named.png", *plainPicture(8, 8, kBlue), ".jpg");
    putPicture("res/no_ending", *plainPicture(2, 2, kRed), ".png");

    Texture* png = textures().get("res/png_named.jpg");
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->size(), (Size{4, 3}));
    EXPECT_EQ(pixelAt(*png, 0, 0).a, 0);
    EXPECT_EQ(pixelAt(*png, 3, 2), kRed);
    EXPECT_EQ(png->key(), "res/png_named.jpg");

    Texture* jpeg = textures().get("res/jpeg_named.png");
    ASSERT_NE(jpeg, nullptr);
    EXPECT_THAT(pixelAt(*jpeg, 5, 5), IsNear(kBlue));
    EXPECT_NE(textures().get("no_ending"), nullptr);  // Found along the search path "res".
}

TEST_F(PictureFiles, CorruptOrMissingPicturesGiveNullAndAreReportedOnce) {
    const std::string pngSignature = "\x89PNG\r\n\x1a\n";
    overlay("res/truncated.png", pngSignature + "\0\0\0\rIHDR\0\0\0\x10");
    overlay("res/garbage.png", std::string(5000, '\xff'));
    overlay("res/empty.png", "");
    const std::vector<std::string> names = {"res/truncated.png", "res/garbage.png", "res/empty.png", "res/absent.png"};
    for (int round = 0; round < 2; ++round) {
        for (const std::string& name : names)
            EXPECT_EQ(textures().get(name), nullptr) << name;
    }
    for (const std::string& name : names) {
        EXPECT_EQ(std::ranges::count(logLines(), std::string(kMissingPrefix) + "picture \"" + name + "\""), 1) << name;
    }
    EXPECT_EQ(textures().get(""), nullptr);
    EXPECT_EQ(logLines().size(), names.size());                           // Asking for no picture is not an error.
    const std::uint8_t junk[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 1};  // A GIF that ends in its header.
    EXPECT_EQ(TextureCache::decode(junk), nullptr);
    clearLog();
}

TEST_F(PictureFiles, DropWhileShownKeepsTheShownCopyAndReadsTheRewrittenFile) {
    putPicture("res/avatar.png", *plainPicture(2, 2, kRed), ".png");
    RefPtr<Texture> shown = textures().get("res/avatar.png");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(textures().get("res/avatar.png"), shown.get());

    putPicture("res/avatar.png", *plainPicture(3, 3, kBlue), ".png");
    EXPECT_EQ(textures().get("res/avatar.png"), shown.get());  // Cached until dropped.
    textures().drop("res/avatar.png");
    Texture* reloaded = textures().get("res/avatar.png");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded, shown.get());
    EXPECT_EQ(pixelAt(*reloaded, 2, 2), kBlue);
    EXPECT_EQ(pixelAt(*shown, 1, 1), kRed);

    // A picture that was missing is found once it has been written and dropped.
    EXPECT_EQ(textures().get("res/later.png"), nullptr);
    putPicture("res/later.png", *plainPicture(1, 1, kRed), ".png");
    textures().drop("res/later.png");
    EXPECT_NE(textures().get("res/later.png"), nullptr);
    clearLog();
}

// A picture with a twice as large sibling shows that one, at the size in points of the plain one, but only a sibling
// in the same folder: a picture put before the packaged one keeps its own pixels.
TEST_F(PictureFiles, ADoubleDensitySiblingIsShownAtThePlainPicturesSize) {
    putPicture("res/sharp.png", *plainPicture(4, 3, kRed), ".png");
    putPicture("res/sharp@2x.png", *plainPicture(8, 6, kBlue), ".png");
    Texture* sharp = textures().get("res/sharp.png");
    ASSERT_NE(sharp, nullptr);
    EXPECT_EQ(sharp->density(), 2);
    EXPECT_EQ(sharp->size(), (Size{4, 3}));
    EXPECT_EQ(sharp->width(), 8);
    EXPECT_EQ(pixelAt(*sharp, 7, 5), kBlue);
    EXPECT_EQ(engine::make<engine::Sprite>("res/sharp.png")->contentSize(), (Size{4, 3}));

    constexpr std::string_view kPackaged = "res/ui/common/btn_primary.png";
    const auto plain = engine::files().read(engine::files().resolve(kPackaged));
    ASSERT_TRUE(plain);
    const RefPtr<Texture> plainPackaged = TextureCache::decode(engine::bytesOfText(*plain));
    ASSERT_NE(plainPackaged, nullptr);
    Texture* packaged = textures().get(kPackaged);
    ASSERT_NE(packaged, nullptr);
    EXPECT_EQ(packaged->density(), 2) << "the build draws every picture at twice its size too";
    EXPECT_EQ(packaged->size(), plainPackaged->size());

    putPicture(std::string(kPackaged), *plainPicture(5, 5, kRed), ".png");
    textures().drop(kPackaged);
    Texture* overlaid = textures().get(kPackaged);
    ASSERT_NE(overlaid, nullptr);
    EXPECT_EQ(overlaid->density(), 1);
    EXPECT_EQ(overlaid->size(), (Size{5, 5}));
}

void putLittleEndian(std::string& bytes, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// An uncompressed 24-bit BMP of black pixels.
std::string bmpBytes(int width, int height) {
    const int rowBytes = (width * 3 + 3) & ~3;
    std::string bytes = "BM";
    putLittleEndian(bytes, 54 + rowBytes * height, 4);
    putLittleEndian(bytes, 0, 4);
    putLittleEndian(bytes, 54, 4);
    putLittleEndian(bytes, 40, 4);
    putLittleEndian(bytes, width, 4);
    putLittleEndian(bytes, height, 4);
    putLittleEndian(bytes, 1, 2);
    putLittleEndian(bytes, 24, 2);
    bytes.append(24, '\0');
    bytes.append(static_cast<std::size_t>(rowBytes) * height, '\0');
    return bytes;
}

// A GIF whose screen is `screenWidth` x 1 and whose one image is `width` x 1 pixels of its first colour.
std::string gifBytes(int screenWidth, int width) {
    std::string bytes = "GIF89a";
    putLittleEndian(bytes, screenWidth, 2);
    putLittleEndian(bytes, 1, 2);
    bytes += std::string("\x80\0\0\0\0\0\xff\xff\xff", 9);  // Two colours: black and white.
    bytes += ',';
    putLittleEndian(bytes, 0, 4);
    putLittleEndian(bytes, width, 2);
    putLittleEndian(bytes, 1, 2);
    bytes += std::string("\0\x02", 2);  // No colours of its own; codes of 2 bits and more.
    // Three-bit codes: a clear, then two pixels, again and again, so that the codes never grow; then the end.
    constexpr std::uint32_t kClear = 4, kEnd = 5;
    std::string data;
    std::uint32_t bits = 0;
    int held = 0;
    const auto code = [&](std::uint32_t value) {
        bits |= value << held;
        held += 3;
        for (; held >= 8; held -= 8, bits >>= 8)
            data.push_back(static_cast<char>(bits & 0xFF));
    };
    for (int pixel = 0; pixel < width; ++pixel) {
        if (pixel % 2 == 0)
            code(kClear);
        code(0);
    }
    code(kEnd);
    if (held > 0)
        data.push_back(static_cast<char>(bits & 0xFF));
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::string block = data.substr(at, 255);
        bytes += static_cast<char>(block.size());
        bytes += block;
    }
    return bytes + std::string("\0;", 2);
}

// A PNG's signature and image header, claiming `width` x `height`, and no pixels.
std::string pngHeaderBytes(std::uint32_t width, std::uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (const std::uint32_t side : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<char>((side >> shift) & 0xFF));
    }
    bytes += std::string("\x08\x06\0\0\0", 5);
    return bytes + std::string(74 - bytes.size(), '\0');
}

TEST_F(PictureFiles, APictureWithASidePastTheBoundIsRefusedFromItsHeaderInEveryFormat) {
    constexpr int kLargest = TextureCache::kLargestSide;
    const auto encoded = [&](const std::string& format, int width, int height) {
        const std::string path = scratchPath("encoded" + format);
        EXPECT_TRUE(plainPicture(width, height, kRed)->save(path));
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const struct {
        std::string what;
        std::string bytes;
        bool shown;
    } cases[] = {
        {"a PNG as wide as the bound", encoded(".png", kLargest, 1), true},
        {"a PNG one pixel wider", encoded(".png", kLargest + 1, 1), false},
        {"a JPEG as tall as the bound", encoded(".jpg", 8, kLargest), true},
        {"a JPEG one pixel taller", encoded(".jpg", 8, kLargest + 1), false},
        {"a BMP as wide as the bound", bmpBytes(kLargest, 1), true},
        {"a BMP one pixel wider", bmpBytes(kLargest + 1, 1), false},
        {"a GIF as wide as the bound", gifBytes(kLargest, kLargest), true},
        {"a GIF whose small screen holds an image one pixel wider", gifBytes(1, kLargest + 1), false},
        {"a PNG header that claims 30000 x 30000", pngHeaderBytes(30000, 30000), false},
    };
    for (const auto& [what, bytes, shown] : cases) {
        SCOPED_TRACE(what);
        const RefPtr<Texture> decoded = TextureCache::decode(engine::bytesOfText(bytes));
        EXPECT_EQ(decoded != nullptr, shown);
        if (decoded)
            EXPECT_LE(std::max(decoded->width(), decoded->height()), kLargest);
        overlay("res/bound.png", bytes);
        textures().drop("res/bound.png");
        EXPECT_EQ(textures().get("res/bound.png") != nullptr, shown);
    }
    EXPECT_TRUE(logged("a picture of 30000 x 30000 pixels is refused"));
    clearLog();
}

// A picture that failed is read again only once its file changes, as a rewritten picture is.
TEST_F(PictureFiles, APictureThatFailedIsNotDecodedAgainUntilItsFileChanges) {
    const std::string good = [&] {
        putPicture("res/flaky.png", *plainPicture(4, 4, kBlue), ".png");
        return *engine::files().read(engine::files().resolve("res/flaky.png"));
    }();
    std::string broken = good;
    broken[19] ^= 1;  // The width, which no longer matches the header's checksum.
    overlay("res/flaky.png", broken);
    const std::string path = engine::files().resolve("res/flaky.png");
    EXPECT_EQ(textures().get("res/flaky.png"), nullptr);

    // The same file, rewritten in place, to the same size and with its old time, is taken for the one that failed.
    const auto written = std::filesystem::last_write_time(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << good;
    std::filesystem::last_write_time(path, written);
    EXPECT_EQ(textures().get("res/flaky.png"), nullptr);

    std::filesystem::last_write_time(path, written + std::chrono::seconds(1));
    Texture* loaded = textures().get("res/flaky.png");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(pixelAt(*loaded, 3, 3), kBlue);

    // A picture missing at first is found once it is there.
    EXPECT_EQ(textures().get("res/appears.png"), nullptr);
    putPicture("res/appears.png", *plainPicture(1, 1, kRed), ".png");
    EXPECT_NE(textures().get("res/appears.png"), nullptr);
    clearLog();
}

}  // namespace
}  // namespace zavolo
