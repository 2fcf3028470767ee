/*
 * Plays one-shot clips from two sides: signals for a win, a loss, the star and button clicks, and
 * a per-frame check for taps on the level. Both end in Play, which stays silent when the source or
 * the clip is missing. Start makes the connections and OnDestroy undoes them, because their
 * handlers capture `this`.
 */
#include "game/Feedback/SoundEffects.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/Level/LevelSession.h"
#include "game/Touch/TouchReaction.h"

void SoundEffects::Fields(engine::FieldList& f) {
    f.Add("source", &SoundEffects::source);
    f.Add("tap", &SoundEffects::tap);
    f.Add("blockGone", &SoundEffects::blockGone);
    f.Add("explosion", &SoundEffects::explosion);
    f.Add("clunk", &SoundEffects::clunk);
    f.Add("star", &SoundEffects::star);
    f.Add("win", &SoundEffects::win);
    f.Add("lose", &SoundEffects::lose);
    f.Add("click", &SoundEffects::click);
}

void SoundEffects::Start() {
    BaseBehavior::Start();
    won_.Connect(*levelSession, levelSession->won, [this] { Play(win); });
    lost_.Connect(*levelSession, levelSession->lost, [this] { Play(lose); });
    reached_.Connect(*levelSession, levelSession->starReached, [this](engine::Transform&) { Play(star); });
    // Held by a plain id, not a Subscription, so OnDestroy has to disconnect it by hand.
    clickConnection_ = engine::EventSystem::current().buttonClicked.Connect([this](engine::Button&) { Play(click); });
}

void SoundEffects::OnDestroy() {
    won_.Drop();
    lost_.Drop();
    reached_.Drop();
    // The engine or its event system may be gone by now; then there is nothing to disconnect from.
    if (engine::Engine* e = engine::Engine::TryCurrent())
        if (auto* es = e->FindModule<engine::EventSystem>()) es->buttonClicked.Disconnect(clickConnection_);
}

void SoundEffects::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (source && clip) source->PlayOneShot(clip);
}

void SoundEffects::Update() {
    // A tap on the level sounds by what it hit: the same ray the blocks' touch reactions take.
    if (!engine::Input::GetMouseButtonDown(0)) return;
    const glm::vec3 at = engine::Input::mousePosition();
    // A press over the UI makes no tap sound; a button there sounds through `buttonClicked`
    // instead.
    if (engine::EventSystem::current().IsPointerOverUI({at.x, at.y})) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::RaycastHit hit;
    const TouchReaction* reaction = nullptr;
    // A ray that hits nothing within 1000 units, or a collider whose object has no TouchReaction,
    // leaves `reaction` null and ends in the plain tap.
    if (engine::Physics::Raycast(cam->ScreenPointToRay(at), hit, 1000.0f) && hit.collider)
        reaction = hit.collider->gameObject().GetComponent<TouchReaction>();
    // The clips differ when unset: without `clunk` a strong block falls through to the tap sound,
    // while a missing `blockGone` or `explosion` leaves its tap silent.
    if (reaction && reaction->reactionType == TouchReaction::REACTION_TYPE::DestroybleObject)
        Play(blockGone);
    else if (reaction && reaction->reactionType == TouchReaction::REACTION_TYPE::TntObject)
        Play(explosion);
    else if (reaction && reaction->reactionType == TouchReaction::REACTION_TYPE::StrongObject && clunk)
        Play(clunk);
    else
        Play(tap);
}
