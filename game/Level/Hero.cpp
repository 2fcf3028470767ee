#include "game/Level/Hero.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "game/Level/LevelSession.h"

void Hero::Fields(engine::FieldList& f) {
    f.Add("lightOnObject", &Hero::lightOnObject);
    f.Add("lightOffObject", &Hero::lightOffObject);
}

void Hero::Start() {
    BaseBehavior::Start();
    reached_.Connect(*levelSession, levelSession->starReached, [this](engine::Transform&) {
        LightOn();
        vibrationSystem->LightVibrate();
    });
    left_.Connect(*levelSession, levelSession->starLeft, [this] { LightOff(); });
    LightOff();
}

void Hero::OnDestroy() {
    reached_.Drop();
    left_.Drop();
}

void Hero::RestartInPlace() {
    BaseBehavior::RestartInPlace();
    // Started again before its first start (a level started twice with no frame between): not
    // injected yet, nothing set up to put back; the start still to come does it all.
    if (!levelSession) return;
    LightOff();
}

void Hero::LightOn() {
    // Either object may be unset; the other is still switched.
    if (lightOffObject) lightOffObject->SetActive(false);
    if (lightOnObject) lightOnObject->SetActive(true);
}

void Hero::LightOff() {
    if (lightOffObject) lightOffObject->SetActive(true);
    if (lightOnObject) lightOnObject->SetActive(false);
}

void Hero::FixedUpdate() {
    if (!levelSession || levelSession->decided()) return;
    // The session's listeners run while the level still counts as playing.
    if (transform().position().y < kFallHeight) levelSession->Lose();
}
