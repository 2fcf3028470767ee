#pragma once
#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/di/Needs.h"
#include "framework/Common/BaseBehavior.h"
#include "engine/core/Transform.h"
#include "game/Level/Subscription.h"

class LevelSession;

namespace engine {
class Button;
}

// The game's sound effects on one source (the sound switch's volume mutes them with the music):
// a tap, a block that vanishes, an explosion, a strong block that holds, the hero on the star, a
// won and a lost level, a button click.
class SoundEffects final : public Framework::Common::BaseBehavior {
  public:
    engine::Ref<engine::AudioSource> source;
    std::shared_ptr<engine::AudioClip> tap, blockGone, explosion, clunk, star, win, lose, click;
    LevelSession* levelSession = nullptr;

    static void Fields(engine::FieldList& f);
    static void Dependencies(engine::di::Needs<SoundEffects>& n) { n.Field(&SoundEffects::levelSession); }

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
    int clickConnection_ = 0;
    Subscription<> won_, lost_;
    Subscription<engine::Transform&> reached_;
};
