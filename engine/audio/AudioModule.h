#pragma once
#include <vector>

#include "engine/core/EngineModule.h"

namespace engine {

class AudioSource;

// Keeps the enabled audio sources and moves their playback on at the end of every frame.
class AudioModule final : public EngineModule {
public:
    explicit AudioModule(Engine& e);
    void EndFrame() override;

    void Add(AudioSource& s);
    void Remove(AudioSource& s);
    const std::vector<AudioSource*>& sources() const { return sources_; }

private:
    Engine& engine_;
    std::vector<AudioSource*> sources_;
};

}  // namespace engine
