/*
 * Every access to an audio source goes through Source, which checks that it is set; Mute and
 * Unmute change the flag first, because UpdSoundState derives both volumes from it.
 */
#include "framework/Managers/AudioSystem.h"

#include "engine/core/Error.h"

namespace Framework::Managers {

// Throws an error naming the object's path and the field when the source is unset.
engine::AudioSource& AudioSystem::Source(const engine::Ref<engine::AudioSource>& s, const char* field) const {
    if (!s) throw engine::Error(std::string("AudioSystem on \"") + gameObject().Path() + "\": " + field + " is not set");
    return *s;
}

void AudioSystem::Mute() {
    isMuted = true;
    UpdSoundState();
}

void AudioSystem::Unmute() {
    isMuted = false;
    UpdSoundState();
}

void AudioSystem::UpdSoundState() {
    // Unmuting sets full volume, not an earlier level.
    const float v = isMuted ? 0.0f : 1.0f;
    Source(bgMusicAudioSource, "bgMusicAudioSource").volume = v;
    Source(soundAudioSource, "soundAudioSource").volume = v;
}

void AudioSystem::PlayBgMusic(SoundEnum musicType) {
    engine::AudioSource& s = Source(bgMusicAudioSource, "bgMusicAudioSource");
    s.clip = GetAudioClip(musicType);
    s.Play();
}

void AudioSystem::PlayOnce(SoundEnum soundType) {
    Source(soundAudioSource, "soundAudioSource").PlayOneShot(GetAudioClip(soundType));
}

std::shared_ptr<engine::AudioClip> AudioSystem::GetAudioClip(SoundEnum soundEnum) const {
    switch (soundEnum) {
        case SoundEnum::BG_MUSIC:
            return bgMusic;
    }
    // Reached by a value without a case, such as a cast integer, which gets a null clip.
    return nullptr;
}

}  // namespace Framework::Managers
