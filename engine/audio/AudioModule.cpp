/*
 * Keeps an unordered list of sources, each of which stores its own index in it, and a queue of
 * requests that fills only while someone listens. At the end of a frame the playing sources
 * advance by unscaled time.
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace engine {

AudioModule::AudioModule(Engine& e) : engine_(e) { sources_.reserve(64); }

void AudioModule::Add(AudioSource& s) {
    if (s.moduleIndex_ >= 0) return;
    s.moduleIndex_ = static_cast<int>(sources_.size());
    sources_.push_back(&s);
}

// The last source moves into the gap, so nothing is searched or shifted. The index of `s` is reset
// last because `s` may itself be the last source, which the line before would renumber.
void AudioModule::Remove(AudioSource& s) {
    if (s.moduleIndex_ < 0) return;
    const auto i = static_cast<size_t>(s.moduleIndex_);
    sources_[i] = sources_.back();
    sources_[i]->moduleIndex_ = static_cast<int>(i);
    sources_.pop_back();
    s.moduleIndex_ = -1;
}

void AudioModule::SetListening(bool on) {
    listening_ = on;
    if (!on) requests_.clear();
}

void AudioModule::Record(AudioRequest r) {
    if (listening_) requests_.push_back(std::move(r));
}

void AudioModule::TakeRequests(std::vector<AudioRequest>& out) {
    out.clear();
    out.swap(requests_);
}

void AudioModule::EndFrame() {
    const double dt = engine_.time().unscaledDeltaTime;
    // A silent source has nothing to advance (most of them, most frames).
    for (size_t i = 0; i < sources_.size(); ++i)
        if (sources_[i]->isPlaying()) sources_[i]->Advance(dt);
}

}  // namespace engine
