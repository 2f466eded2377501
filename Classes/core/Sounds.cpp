/*
 * Resolves a sound key to a file through a table read in init(), and hands that file to the
 * engine's player. Each mute flag lives both in a member and in the settings, while volumes live
 * only in the settings and the player. The setters update the stored value and the player
 * together, so what is heard now matches what init() restores at the next start.
 */
#include "core/Sounds.h"

#include <algorithm>

#include "core/util/XmlAnalyser.h"
#include "engine/audio/Audio.h"
#include "engine/io/Settings.h"

namespace zavolo {
namespace {

constexpr const char* kEffectsMute = "effects_mute";
constexpr const char* kMusicMute = "background_music_mute";
constexpr const char* kEffectsVolume = "effects_volume";
constexpr const char* kMusicVolume = "background_music_volume";
constexpr const char* kBackgroundMusic = "background_music";

float storedVolume(const char* key) {
    return settings().number(key, Sounds::kDefaultVolume);
}

}  // namespace

Sounds::Sounds() {
    init();
}

void Sounds::init() {
    m_sounds = makeRef<XmlAnalyser>(m_tablePath)->getStringMapData();
    m_effectsMute = settings().flag(kEffectsMute, false);
    m_backgroundMusicMute = settings().flag(kMusicMute, false);
    // The player starts at full volume; without this a restart would forget the player's volumes and a muted music.
    audio().setEffectsVolume(m_effectsMute ? 0 : storedVolume(kEffectsVolume));
    audio().setMusicVolume(m_backgroundMusicMute ? 0 : storedVolume(kMusicVolume));
}

std::string Sounds::getSoundFromKey(const std::string& key) const {
    const auto found = m_sounds.find(key);
    return found == m_sounds.end() ? "" : found->second;
}

void Sounds::playEffect(const char* key) {
    if (m_effectsMute)
        return;
    const std::string file = getSoundFromKey(key);
    if (file.empty()) {
        reportMissing("sound", key);
        return;
    }
    audio().playEffect(file);
}

void Sounds::stopAllEffect() {
    audio().stopEffects();
}

void Sounds::playBgMusic() {
    playBgMusic(kBackgroundMusic);
}

// Unlike playEffect(), this does not look at the mute flag: muted music still starts, at volume 0,
// so unmuting makes it audible without another call.
void Sounds::playBgMusic(const char* key) {
    const std::string file = getSoundFromKey(key);
    if (file.empty()) {
        reportMissing("sound", key);
        return;
    }
    audio().playMusic(file, true);
}

void Sounds::stopBgMusic() {
    audio().stopMusic();
}

void Sounds::pauseBgMusic() {
    audio().pauseMusic();
}

void Sounds::resumeBgMusic() {
    audio().resumeMusic();
}

void Sounds::setEffectsMute(bool mute) {
    m_effectsMute = mute;
    settings().setFlag(kEffectsMute, mute);
    // Muting leaves the stored volume alone, so unmuting brings it back: a stored 0.3 gives 0
    // while muted and 0.3 again afterwards.
    audio().setEffectsVolume(mute ? 0 : storedVolume(kEffectsVolume));
}

void Sounds::setBackgroundMusicMute(bool mute) {
    m_backgroundMusicMute = mute;
    settings().setFlag(kMusicMute, mute);
    audio().setMusicVolume(mute ? 0 : storedVolume(kMusicVolume));
}

void Sounds::setSoundMute(bool mute) {
    setEffectsMute(mute);
    setBackgroundMusicMute(mute);
}

// The value is clamped before it is stored: 1.7 is kept as 1 and clears both flags, while -1 sets
// both and stores 0. The earlier volume is then gone, so a later setSoundMute(false) stays silent
// until a volume above 0 is set.
void Sounds::setSoundVolume(float volume) {
    if (volume < 0) {
        storeMuteFlags(true);
        volume = 0;
    } else if (volume > 0) {
        storeMuteFlags(false);
        volume = std::min(volume, 1.0F);
    }
    settings().setNumber(kEffectsVolume, volume);
    audio().setEffectsVolume(volume);
    settings().setNumber(kMusicVolume, volume);
    audio().setMusicVolume(volume);
}

// Leaves the player alone, since setSoundVolume() sets both volumes right after; going through the
// mute setters would first apply the old stored volume.
void Sounds::storeMuteFlags(bool mute) {
    m_effectsMute = m_backgroundMusicMute = mute;
    settings().setFlag(kEffectsMute, mute);
    settings().setFlag(kMusicMute, mute);
}

}  // namespace zavolo
