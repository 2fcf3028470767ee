#pragma once
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Needs.h"
#include "framework/Common/BaseBehavior.h"
#include "framework/Interfaces/IVibrationSystem.h"
#include "framework/Managers/Event/EventManager.h"
#include "framework/Managers/Event/IEventListener.h"

// The player's body: lights up while it touches the star and reports a loss when it falls below
// the level.
class Hero final : public Framework::Common::BaseBehavior, public Framework::Managers::Event::IEventListener {
public:
    static constexpr float kFallHeight = -5.0f;

    Framework::Managers::Event::EventManager* eventManager = nullptr;
    Framework::Interfaces::IVibrationSystem* vibrationSystem = nullptr;
    engine::Ref<engine::SceneObject> lightOnObject;
    engine::Ref<engine::SceneObject> lightOffObject;

    static void Fields(engine::FieldList& f);
    static void Dependencies(engine::di::Needs<Hero>& n) {
        n.Field(&Hero::eventManager);
        n.Field(&Hero::vibrationSystem);
    }
    // Restarted with its level in place (a new life: its registrations went dead): listening again,
    // its light off, as at its start.
    void RestartInPlace() override;

    void LightOn();
    void LightOff();
    void OnEvent(Framework::Managers::Event::EVENT_TYPE type, engine::Component* sender, engine::Object* param) override;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    // What its start sets up after injection, and its restart again.
    void BeginPlay();
};
