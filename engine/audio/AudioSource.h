#pragma once
#include <memory>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Plays a clip, and one-shot clips over it. Headless it keeps the playback state and position
// (advanced in real time, like a sound card, whatever the time scale); the frontend reads them
// to send the sound to the speakers.
class AudioSource final : public Behaviour {
  public:
    AudioSource();

    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = true;

    static void Fields(FieldList& f) {
        f.Add("clip", &AudioSource::clip);
        f.Add("volume", &AudioSource::volume);
        f.Add("loop", &AudioSource::loop);
        f.Add("playOnAwake", &AudioSource::playOnAwake);
    }

    // The clip from its start; without a clip nothing plays.
    void Play();
    // A clip once, over whatever plays already; `volumeScale` multiplies the source's volume.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    // Stops the clip and every one-shot.
    void Stop();
    // The clip or a one-shot is playing.
    bool isPlaying() const { return playing_ || !oneShots_.empty(); }
    // The clip's playing position in seconds.
    double time() const { return time_; }
    void SetTime(double seconds);
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

    // Moves playback on by `dt` seconds; called by the audio module once a frame.
    void Advance(double dt);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AudioModule;
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale;
        double time;
    };
    bool playing_ = false;
    double time_ = 0;
    std::vector<OneShot> oneShots_;
    int moduleIndex_ = -1;
};

}  // namespace engine
