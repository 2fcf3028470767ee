/*
 * Turns the player's contacts with this object into STAR_REACHED and STAR_EXIT events, which Hero
 * answers by switching its light.
 */
#include "game/Level/Finish.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

using Framework::Managers::Event::EVENT_TYPE;

void Finish::OnCollisionEnter(const engine::Collision& c) { Report(c, EVENT_TYPE::STAR_REACHED); }

void Finish::OnCollisionExit(const engine::Collision& c) { Report(c, EVENT_TYPE::STAR_EXIT); }

void Finish::Report(const engine::Collision& c, EVENT_TYPE type) {
    // The body: its rigid body's object when it has one, else the collider's.
    engine::SceneObject* body = c.rigidbody ? &c.rigidbody->gameObject() : c.gameObject;
    // The tag is read from the rigid body's object, so a child collider of the player needs no
    // tag.
    if (!body || !body->CompareTag("Player") || !eventManager) return;
    eventManager->PostNotification(type, this, &body->transform());
}
