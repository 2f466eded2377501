/*
 * Checks how volumes and mute flags reach the audio engine and the settings, and how the theme's
 * image table falls back to the default. Volume and mute are separate states, and a restart must
 * bring both back. The last test makes sure that the files named in the packaged sound and theme
 * tables exist.
 */
#include "core/Sounds.h"
#include "core/Themes.h"
#include "core/util/XmlAnalyser.h"
#include "engine/audio/Audio.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

constexpr const char* kDeal = "sound/th_deal.ogg";

class SoundsTest : public EngineTest {
protected:
    Sounds& sounds = *Sounds::getInstance();
};

TEST_F(SoundsTest, AnEffectPlaysOnceAtTheEffectVolumeUnlessMuted) {
    sounds.setEffectsMute(true);
    sounds.playEffect("th_deal");
    // A muted effect is not started at all, rather than played at volume 0.
    EXPECT_EQ(audio().timesPlayed(kDeal), 0);

    sounds.setEffectsMute(false);
    EXPECT_FLOAT_EQ(audio().effectsVolume(), Sounds::kDefaultVolume) << "no volume stored yet";
    sounds.playEffect("th_deal");
    EXPECT_EQ(audio().timesPlayed(kDeal), 1);

    sounds.playEffect("th_no_such_sound");
    EXPECT_TRUE(logged("missing sound \"th_no_such_sound\""));
    // The report was expected, so it is taken out of the log again.
    clearLog();
}

TEST_F(SoundsTest, OneVolumeForBothClampsAndMutesOnlyBelowZero) {
    // The default of -1 tells "nothing stored" from a stored 0.
    const auto stored = [](const char* key) { return settings().number(key, -1); };

    // -0.2 is stored as 0 for both volumes and also sets both mute flags.
    sounds.setSoundVolume(-0.2F);
    EXPECT_TRUE(sounds.isSoundMute());
    EXPECT_EQ(stored("effects_volume"), 0);
    EXPECT_EQ(stored("background_music_volume"), 0);

    sounds.setSoundVolume(0);
    EXPECT_TRUE(sounds.isSoundMute()) << "0 leaves the flags alone";

    // 1.7 is cut to 1, and a volume above zero clears both flags.
    sounds.setSoundVolume(1.7F);
    EXPECT_FALSE(sounds.isEffectsMute());
    EXPECT_FALSE(sounds.isSoundMute());
    EXPECT_EQ(stored("effects_volume"), 1);
    EXPECT_EQ(stored("background_music_volume"), 1);
    EXPECT_EQ(audio().musicVolume(), 1);

    // The same call as before the unmuting, now with the opposite answer: 0 silences the sound but
    // mutes nothing.
    sounds.setSoundVolume(0);
    EXPECT_FALSE(sounds.isSoundMute());
    EXPECT_EQ(audio().effectsVolume(), 0);

    sounds.setEffectsMute(true);
    EXPECT_TRUE(sounds.isEffectsMute());
    // isSoundMute() needs both flags, and only the one for effects is set.
    EXPECT_FALSE(sounds.isSoundMute()) << "the music still plays";
}

TEST_F(SoundsTest, MuteFlagsAndVolumesHoldAfterARestart) {
    sounds.setSoundVolume(0.3F);
    sounds.setBackgroundMusicMute(true);
    restartEngine();
    Sounds& again = *Sounds::getInstance();
    EXPECT_FALSE(again.isEffectsMute());
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.3F);
    // Muted music shows as volume 0 in the engine. It can still be started, as the last check
    // shows, and plays silently.
    EXPECT_EQ(audio().musicVolume(), 0);
    again.playBgMusic();
    EXPECT_TRUE(audio().isMusicPlaying());
}

using ThemesTest = EngineTest;

TEST_F(ThemesTest, AThemeThatIsNotThereFallsBackToTheDefault) {
    Themes& themes = *Themes::getInstance();
    EXPECT_EQ(settings().string("app-themes"), Themes::kDefaultTheme);
    EXPECT_EQ(themes.getImagePathFromKey("check_on"), "ui/common/check_on.png");
    EXPECT_EQ(themes.getImagePathFromKey("no_such_image"), "");

    // The file changes behind the loaded table, so the path tells whether it was read again.
    overlay("configs/xml/themes/default.xml", "<root><check_on>changed.png</check_on></root>");
    themes.setCurrentThemes(Themes::kDefaultTheme);
    EXPECT_EQ(themes.getImagePathFromKey("check_on"), "ui/common/check_on.png") << "the same theme loads nothing";

    themes.setCurrentThemes("configs/xml/themes/gone.xml");
    EXPECT_EQ(settings().string("app-themes"), Themes::kDefaultTheme);
    // The fallback read the default file anew, hence the changed path.
    EXPECT_EQ(themes.getImagePathFromKey("check_on"), "changed.png");
}

TEST_F(SoundsTest, EveryFileThatTheTablesNameIsPackaged) {
    for (const char* table : {"configs/xml/sounds/default.xml", Themes::kDefaultTheme}) {
        for (const auto& [key, file] : makeRef<XmlAnalyser>(table)->getStringMapData())
            EXPECT_TRUE(files().exists(file)) << table << ": " << key << " names " << file;
    }
    // The loop above checks only entries that are there; this list catches a key that is missing
    // from the table.
    for (const char* key : {"hall_chatremind", "th_chipbet", "th_deal", "th_chipfly", "th_halftime", "th_chairsit",
                            "th_chairstand", "th_victory", "th_pturn", "th_fold", "th_check", "background_music"})
        EXPECT_NE(sounds.getSoundFromKey(key), "") << key;
}

}  // namespace
}  // namespace zavolo
