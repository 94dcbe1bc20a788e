/*
 * Plays music and effects through SDL_mixer, reached by a table of function pointers.
 * openSdlAudioBackend brings up SDL audio, the decoders and the device, then hands the table to a
 * backend whose shutDown takes them down again. Sounds are decoded on first use into two caches
 * keyed by path, and the backend owns them until they are unloaded or it shuts down. Effects share
 * a fixed set of mixer channels, with channelIds_ remembering which caller's id each channel was
 * last given.
 */
#include "engine/services/SdlAudioBackend.h"

#include <SDL.h>

#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/MixerLibrary.h"

namespace engine {
namespace {

// Serves both as the channel count asked of the mixer and as the length of channelIds_, so the two
// must change together.
constexpr int kChannels = 32;

class SdlAudioBackend final : public AudioBackend {
public:
    // The device must already be open. SDL_mixer starts with 8 channels, so the number is raised
    // to let more effects overlap.
    explicit SdlAudioBackend(const MixerFunctions& mix) : mix_(mix), channelIds_(kChannels, 0) {
        mix_.Mix_AllocateChannels(kChannels);
    }
    // Does nothing more after an explicit shutDown, as closed_ is then set and nothing is freed
    // twice.
    ~SdlAudioBackend() override { shutDown(); }

    bool preloadMusic(const SoundFile& sound) override { return music(sound) != nullptr; }

    bool playMusic(const SoundFile& sound, bool loop) override {
        Mix_Music* track = music(sound);
        if (!track) return false;
        // For music the argument counts plays, so 1 means once; Mix_PlayChannel counts extra
        // repeats, hence its 0 for a single play. In both, -1 repeats without end.
        if (mix_.Mix_PlayMusic(track, loop ? -1 : 1) != 0) {
            Log::write("AudioEngine: cannot start \"%s\": %s", sound.name.c_str(), Mix_GetError());
            return false;
        }
        return true;
    }

    void pauseMusic() override { mix_.Mix_PauseMusic(); }
    void resumeMusic() override { mix_.Mix_ResumeMusic(); }
    void stopMusic() override { mix_.Mix_HaltMusic(); }
    [[nodiscard]] bool isMusicPlaying() const override {
        // Mix_PlayingMusic stays true for paused music, so the pause needs its own test.
        return mix_.Mix_PlayingMusic() && !mix_.Mix_PausedMusic();
    }

    bool preloadEffect(const SoundFile& sound) override { return chunk(sound) != nullptr; }

    void unloadEffect(const SoundFile& sound) override {
        auto loaded = chunks_.find(sound.path);
        if (loaded == chunks_.end()) return;
        for (int channel = 0; channel < kChannels; ++channel) {
            // Halts the channels first, so that the samples are out of use when they are freed.
            // Mix_GetChunk also names a chunk that has finished playing, and halting such an idle
            // channel does no harm.
            if (mix_.Mix_GetChunk(channel) == loaded->second) mix_.Mix_HaltChannel(channel);
        }
        mix_.Mix_FreeChunk(loaded->second);
        chunks_.erase(loaded);
    }

    bool playEffect(unsigned id, const SoundFile& sound, bool loop) override {
        Mix_Chunk* effect = chunk(sound);
        if (!effect) return false;
        // Channel -1 asks for the first free one. When all are busy the call returns -1, and the
        // new effect is dropped instead of cutting off another.
        int channel = mix_.Mix_PlayChannel(-1, effect, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) {
            Log::write("AudioEngine: no channel for \"%s\": %s", sound.name.c_str(),
                       Mix_GetError());
            return false;
        }
        // The id stays here after the effect ends, until the channel is used again, which is why
        // stopEffect also asks whether the channel is playing.
        channelIds_[channel] = id;
        return true;
    }

    // A channel is reused by later effects, so only the channel still carrying `id` stops.
    void stopEffect(unsigned id) override {
        for (int channel = 0; channel < kChannels; ++channel) {
            // Mix_Playing counts paused channels too, so a paused effect can be stopped.
            if (channelIds_[channel] == id && mix_.Mix_Playing(channel))
                mix_.Mix_HaltChannel(channel);
        }
    }

    // Channel -1 addresses all effect channels at once; music is separate and is not touched.
    void pauseAllEffects() override { mix_.Mix_Pause(-1); }
    void resumeAllEffects() override { mix_.Mix_Resume(-1); }
    void stopAllEffects() override { mix_.Mix_HaltChannel(-1); }

    void shutDown() override {
        if (closed_) return;
        closed_ = true;
        // The order matters: playback is halted before its buffers are freed, the buffers go while
        // the mixer is still open, and the device, the decoders and the SDL subsystem close last,
        // in reverse of their opening.
        mix_.Mix_HaltChannel(-1);
        mix_.Mix_HaltMusic();
        for (auto& [path, effect] : chunks_) mix_.Mix_FreeChunk(effect);
        for (auto& [path, track] : tracks_) mix_.Mix_FreeMusic(track);
        chunks_.clear();
        tracks_.clear();
        mix_.Mix_CloseAudio();
        mix_.Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

private:
    Mix_Music* music(const SoundFile& sound) { return loadOnce(tracks_, sound, mix_.Mix_LoadMUS); }
    Mix_Chunk* chunk(const SoundFile& sound) { return loadOnce(chunks_, sound, mix_.Mix_LoadWAV); }

    // Decodes a sound on first use and keeps it for the life of the device.
    template <typename Sound>
    static Sound* loadOnce(std::map<std::string, Sound*>& loaded, const SoundFile& sound,
                           Sound* (*load)(const char*)) {
        if (auto found = loaded.find(sound.path); found != loaded.end()) return found->second;
        // A failure is not cached, so the next request for the same path tries the file again.
        Sound* decoded = load(sound.path.c_str());
        if (!decoded) {
            Log::write("AudioEngine: cannot decode \"%s\": %s", sound.name.c_str(), Mix_GetError());
            return nullptr;
        }
        return loaded[sound.path] = decoded;
    }

    // A copy: the backend may outlive the library object at the process's exit.
    const MixerFunctions mix_;
    std::map<std::string, Mix_Music*> tracks_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<unsigned> channelIds_;
    bool closed_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> openSdlAudioBackend() {
    const MixerFunctions* found = MixerLibrary::shared().usable("AudioEngine: no audio library");
    if (!found) return nullptr;
    const MixerFunctions& mix = *found;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::write("AudioEngine: no audio device: %s", SDL_GetError());
        return nullptr;
    }
    // Mix_Init returns a bit mask of the decoders that are ready, so the MP3 bit is tested.
    // Lacking it is not fatal, as WAV sounds still play.
    if ((mix.Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        Log::write("AudioEngine: no MP3 decoder: %s", Mix_GetError());
    }
    // 44100 Hz stereo with a buffer of 1024 sample frames, which is about 23 ms of sound (1024 /
    // 44100).
    if (mix.Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::write("AudioEngine: cannot open the audio device: %s", Mix_GetError());
        // No backend exists yet whose shutDown would undo the earlier steps, so they are undone
        // here.
        mix.Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<SdlAudioBackend>(mix);
}

}  // namespace engine
