/*
 * Tracks playback as plain time positions: one for the main clip and one for each one-shot, all
 * moved on by Advance. Enabling registers the source with the audio module and may start the clip;
 * disabling stops everything and unregisters it. Play, PlayOneShot and Stop also pass a request to
 * the module for a listening frontend.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"

namespace engine {

AudioSource::AudioSource() { oneShots_.reserve(8); }

namespace {
// Without a current engine, an audio module or a listener the request is dropped; the playback
// state does not depend on it.
void Tell(const AudioSource& s, AudioRequest::Kind kind, std::shared_ptr<AudioClip> clip, bool loop, float volumeScale) {
    if (Engine* e = Engine::TryCurrent())
        if (auto* m = e->FindModule<AudioModule>(); m && m->listening())
            m->Record({kind, &s, std::move(clip), loop, volumeScale});
}
}  // namespace

void AudioSource::Play() {
    time_ = 0;
    playing_ = clip != nullptr;
    Tell(*this, AudioRequest::Kind::Play, clip, loop, 1);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    oneShots_.push_back({oneShot, volumeScale, 0});
    Tell(*this, AudioRequest::Kind::OneShot, oneShot, false, volumeScale);
}

void AudioSource::Stop() {
    // Tested before the state is cleared below, so that stopping a silent source records nothing.
    if (playing_ || !oneShots_.empty()) Tell(*this, AudioRequest::Kind::Stop, nullptr, false, 1);
    playing_ = false;
    time_ = 0;
    oneShots_.clear();
}

void AudioSource::SetTime(double seconds) {
    const double len = clip ? clip->length() : 0;
    // Without a clip the range is empty and the position becomes 0.
    time_ = std::clamp(seconds, 0.0, len);
}

void AudioSource::Advance(double dt) {
    if (playing_) {
        if (!clip) {
            playing_ = false;
            time_ = 0;
        } else {
            time_ += dt;
            const double len = clip->length();
            if (time_ >= len) {
                if (loop && len > 0) {
                    // Keeps the overshoot so that loops do not drift: at 2.2 s in a 2 s clip,
                    // playback goes on from 0.2 s. The length test above keeps fmod from dividing
                    // by zero.
                    time_ = std::fmod(time_, len);
                } else {
                    playing_ = false;
                    time_ = 0;
                }
            }
        }
    }
    for (auto& s : oneShots_) s.time += dt;
    // One-shots never loop; each is dropped once its own time reaches its clip's length.
    std::erase_if(oneShots_, [](const OneShot& s) { return s.time >= s.clip->length(); });
}

void AudioSource::OnEnable() {
    Engine::Current().Module<AudioModule>().Add(*this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (Engine* e = Engine::TryCurrent())
        if (auto* m = e->FindModule<AudioModule>()) m->Remove(*this);
}

}  // namespace engine
