#pragma once
#include <vector>

#include "engine/core/EngineModule.h"

namespace engine {

class AudioSource;

// Keeps the enabled audio sources and moves their playback on at the end of every frame.
class AudioModule final : public EngineModule {
public:
    static constexpr int kOrder = 700;
    explicit AudioModule(Engine& e);
    int order() const override { return kOrder; }
    void EndFrame() override;

    void Add(AudioSource& s);
    void Remove(AudioSource& s);
    const std::vector<AudioSource*>& sources() const { return sources_; }

private:
    Engine& engine_;
    std::vector<AudioSource*> sources_;
};

}  // namespace engine
