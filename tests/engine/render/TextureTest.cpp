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

}  // namespace
}  // namespace zavolo
