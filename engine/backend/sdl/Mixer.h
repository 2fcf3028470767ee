#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioModule.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {
class Engine;
class AudioClip;
}  // namespace engine

namespace engine::sdl {

// Sends the audio sources' clips to the speakers through SDL_mixer: what the sources were asked
// to play, at their volume (so the sound switch, which sets the volume, mutes everything).
// Without an audio device it stays silent and says so once. A long clip played in a loop (the
// music) streams from its file through the mixer's one music stream instead of being decoded whole.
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
    // Bytes of decoded sound held for the clips played so far, and the streamed clip's volume
    // (0 to 128; -1: nothing streams) (tests).
    long decodedBytes() const;
    int streamVolume() const;

  private:
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    std::filesystem::path FileOf(const AudioClip& clip) const;
    // Starts a looped clip on the music stream; false when it is not one to stream.
    bool Stream(const AudioRequest& r);
    void Halt(const AudioSource* s);
    void UpdateStream(const std::vector<AudioSource*>& live);

    Engine& engine_;
    std::filesystem::path assets_;
    bool open_ = false;
    bool paused_ = false;
    long started_ = 0;
    struct ChunkFree {
        void operator()(Mix_Chunk* c) const;
    };
    // Cleared before the device closes; a clip that cannot be read stays here as null.
    struct Loaded {
        std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
        unsigned revision = 0;  // of the clip it was decoded for
    };
    std::unordered_map<std::string, Loaded> chunks_;
    struct Channel {
        const AudioSource* source = nullptr;
        float volumeScale = 1;
    };
    std::vector<Channel> channels_;
    struct MusicFree {
        void operator()(Mix_Music* m) const;
    };
    std::unique_ptr<Mix_Music, MusicFree> music_;  // the streamed clip, kept while it may play again
    std::string musicPath_;
    unsigned musicRevision_ = 0;                // of the clip streamed
    const AudioSource* musicSource_ = nullptr;  // playing on the stream now
    std::vector<AudioRequest> requests_;
};

}  // namespace engine::sdl
