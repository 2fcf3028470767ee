/*
 * Hands a collider to the 2D world while it is enabled; the fixture itself is made later, when the
 * world syncs.
 */
#include "engine/physics2d/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics2d/PhysicsWorld2D.h"

namespace engine {

Collider2D::~Collider2D() = default;

void Collider2D::Fields(FieldList& f) {
    f.Add("isTrigger", &Collider2D::isTrigger);
    f.Add("offset", &Collider2D::offset);
}

void Collider2D::OnEnable() {
    world_ = &Engine::Current().Module<PhysicsWorld2D>();
    world_->Add(*this);
}

void Collider2D::OnDisable() {
    if (world_ && worldIndex_ >= 0) world_->Remove(*this);
}

bool Collider2D::OverlapPoint(const glm::vec2& point) const {
    // Syncing first lets the test see transform and shape changes made since the last step.
    // Without a fixture the answer is false.
    if (world_ && worldIndex_ >= 0) world_->Sync();
    return fixture_ && fixture_->TestPoint({point.x, point.y});
}

}  // namespace engine
