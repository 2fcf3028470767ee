#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"

namespace engine {

class AudioSource;
class AudioClip;

// What a source was asked to do, for a frontend that sends sound to the speakers.
struct AudioRequest {
    enum class Kind { Play, OneShot, Stop };
    Kind kind = Kind::Play;
    const AudioSource* source = nullptr;  // a key only: the source may be gone by the time it is read
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volumeScale = 1;
};

// Keeps the enabled audio sources and moves their playback on at the end of every frame.
class AudioModule final : public EngineModule {
  public:
    explicit AudioModule(Engine& e);
    void EndFrame() override;

    void Add(AudioSource& s);
    void Remove(AudioSource& s);
    const std::vector<AudioSource*>& sources() const { return sources_; }

    // Requests are kept only while a frontend listens (headless nothing reads them).
    void SetListening(bool on);
    bool listening() const { return listening_; }
    void Record(AudioRequest r);
    // The requests since the last call, oldest first; `out` is reused.
    void TakeRequests(std::vector<AudioRequest>& out);

  private:
    Engine& engine_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioRequest> requests_;
    bool listening_ = false;
};

}  // namespace engine
