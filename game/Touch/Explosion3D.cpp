#include "game/Touch/Explosion3D.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ClonePool.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

void Explosion3D::Fields(engine::FieldList& f) {
    f.Add("explosion_force", &Explosion3D::explosion_force);
    f.Add("explosion_rate", &Explosion3D::explosion_rate);
    f.Add("explosion_max_sixe", &Explosion3D::explosion_max_sixe);
    f.Add("currentRadius", &Explosion3D::currentRadius);
    f.Add("visualSide", &Explosion3D::visualSide);
    f.Add("boomEffectTemplate", &Explosion3D::boomEffectTemplate);
}

void Explosion3D::Awake() {
    expRadius = GetComponent<engine::SphereCollider>();
    reached_.reserve(32);
    pushed_.reserve(16);
    if (boomEffectTemplate) engine::ClonePool::For(boomEffectTemplate).Reserve(kBoomsReady);
    // Nothing to grow before the blast: the physics hook rests until Boom.
    SetHooksIdle(kFixedHook, !exploded);
}

void Explosion3D::Boom() {
    if (boomEffectTemplate) {
        const glm::vec3 p = transform().position();
        engine::ClonePool::For(boomEffectTemplate).Take(glm::vec3(p.x, p.y, p.z - 1), glm::quat(1, 0, 0, 0));
    }
    if (visualSide) visualSide->SetActive(false);
    exploded = true;
    SetHooksIdle(kFixedHook, false);
}

void Explosion3D::FixedUpdate() {
    if (!exploded) return;
    const bool spent = currentRadius >= explosion_max_sixe;
    if (!spent)
        currentRadius += explosion_rate;
    else
        gameObject().SetActive(false);
    if (expRadius) expRadius->radius = currentRadius;
    if (!spent) PushWhatTheSphereReaches();
}

// Asked of the world in the step the sphere grows, so a body is pushed in the step the sphere first
// reaches it; its trigger contact would come after that step and at the sphere's surface. The
// falloff runs to the largest radius, so how hard a body is hit depends on where it is, not on how
// far the sphere happened to grow past it in one step.
void Explosion3D::PushWhatTheSphereReaches() {
    const glm::vec3 centre = transform().position();
    const float radius = std::min(currentRadius, explosion_max_sixe);
    const int n = engine::Physics::OverlapSphereNonAlloc(centre, radius, reached_, ~0, engine::QueryTriggers::Ignore);
    for (int i = 0; i < n; ++i) {
        engine::Rigidbody* body = reached_[static_cast<size_t>(i)]->attachedRigidbody();
        if (!body || body->isKinematic) continue;
        if (std::find(pushed_.begin(), pushed_.end(), body) != pushed_.end()) continue;
        pushed_.push_back(body);
        body->AddExplosionForce(explosion_force, centre, explosion_max_sixe);
    }
}
