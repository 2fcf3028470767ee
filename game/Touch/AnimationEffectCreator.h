#pragma once
#include "engine/assets/ComponentRegistry.h"
#include <memory>

#include <glm/glm.hpp>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"

namespace engine {
class SceneObject;
}

// Main-scene component that places touch effects, and the effects of what a tap does to a block:
// a destroyable block breaking into pieces, a strong one wobbling with a puff of dust.
class AnimationEffectCreator : public engine::Behaviour {
  public:
    std::shared_ptr<engine::Template> touchEffect;
    std::shared_ptr<engine::Template> breakEffect;   // may be none
    std::shared_ptr<engine::Template> strongEffect;  // may be none
    float wobbleDegrees = 6;

    static void Fields(engine::FieldList& f);

    // Touch effects kept ready: a tap makes one per TouchReaction of the level (ten at most in the
    // game's levels), and each lasts a third of a second, so this covers three quick taps.
    static constexpr int kEffectsReady = 32;

    // Clones the touch effect at `position`, unrotated, as a root object. The clones come from a
    // pool, pre-warmed when the creator wakes, and go back to it when they are destroyed.
    void CreateAnimEffect(const glm::vec3& position);
    // A destroyable block about to go: its pieces, in its colour, over its box.
    void BlockBroken(const engine::SceneObject& block);
    // A strong block that held: its look wobbles, dust puffs from it.
    void StrongTapped(engine::SceneObject& block);

  protected:
    void Awake() override;
};
