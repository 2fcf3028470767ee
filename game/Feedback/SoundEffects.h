#pragma once
#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/di/Needs.h"
#include "framework/Common/BaseBehavior.h"
#include "framework/Managers/Event/EventManager.h"
#include "framework/Managers/Event/IEventListener.h"

namespace engine {
class Button;
}

// The game's sound effects on one source (the sound switch's volume mutes them with the music):
// a tap, a block that vanishes, an explosion, a strong block that holds, the hero on the star, a
// won and a lost level, a button click.
class SoundEffects final : public Framework::Common::BaseBehavior, public Framework::Managers::Event::IEventListener {
public:
    engine::Ref<engine::AudioSource> source;
    std::shared_ptr<engine::AudioClip> tap, blockGone, explosion, clunk, star, win, lose, click;
    Framework::Managers::Event::EventManager* eventManager = nullptr;

    static void Fields(engine::FieldList& f);
    static void Dependencies(engine::di::Needs<SoundEffects>& n) { n.Field(&SoundEffects::eventManager); }

    void OnEvent(Framework::Managers::Event::EVENT_TYPE type, engine::Component* sender, engine::Object* param) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
    int clickConnection_ = 0;
};
