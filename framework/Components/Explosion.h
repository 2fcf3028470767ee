#pragma once
#include <tuple>

#include "engine/core/Behaviour.h"
#include "engine/physics2d/CircleCollider2D.h"

namespace engine {
class FieldList;
}

namespace Framework::Components {

// The 2D explosion: once set off, its trigger circle grows every physics step and pushes each 2D
// rigid body it reaches away from the centre; at full size the object is destroyed.
class Explosion : public engine::Behaviour {
  public:
    using Requires = std::tuple<engine::CircleCollider2D*>;

    float explosion_force = 0;
    float explosion_rate = 0.1f;
    float explosion_max_sixe = 1;
    float currentRadius = 0;
    bool exploded = false;
    engine::CircleCollider2D* expRadius = nullptr;

    static void Fields(engine::FieldList& f);

    void Boom() { exploded = true; }

  protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace Framework::Components
