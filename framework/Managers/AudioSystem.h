#pragma once
#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/Interfaces/IAudioSystem.h"

namespace Framework::Managers {

using Interfaces::SoundEnum;

// Plays the background music and one-shot sounds through two audio sources and mutes both at
// once. Muting works through the volume only: playback goes on silently.
class AudioSystem : public engine::Behaviour, public Interfaces::IAudioSystem {
  public:
    engine::Ref<engine::AudioSource> bgMusicAudioSource;
    engine::Ref<engine::AudioSource> soundAudioSource;
    std::shared_ptr<engine::AudioClip> bgMusic;
    bool isMuted = false;

    static void Fields(engine::FieldList& f) {
        f.Add("bgMusicAudioSource", &AudioSystem::bgMusicAudioSource);
        f.Add("soundAudioSource", &AudioSystem::soundAudioSource);
        f.Add("bgMusic", &AudioSystem::bgMusic);
    }

    void Mute() override;
    void PlayBgMusic(SoundEnum musicType) override;
    void PlayOnce(SoundEnum soundType) override;
    void Unmute() override;

  private:
    void UpdSoundState();
    std::shared_ptr<engine::AudioClip> GetAudioClip(SoundEnum soundEnum) const;
    engine::AudioSource& Source(const engine::Ref<engine::AudioSource>& s, const char* field) const;
};

}  // namespace Framework::Managers
