/*
 * Plays sound effects and one piece of music at a time through SDL_mixer. Requests first resolve
 * the file name to a path, then reach the mixer if it could be opened; volumes, play counts and
 * the started and paused flags are kept either way, so callers get sensible answers without sound.
 * Effects are decoded at first use and cached until the destructor, while music is loaded for each
 * playMusic() and freed by the next one or by stopMusic().
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/base/Services.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
// In sample frames: 1024 at 44100 Hz make a buffer of about 23 ms.
constexpr int kChunkSize = 1024;
// The number of effects that can sound at once; when all channels are busy, the mixer refuses a
// further one and it is not heard.
constexpr int kEffectChannels = 16;
constexpr const char* kSilentDriver = "dummy";

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

bool openOnDriver(const char* driver) {
    // The silent driver has to win over SDL_AUDIODRIVER, which otherwise overrides a hint.
    if (driver)
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    bool opened = false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        opened = Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkSize) == 0;
        // Undoes the initialisation, so that a later try with another driver starts afresh; SDL
        // picks the driver as the subsystem starts.
        if (!opened)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (driver)
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return opened;
}

}  // namespace

// The mixer plays on the sound device, or, headless or without one, on SDL's silent driver, so that pieces start,
// pause and end as they would be heard. Should even that fail, only the bookkeeping is kept.
struct Audio::State {
    bool mixerOpen = false;
    // By full path; null for a file that could not be decoded, so that it is reported once.
    std::unordered_map<std::string, Mix_Chunk*> effects;
    Mix_Music* music = nullptr;
    bool musicStarted = false;
    bool musicPaused = false;
    float effectsVolume = 1;
    float musicVolume = 1;
    std::map<std::string, int, std::less<>> timesPlayed;
    std::set<std::string, std::less<>> reported;

    // The full path of `file`, or "" after reporting it missing.
    std::string find(const std::string& file);
    Mix_Chunk* effect(const std::string& path, const std::string& file);
    void freeMusic();
};

std::string Audio::State::find(const std::string& file) {
    std::string path = files().resolve(file);
    // insert() tells whether the name is new, so a missing file is reported once however often it
    // is asked for.
    if (path.empty() && reported.insert(file).second)
        reportMissing("sound", file);
    return path;
}

Mix_Chunk* Audio::State::effect(const std::string& path, const std::string& file) {
    if (const auto loaded = effects.find(path); loaded != effects.end())
        return loaded->second;
    // The file is closed here, as the mixer leaves it open when it cannot decode it.
    SDL_RWops* source = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 0) : nullptr;
    if (source)
        SDL_RWclose(source);
    if (!chunk)
        logWarning("sound {} could not be decoded: {}", file, Mix_GetError());
    effects.emplace(path, chunk);
    return chunk;
}

void Audio::State::freeMusic() {
    if (music) {
        // Halted first, so the mixer is not playing the piece when it is freed.
        Mix_HaltMusic();
        Mix_FreeMusic(music);
        music = nullptr;
    }
    musicStarted = false;
    musicPaused = false;
}

Audio::Audio() : m_state(std::make_unique<State>()) {
    const bool headless = launchOptions().headless;
    // Headless goes straight to the silent driver; otherwise that is tried only after the usual
    // one fails.
    m_state->mixerOpen = (!headless && openOnDriver(nullptr)) || openOnDriver(kSilentDriver);
    // SDL names no driver until audio is initialised, and a string_view cannot be compared with
    // null, so mixerOpen is tested first.
    if (!headless && m_state->mixerOpen && SDL_GetCurrentAudioDriver() == std::string_view(kSilentDriver))
        logWarning("no sound device: the client stays silent");
    if (!m_state->mixerOpen) {
        logWarning("sound is off: {}", SDL_GetError());
        return;
    }
    Mix_AllocateChannels(kEffectChannels);
}

Audio::~Audio() {
    if (!m_state->mixerOpen)
        return;
    // Channels play straight from the cached chunks, so they are halted before the chunks are
    // freed, and both come before the mixer closes. Without an open mixer nothing was ever loaded.
    Mix_HaltChannel(-1);
    m_state->freeMusic();
    for (const auto& [path, chunk] : m_state->effects) {
        if (chunk)
            Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::playEffect(const std::string& file) {
    const std::string path = m_state->find(file);
    if (path.empty())
        return;
    // Counted before the mixer is asked, so the count also rises without sound or for a file that
    // cannot be decoded, but not for a missing one.
    ++m_state->timesPlayed[file];
    if (!m_state->mixerOpen)
        return;
    if (Mix_Chunk* chunk = m_state->effect(path, file)) {
        Mix_VolumeChunk(chunk, mixerVolume(m_state->effectsVolume));
        Mix_PlayChannel(-1, chunk, 0);
    }
}

void Audio::stopEffects() {
    if (m_state->mixerOpen)
        Mix_HaltChannel(-1);
}

void Audio::setEffectsVolume(float volume) {
    m_state->effectsVolume = std::clamp(volume, 0.0F, 1.0F);
    if (m_state->mixerOpen)
        Mix_Volume(-1, mixerVolume(m_state->effectsVolume));
}

float Audio::effectsVolume() const {
    return m_state->effectsVolume;
}

void Audio::playMusic(const std::string& file, bool loop) {
    // The old piece ends before the new file is looked up, so a missing file leaves silence.
    if (m_state->mixerOpen)
        m_state->freeMusic();
    m_state->musicStarted = m_state->musicPaused = false;
    const std::string path = m_state->find(file);
    if (path.empty())
        return;
    if (!m_state->mixerOpen) {
        // Without a mixer the piece counts as playing until it is stopped or paused.
        m_state->musicStarted = true;
        return;
    }
    m_state->music = Mix_LoadMUS(path.c_str());
    if (!m_state->music) {
        logWarning("music {} could not be decoded: {}", file, Mix_GetError());
        return;
    }
    Mix_VolumeMusic(mixerVolume(m_state->musicVolume));
    // -1 loops without end and 0 plays once. If playing fails, the loaded piece stays in `music`
    // until the next freeMusic().
    m_state->musicStarted = Mix_PlayMusic(m_state->music, loop ? -1 : 0) == 0;
}

void Audio::stopMusic() {
    if (m_state->mixerOpen)
        m_state->freeMusic();
    m_state->musicStarted = m_state->musicPaused = false;
}

void Audio::pauseMusic() {
    if (!m_state->musicStarted)
        return;
    m_state->musicPaused = true;
    if (m_state->mixerOpen)
        Mix_PauseMusic();
}

void Audio::resumeMusic() {
    if (!m_state->musicStarted)
        return;
    m_state->musicPaused = false;
    if (m_state->mixerOpen)
        Mix_ResumeMusic();
}

bool Audio::isMusicPlaying() const {
    // The flag is needed because Mix_PlayingMusic() also reports a paused piece as playing.
    if (!m_state->musicStarted || m_state->musicPaused)
        return false;
    // A piece that does not loop ends by itself.
    return !m_state->mixerOpen || Mix_PlayingMusic();
}

void Audio::setMusicVolume(float volume) {
    // Kept even without a mixer, and applied again by playMusic() to the next piece.
    m_state->musicVolume = std::clamp(volume, 0.0F, 1.0F);
    if (m_state->mixerOpen)
        Mix_VolumeMusic(mixerVolume(m_state->musicVolume));
}

float Audio::musicVolume() const {
    return m_state->musicVolume;
}

int Audio::timesPlayed(const std::string& file) const {
    const auto found = m_state->timesPlayed.find(file);
    return found == m_state->timesPlayed.end() ? 0 : found->second;
}

Audio& audio() {
    return Services::get<Audio>();
}

}  // namespace engine
