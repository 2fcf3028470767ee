#pragma once
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"

namespace engine {

// A sound loaded by path ("Sounds/music" → Sounds/music.wav). Headless the engine keeps only what
// playback positions need: the length and the format; the frontend decodes the samples.
class AudioClip final : public Asset {
  public:
    AudioClip(std::string name, double length, int frequency, int channels);

    const std::string& name() const { return name_; }
    double length() const { return length_; }  // seconds
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    long samples() const { return static_cast<long>(length_ * frequency_ + 0.5); }

    // A clip made by code (tests, generated sounds).
    static std::shared_ptr<AudioClip> Create(std::string name, double lengthSeconds, int frequency = 44100, int channels = 1);
    // Reads a RIFF/WAVE file; anything else is a ContentError naming the file.
    static std::shared_ptr<AudioClip> LoadAsset(const AssetSource& source);
    const char* reloadExtension() const override { return ".wav"; }
    // The length and format of the changed file; the frontend decodes its samples anew.
    void Reload(const AssetSource& source) override;

  private:
    std::string name_;
    double length_;
    int frequency_;
    int channels_;
};

}  // namespace engine
