/*
 * Boom only raises a flag that both the growth and the push wait for; they share currentRadius,
 * which is the collider's size and also the radius handed to the force.
 */
#include "framework/Components/Explosion.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "framework/Utility/Extensions.h"

namespace Framework::Components {

void Explosion::Fields(engine::FieldList& f) {
    f.Add("explosion_force", &Explosion::explosion_force);
    f.Add("explosion_rate", &Explosion::explosion_rate);
    f.Add("explosion_max_sixe", &Explosion::explosion_max_sixe);
    f.Add("currentRadius", &Explosion::currentRadius);
}

void Explosion::Awake() { expRadius = GetComponent<engine::CircleCollider2D>(); }

void Explosion::FixedUpdate() {
    if (!exploded) return;
    // The size is checked before growing, so the last growth can pass the maximum: with rate 0.4
    // and maximum 1 the radius goes 0.4, 0.8, 1.2, and the fourth step destroys the object.
    if (currentRadius < explosion_max_sixe)
        currentRadius += explosion_rate;
    else
        engine::Destroy(gameObject());
    if (expRadius) expRadius->radius = currentRadius;
}

void Explosion::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!exploded) return;
    if (auto* body = other.gameObject().GetComponent<engine::Rigidbody2D>())
        Utility::Extensions::AddExplosionForce2D(*body, explosion_force, transform().position(), currentRadius);
}

}  // namespace Framework::Components
