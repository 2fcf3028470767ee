#pragma once
#include "engine/assets/ComponentRegistry.h"
#include <memory>
#include <tuple>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/SphereCollider.h"

// An explosive block: once set off, its trigger sphere grows every physics step and pushes each
// rigid body it reaches away from the block; at full size the block is deactivated.
class Explosion3D : public engine::Behaviour {
public:
    using Requires = std::tuple<engine::SphereCollider*>;

    float explosion_force = 0;
    float explosion_rate = 0.1f;
    float explosion_max_sixe = 1;
    float currentRadius = 0;
    engine::Ref<engine::SceneObject> visualSide;
    std::shared_ptr<engine::Template> boomEffectTemplate;
    bool exploded = false;
    engine::SphereCollider* expRadius = nullptr;

    static void Fields(engine::FieldList& f);

    void Boom();

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
