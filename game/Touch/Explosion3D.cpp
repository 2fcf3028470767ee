#include "game/Touch/Explosion3D.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

void Explosion3D::Fields(engine::FieldList& f) {
    f.Add("explosion_force", &Explosion3D::explosion_force);
    f.Add("explosion_rate", &Explosion3D::explosion_rate);
    f.Add("explosion_max_sixe", &Explosion3D::explosion_max_sixe);
    f.Add("currentRadius", &Explosion3D::currentRadius);
    f.Add("visualSide", &Explosion3D::visualSide);
    f.Add("boomEffectTemplate", &Explosion3D::boomEffectTemplate);
}

void Explosion3D::Awake() { expRadius = GetComponent<engine::SphereCollider>(); }

void Explosion3D::Boom() {
    if (boomEffectTemplate) {
        const glm::vec3 p = transform().position();
        engine::Instantiate(*boomEffectTemplate, glm::vec3(p.x, p.y, p.z - 1), glm::quat(1, 0, 0, 0));
    }
    if (visualSide) visualSide->SetActive(false);
    exploded = true;
}

void Explosion3D::FixedUpdate() {
    if (!exploded) return;
    if (currentRadius < explosion_max_sixe) currentRadius += explosion_rate;
    else gameObject().SetActive(false);
    if (expRadius) expRadius->radius = currentRadius;
}

void Explosion3D::OnTriggerEnter(engine::Collider& other) {
    if (!exploded) return;
    if (auto* body = other.gameObject().GetComponent<engine::Rigidbody>())
        body->AddExplosionForce(explosion_force, transform().position(), currentRadius);
}
