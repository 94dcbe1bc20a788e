#include "engine/services/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;

class SdlAudioBackend final : public AudioBackend {
public:
    SdlAudioBackend() : channelIds_(kChannels, 0) { Mix_AllocateChannels(kChannels); }
    ~SdlAudioBackend() override { shutDown(); }

    bool preloadMusic(const SoundFile& sound) override { return music(sound) != nullptr; }

    bool playMusic(const SoundFile& sound, bool loop) override {
        Mix_Music* track = music(sound);
        if (!track) return false;
        if (Mix_PlayMusic(track, loop ? -1 : 1) != 0) {
            Log::write("AudioEngine: cannot start \"%s\": %s", sound.name.c_str(), Mix_GetError());
            return false;
        }
        return true;
    }

    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    void stopMusic() override { Mix_HaltMusic(); }
    [[nodiscard]] bool isMusicPlaying() const override {
        return Mix_PlayingMusic() && !Mix_PausedMusic();
    }

    bool preloadEffect(const SoundFile& sound) override { return chunk(sound) != nullptr; }

    void unloadEffect(const SoundFile& sound) override {
        auto loaded = chunks_.find(sound.path);
        if (loaded == chunks_.end()) return;
        for (int channel = 0; channel < kChannels; ++channel) {
            if (Mix_GetChunk(channel) == loaded->second) Mix_HaltChannel(channel);
        }
        Mix_FreeChunk(loaded->second);
        chunks_.erase(loaded);
    }

    bool playEffect(unsigned id, const SoundFile& sound, bool loop) override {
        Mix_Chunk* effect = chunk(sound);
        if (!effect) return false;
        int channel = Mix_PlayChannel(-1, effect, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) {
            Log::write("AudioEngine: no channel for \"%s\": %s", sound.name.c_str(),
                       Mix_GetError());
            return false;
        }
        channelIds_[channel] = id;
        return true;
    }

    // A channel is reused by later effects, so only the channel still carrying `id` stops.
    void stopEffect(unsigned id) override {
        for (int channel = 0; channel < kChannels; ++channel) {
            if (channelIds_[channel] == id && Mix_Playing(channel)) Mix_HaltChannel(channel);
        }
    }

    void pauseAllEffects() override { Mix_Pause(-1); }
    void resumeAllEffects() override { Mix_Resume(-1); }
    void stopAllEffects() override { Mix_HaltChannel(-1); }

    void shutDown() override {
        if (closed_) return;
        closed_ = true;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, effect] : chunks_) Mix_FreeChunk(effect);
        for (auto& [path, track] : tracks_) Mix_FreeMusic(track);
        chunks_.clear();
        tracks_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

private:
    Mix_Music* music(const SoundFile& sound) { return loadOnce(tracks_, sound, &Mix_LoadMUS); }
    Mix_Chunk* chunk(const SoundFile& sound) { return loadOnce(chunks_, sound, &loadChunk); }

    static Mix_Chunk* loadChunk(const char* path) { return Mix_LoadWAV(path); }

    // Decodes a sound on first use and keeps it for the life of the device.
    template <typename Sound>
    static Sound* loadOnce(std::map<std::string, Sound*>& loaded, const SoundFile& sound,
                           Sound* (*load)(const char*)) {
        if (auto found = loaded.find(sound.path); found != loaded.end()) return found->second;
        Sound* decoded = load(sound.path.c_str());
        if (!decoded) {
            Log::write("AudioEngine: cannot decode \"%s\": %s", sound.name.c_str(), Mix_GetError());
            return nullptr;
        }
        return loaded[sound.path] = decoded;
    }

    std::map<std::string, Mix_Music*> tracks_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<unsigned> channelIds_;
    bool closed_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> openSdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::write("AudioEngine: no audio device: %s", SDL_GetError());
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        Log::write("AudioEngine: no MP3 decoder: %s", Mix_GetError());
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::write("AudioEngine: cannot open the audio device: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<SdlAudioBackend>();
}

}  // namespace engine
