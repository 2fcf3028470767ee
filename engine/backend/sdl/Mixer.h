#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioModule.h"

struct Mix_Chunk;

namespace engine {
class Engine;
class AudioClip;
}  // namespace engine

namespace engine::sdl {

// Sends the audio sources' clips to the speakers through SDL_mixer: what the sources were asked
// to play, at their volume (so the sound switch, which sets the volume, mutes everything).
// Without an audio device it stays silent and says so once.
class Mixer {
  public:
    Mixer(Engine& engine, std::filesystem::path assetsDir);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    bool open() const { return open_; }
    // After each engine frame.
    void Update();
    void SetPaused(bool paused);
    // Channels playing now (tests).
    int playingChannels() const;
    // Clips started since the mixer opened (tests).
    long started() const { return started_; }

  private:
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    void Halt(const AudioSource* s);

    Engine& engine_;
    std::filesystem::path assets_;
    bool open_ = false;
    bool paused_ = false;
    long started_ = 0;
    struct ChunkFree {
        void operator()(Mix_Chunk* c) const;
    };
    // Cleared before the device closes; a clip that cannot be read stays here as null.
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>> chunks_;
    struct Channel {
        const AudioSource* source = nullptr;
        float volumeScale = 1;
    };
    std::vector<Channel> channels_;
    std::vector<AudioRequest> requests_;
};

}  // namespace engine::sdl
