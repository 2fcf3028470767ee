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

    // Clones the touch effect at `position`, unrotated, as a root object.
    void CreateAnimEffect(const glm::vec3& position);
};
