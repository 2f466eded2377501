/*
 * Checks playback of effects and music, with sound files that are generated in memory and laid
 * over the resources. The tests read back what the player reports, such as play counts, volumes
 * and whether music is playing, so they need no sound device. Missing and corrupt files are
 * treated differently: both are logged, but only a corrupt one counts as played.
 */
#include "engine/audio/Audio.h"
#include "engine/base/Bytes.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using engine::audio;

// A mono 16-bit WAV file of `samples` samples of a square wave.
std::string wavFile(int samples) {
    constexpr std::uint32_t kRate = 22050;
    const auto dataSize = static_cast<std::uint32_t>(samples * 2);
    std::string file;
    // Copies the value's bytes as they lie in memory, so the argument's type sets the field width,
    // and the little-endian order of WAV relies on the host having the same.
    const auto put = [&](auto value) { file.append(reinterpret_cast<const char*>(&value), sizeof value); };
    file += "RIFF";
    // The size leaves out the first 8 bytes of the file: 2205 samples take 4410 bytes, so 4446 is
    // written.
    put(std::uint32_t{36 + dataSize});
    file += "WAVEfmt ";
    put(std::uint32_t{16});
    put(std::uint16_t{1});
    put(std::uint16_t{1});
    put(kRate);
    put(std::uint32_t{kRate * 2});
    put(std::uint16_t{2});
    put(std::uint16_t{16});
    file += "data";
    put(dataSize);
    // The sign flips every 50 samples, so a full wave takes 100 and the tone is 220.5 Hz.
    for (int i = 0; i < samples; ++i)
        put(static_cast<std::int16_t>(i / 50 % 2 ? 8000 : -8000));
    return file;
}

class Audio : public EngineTest {
protected:
    Audio() {
        overlay("res/sounds/chip.wav", wavFile(2205));
        // At 22050 samples a second this lasts five seconds, against a tenth of a second for the
        // chip.
        overlay("res/sounds/theme.wav", wavFile(22050 * 5));
        overlay("res/sounds/broken.wav", "RIFF\x10\0\0\0WAVEfmt garbage that is no sound at all");
        overlay("res/sounds/broken.ogg", "OggS\0\x02 and then nothing that decodes");
    }
};

TEST_F(Audio, EffectsAreCountedAndVolumesKeptWithoutASoundDevice) {
    audio().playEffect("sounds/chip.wav");
    audio().playEffect("sounds/chip.wav");
    audio().stopEffects();
    // Stopping the effects does not take back the count.
    EXPECT_EQ(audio().timesPlayed("sounds/chip.wav"), 2);
    EXPECT_EQ(audio().timesPlayed("sounds/theme.wav"), 0);

    audio().setEffectsVolume(0.25F);
    // Volumes are held to the range 0 to 1, so 1.5 becomes 1 and, below, -1 becomes 0.
    audio().setMusicVolume(1.5F);
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.25F);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 1.0F);
    audio().setMusicVolume(-1);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.0F);
}

TEST_F(Audio, MusicPlaysPausesResumesAndStops) {
    EXPECT_FALSE(audio().isMusicPlaying());
    audio().playMusic("sounds/theme.wav", true);
    EXPECT_TRUE(audio().isMusicPlaying());
    audio().pauseMusic();
    EXPECT_FALSE(audio().isMusicPlaying());
    audio().resumeMusic();
    EXPECT_TRUE(audio().isMusicPlaying());
    audio().stopMusic();
    EXPECT_FALSE(audio().isMusicPlaying());
    // Resuming brings back only paused music. After a stop there is nothing left to resume.
    audio().resumeMusic();
    EXPECT_FALSE(audio().isMusicPlaying());
}

TEST_F(Audio, AFileThatIsNotThereIsReportedAsAMissingSound) {
    audio().playEffect("sounds/none.wav");
    audio().playMusic("sounds/none.ogg", true);
    EXPECT_TRUE(logged(std::string(engine::kMissingPrefix) + "sound \"sounds/none.wav\""));
    EXPECT_TRUE(logged(std::string(engine::kMissingPrefix) + "sound \"sounds/none.ogg\""));
    EXPECT_EQ(audio().timesPlayed("sounds/none.wav"), 0);
    EXPECT_FALSE(audio().isMusicPlaying());
    clearLog();
}

TEST_F(Audio, ACorruptFileIsLoggedAndPlaysNothing) {
    for (const char* file : {"sounds/broken.wav", "sounds/broken.ogg"}) {
        audio().playEffect(file);
        audio().playEffect(file);
        // A corrupt file is found, so both attempts are counted, though nothing can be decoded.
        EXPECT_EQ(audio().timesPlayed(file), 2);
        audio().playMusic(file, false);
        EXPECT_FALSE(audio().isMusicPlaying());
        EXPECT_TRUE(logged(file));
    }
    // Earlier failures must not keep a good file from playing.
    audio().playMusic("sounds/theme.wav", false);
    EXPECT_TRUE(audio().isMusicPlaying());
}

}  // namespace
}  // namespace zavolo
