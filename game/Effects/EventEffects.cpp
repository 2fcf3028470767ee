/*
 * Turns two signals of the level session into pooled effect clones. The star signal stores the
 * body that arrived and the win signal reads it back for its place, so a win without a live body
 * shows nothing. Start connects both and OnDestroy drops them, since the handlers capture `this`.
 */
#include "game/Effects/EventEffects.h"

#include "engine/assets/ClonePool.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/Effects/ButtonSpring.h"
#include "game/Level/LevelSession.h"

void EventEffects::Fields(engine::FieldList& f) {
    f.Add("starEffect", &EventEffects::starEffect);
    f.Add("winEffect", &EventEffects::winEffect);
}

void EventEffects::Awake() {
    if (starEffect) engine::ClonePool::For(starEffect).Reserve(2);
    if (winEffect) engine::ClonePool::For(winEffect).Reserve(1);
    engine::Engine::Current().Module<ButtonSpring>();
}

void EventEffects::Start() {
    BaseBehavior::Start();
    reached_.Connect(*levelSession, levelSession->starReached, [this](engine::Transform& body) {
        body_ = &body;
        Place(starEffect, body.position());
    });
    won_.Connect(*levelSession, levelSession->won, [this] {
        if (engine::Transform* b = body_.get()) Place(winEffect, b->position());
    });
}

void EventEffects::OnDestroy() {
    reached_.Drop();
    won_.Drop();
}

// A missing template places nothing. The clone is unrotated and 0.8 lower in z: a body at z 0 gets
// it at -0.8.
void EventEffects::Place(const std::shared_ptr<engine::Template>& t, const glm::vec3& at) {
    if (t) engine::ClonePool::For(t).Take(glm::vec3(at.x, at.y, at.z - 0.8f), glm::quat(1, 0, 0, 0));
}
