/*
 * Passes the star's contacts on to the level session, both handlers through the same tag filter,
 * so contacts of other bodies or without a session set are dropped.
 */
#include "game/Level/Finish.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/Level/LevelSession.h"

void Finish::OnCollisionEnter(const engine::Collision& c) {
    if (engine::SceneObject* body = Player(c); body && levelSession) levelSession->StarReached(body->transform());
}

void Finish::OnCollisionExit(const engine::Collision& c) {
    if (Player(c) && levelSession) levelSession->StarLeft();
}

engine::SceneObject* Finish::Player(const engine::Collision& c) {
    // The body: its rigid body's object when it has one, else the collider's.
    engine::SceneObject* body = c.rigidbody ? &c.rigidbody->gameObject() : c.gameObject;
    // With a rigid body the tag is read from its object, not from the collider that was hit.
    return body && body->CompareTag("Player") ? body : nullptr;
}
