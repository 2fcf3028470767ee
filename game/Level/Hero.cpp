#include "game/Level/Hero.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "framework/Common/GlobalVars.h"

using Framework::Common::GlobalVars;
using Framework::Managers::Event::EVENT_TYPE;

void Hero::Fields(engine::FieldList& f) {
    f.Add("lightOnObject", &Hero::lightOnObject);
    f.Add("lightOffObject", &Hero::lightOffObject);
}

void Hero::Start() {
    BaseBehavior::Start();
    BeginPlay();
}

void Hero::BeginPlay() {
    eventManager->AddListener(EVENT_TYPE::STAR_REACHED, this);
    eventManager->AddListener(EVENT_TYPE::STAR_EXIT, this);
    LightOff();
}

void Hero::RestartInPlace() {
    BaseBehavior::RestartInPlace();
    // Started again before its first start (a level started twice with no frame between): not
    // injected yet, nothing set up to put back; the start still to come does it all.
    if (!eventManager) return;
    BeginPlay();
}

void Hero::LightOn() {
    if (lightOffObject) lightOffObject->SetActive(false);
    if (lightOnObject) lightOnObject->SetActive(true);
}

void Hero::LightOff() {
    if (lightOffObject) lightOffObject->SetActive(true);
    if (lightOnObject) lightOnObject->SetActive(false);
}

void Hero::OnEvent(EVENT_TYPE type, engine::Component*, engine::Object*) {
    if (type == EVENT_TYPE::STAR_EXIT) {
        LightOff();
    } else if (type == EVENT_TYPE::STAR_REACHED) {
        LightOn();
        vibrationSystem->LightVibrate();
    }
}

void Hero::FixedUpdate() {
    if (GlobalVars::gameOverFlag) return;
    if (transform().position().y < kFallHeight) {
        // Listeners run while the flag is still clear.
        eventManager->PostNotification(EVENT_TYPE::GAME_LOOSE, this, nullptr);
        GlobalVars::gameOverFlag = true;
    }
}
