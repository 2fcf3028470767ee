#pragma once
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Needs.h"
#include "framework/Common/BaseBehavior.h"
#include "framework/Interfaces/IVibrationSystem.h"
#include "game/Level/Subscription.h"

class LevelSession;

// The player's body: lights up while it touches the star and reports a loss to the level session
// when it falls below the level.
class Hero final : public Framework::Common::BaseBehavior {
  public:
    static constexpr float kFallHeight = -5.0f;

    LevelSession* levelSession = nullptr;
    Framework::Interfaces::IVibrationSystem* vibrationSystem = nullptr;
    engine::Ref<engine::SceneObject> lightOnObject;
    engine::Ref<engine::SceneObject> lightOffObject;

    static void Fields(engine::FieldList& f);
    static void Dependencies(engine::di::Needs<Hero>& n) {
        n.Field(&Hero::levelSession);
        n.Field(&Hero::vibrationSystem);
    }

    void LightOn();
    void LightOff();

  protected:
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    // Restarted with its level in place (still listening to the session): its light off, as at
    // its start.
    void RestartInPlace() override;

  private:
    Subscription<engine::Transform&> reached_;
    Subscription<> left_;
};
