#pragma once
#include "engine/assets/ComponentRegistry.h"
#include <memory>

#include <glm/glm.hpp>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"

// Main-scene component that places touch effects.
class AnimationEffectCreator : public engine::Behaviour {
public:
    std::shared_ptr<engine::Template> touchEffect;

    static void Fields(engine::FieldList& f);

    // Touch effects kept ready: a tap makes one per TouchReaction of the level (ten at most in the
    // game's levels), and each lasts a third of a second, so this covers three quick taps.
    static constexpr int kEffectsReady = 32;

    // Clones the touch effect at `position`, unrotated, as a root object. The clones come from a
    // pool, pre-warmed when the creator wakes, and go back to it when they are destroyed.
    void CreateAnimEffect(const glm::vec3& position);

protected:
    void Awake() override;
};
