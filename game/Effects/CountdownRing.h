#pragma once
#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/di/Needs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Common/BaseBehavior.h"
#include "framework/Interfaces/IVibrationSystem.h"

class WinCheck;

// The win check's countdown as a player reads it: the seconds left as a number (3, 2, 1) that pops
// in at each new second with a tick and a light tap of the phone, inside a ring that fills as the
// countdown runs out. It only reads the win check, after its frame step. The ring stands over the
// hero, or under it where over it would be under the in-game bar (the hero high in the frame).
class CountdownRing final : public Framework::Common::BaseBehavior {
  public:
    engine::Ref<WinCheck> winCheck;
    engine::Ref<engine::Text> number;
    engine::Ref<engine::Image> fill;  // fills from 0 to 1 over the countdown
    engine::Ref<engine::AudioSource> source;
    std::shared_ptr<engine::AudioClip> tick;
    float popScale = 1.6f;  // the number's size as it comes in
    Framework::Interfaces::IVibrationSystem* vibrationSystem = nullptr;

    static void Fields(engine::FieldList& f);
    static void Dependencies(engine::di::Needs<CountdownRing>& n) { n.Field(&CountdownRing::vibrationSystem); }

    // The second shown (0 while no countdown runs) and the ticks given so far.
    int shown() const { return shown_; }
    int ticks() const { return ticks_; }

  protected:
    void LateUpdate() override;

  private:
    void KeepClearOfTheBar(const WinCheck& w);

    int shown_ = 0;
    int ticks_ = 0;
    float pop_ = 1;  // seconds since the number changed
};
