/*
 * Checks the speech codec on its own, without Java or a recorder. Synthetic speech is encoded and
 * decoded again, and the result is compared by sample count, size in bytes and loudness over time,
 * as a lossy codec does not return the same samples. Input that is no clip must give an empty
 * result.
 */
#include <gtest/gtest.h>

#include "platform/SpeexCodec.h"
#include "tests/platform/SpeechFixture.h"

namespace zavolo {
namespace {

TEST(SpeexCodec, AClipDecodesToAsManySamplesAsWentInAtEveryRate) {
    struct Case {
        std::size_t samples;
        int rate;
        std::size_t decoded;
    };
    // The lengths 159, 160 and 161 lie around one 20 ms frame at 8 kHz, where padding could be
    // left in or a sample lost. Other rates come out at 8 kHz: 4410 samples at 44100 Hz are 0.1 s,
    // so 800, and 48001 at 48000 Hz round down to 8000.
    for (const Case& c :
         {Case{1, 8000, 1}, Case{159, 8000, 159}, Case{160, 8000, 160}, Case{161, 8000, 161}, Case{8000, 8000, 8000},
          Case{16000, 16000, 8000}, Case{44100, 44100, 8000}, Case{4410, 44100, 800}, Case{48001, 48000, 8000}}) {
        const std::vector<std::int16_t> sound = speech(static_cast<double>(c.samples) / c.rate, c.rate);
        ASSERT_EQ(sound.size(), c.samples);
        const engine::Bytes clip = SpeexCodec::encode(sound, c.rate);
        EXPECT_EQ(SpeexCodec::decode(clip).size(), c.decoded) << c.samples << " at " << c.rate;
        EXPECT_DOUBLE_EQ(SpeexCodec::seconds(clip), static_cast<double>(c.decoded) / 8000);
    }
}

TEST(SpeexCodec, SixteenSecondsOfSpeechFitInUnder950BytesASecondAndStillSoundAlike) {
    const std::vector<std::int16_t> sound = speech(16, SpeexCodec::kSampleRate);
    const engine::Bytes clip = SpeexCodec::encode(sound, SpeexCodec::kSampleRate);
    EXPECT_LT(static_cast<double>(clip.size()) / 16, 950);
    const std::vector<std::int16_t> decoded = SpeexCodec::decode(clip);
    ASSERT_EQ(decoded.size(), sound.size());
    const double inPlace = loudnessLikeness(sound, decoded);
    EXPECT_GT(inPlace, 0.9);
    // A shift of 2 windows is 20 ms or 160 samples, so a delay of a single frame would already
    // show.
    EXPECT_GT(inPlace, loudnessLikeness(sound, decoded, 2)) << "the sound comes back neither late";
    EXPECT_GT(inPlace, loudnessLikeness(sound, decoded, -2)) << "nor early";
}

TEST(SpeexCodec, BytesThatAreNoClipDecodeToNothingAndACutClipToItsWholeFrames) {
    EXPECT_TRUE(SpeexCodec::decode(engine::Bytes{}).empty());
    EXPECT_TRUE(SpeexCodec::decode(engine::Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 0, 0, 0}).empty());
    EXPECT_TRUE(SpeexCodec::encode({}, 8000).empty());
    EXPECT_TRUE(SpeexCodec::encode(speech(0.1, 8000), 0).empty());

    const engine::Bytes clip = SpeexCodec::encode(speech(1, 8000), 8000);
    // Half of the bytes of one second should give about 4000 of its 8000 samples, hence the bounds
    // of 3000 and 5000.
    const engine::Bytes cut(clip.begin(), clip.begin() + static_cast<std::ptrdiff_t>(clip.size() / 2));
    const std::size_t kept = SpeexCodec::decode(cut).size();
    EXPECT_GT(kept, 3000U);
    EXPECT_LT(kept, 5000U);
    engine::Bytes lying = clip;
    // Four bytes of 0xFF are the largest 32-bit number in either byte order. As a count of samples
    // at 8 kHz that is about 149 hours, which decode() must refuse.
    lying[4] = lying[5] = lying[6] = lying[7] = 0xFF;
    EXPECT_TRUE(SpeexCodec::decode(lying).empty()) << "a clip that claims hours is not one";
}

}  // namespace
}  // namespace zavolo
