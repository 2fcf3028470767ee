#pragma once
#include "framework/Interfaces/SoundEnum.h"

namespace Framework::Interfaces {

// Background music, one-shot sounds, and muting both.
class IAudioSystem {
  public:
    virtual ~IAudioSystem() = default;
    virtual void Mute() = 0;
    virtual void PlayBgMusic(SoundEnum musicType) = 0;
    virtual void PlayOnce(SoundEnum soundType) = 0;
    virtual void Unmute() = 0;
};

}  // namespace Framework::Interfaces
