#pragma once
#include "engine/assets/ComponentRegistry.h"
#include <memory>
#include <tuple>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

// An explosive block: once set off, its trigger sphere grows every physics step and pushes each
// rigid body away from the block in the step the sphere first reaches one of its colliders, the
// harder the nearer that collider is (full force touching the block, none at the largest radius);
// at full size the block is deactivated.
class Explosion3D : public engine::Behaviour {
  public:
    using Requires = std::tuple<engine::SphereCollider*>;

    float explosion_force = 0;
    float explosion_rate = 0.1f;
    float explosion_max_sixe = 1;
    float currentRadius = 0;
    engine::Ref<engine::SceneObject> visualSide;
    std::shared_ptr<engine::Template> boomEffectTemplate;
    bool exploded = false;  // set by Boom (which wakes the physics hook)
    engine::SphereCollider* expRadius = nullptr;

    static void Fields(engine::FieldList& f);
    // A pooled clone's explosion put back as new, keeping its scratch lists' memory (its fields are
    // copied again next).
    void Rewind() {
        exploded = false;
        expRadius = nullptr;
        reached_.clear();
        pushed_.clear();
    }

    // Restarted with its level in place: not yet set off, its physics hook resting again.
    void RestartInPlace() override {
        exploded = false;
        reached_.clear();
        pushed_.clear();
        SetHooksIdle(kFixedHook, true);
    }

    // Boom effects kept ready (pre-warmed when an explosive block wakes): four blasts at once.
    static constexpr int kBoomsReady = 4;

    void Boom();

  protected:
    void Awake() override;
    void FixedUpdate() override;

  private:
    void PushWhatTheSphereReaches();

    std::vector<engine::Collider*> reached_;        // scratch of the overlap query
    std::vector<const engine::Rigidbody*> pushed_;  // bodies this explosion has pushed
};
