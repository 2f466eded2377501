#pragma once

#include <map>
#include <string>

#include "core/Singleton.h"

namespace zavolo {

// Effects and background music by sound key, through the engine's audio player. The packaged table
// "configs/xml/sounds/default.xml" names each key's file. Mute flags and volumes are settings that survive a restart;
// muting the music works through its volume. GL thread only.
class Sounds : public Singleton<Sounds> {
public:
    static constexpr float kDefaultVolume = 0.5F;

    // Loads the table and the stored mute flags and volumes.
    Sounds();

    // Plays the key's file once at the effect volume, unless effects are muted.
    void playEffect(const char* key);
    void stopAllEffect();

    // Plays "background_music", or the file of `key`, over and over.
    void playBgMusic();
    void playBgMusic(const char* key);
    void stopBgMusic();
    void pauseBgMusic();
    void resumeBgMusic();

    void setEffectsMute(bool mute);
    void setBackgroundMusicMute(bool mute);
    void setSoundMute(bool mute);
    // One volume for effects and music. Below 0 mutes both at volume 0; above 0 unmutes both, at most at 1; exactly
    // 0 leaves the mute flags as they are.
    void setSoundVolume(float volume);

    bool isEffectsMute() const { return m_effectsMute; }
    // Whether effects and music are both muted.
    bool isSoundMute() const { return m_effectsMute && m_backgroundMusicMute; }

    // The file of `key`, or "".
    std::string getSoundFromKey(const std::string& key) const;

    void init();

private:
    void storeMuteFlags(bool mute);

    std::string m_tablePath = "configs/xml/sounds/default.xml";
    std::map<std::string, std::string> m_sounds;
    bool m_effectsMute = false;
    bool m_backgroundMusicMute = false;
};

}  // namespace zavolo
