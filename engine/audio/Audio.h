#pragma once

#include <memory>
#include <string>

namespace engine {

// Sound effects and one piece of music, by file name. With no sound device it stays silent; a file that is not there
// is reported either way. Volumes run from 0 to 1. GL thread only.
class Audio {
public:
    Audio();
    ~Audio();

    void playEffect(const std::string& file);
    void stopEffects();
    void setEffectsVolume(float volume);
    float effectsVolume() const;

    void playMusic(const std::string& file, bool loop);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying() const;
    void setMusicVolume(float volume);
    float musicVolume() const;

    // How often `file` has been played as an effect, heard or not.
    int timesPlayed(const std::string& file) const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

Audio& audio();

}  // namespace engine
