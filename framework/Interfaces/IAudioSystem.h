#pragma once
#include "framework/Managers/SoundEnum.h"

namespace Framework::Interfaces {

// Background music, one-shot sounds, and muting both.
class IAudioSystem {
public:
    virtual ~IAudioSystem() = default;
    virtual void Mute() = 0;
    virtual void PlayBgMusic(Managers::SoundEnum musicType) = 0;
    virtual void PlayOnce(Managers::SoundEnum soundType) = 0;
    virtual void Unmute() = 0;
};

}  // namespace Framework::Interfaces
