#pragma once
#include "engine/assets/ComponentRegistry.h"
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/di/Needs.h"
#include "framework/Interfaces/IVibrationSystem.h"
#include "game/Touch/AnimationEffectCreator.h"

class StarsModel;

// A tappable block: strong blocks stay, destroyable ones vanish, explosive ones go off. Every
// reaction also places a touch effect wherever a tap hits a collider.
class TouchReaction : public engine::Behaviour {
  public:
    enum class REACTION_TYPE : std::int32_t { StrongObject = 0, DestroybleObject = 1, TntObject = 2 };
    static constexpr float kEffectRayLength = 500.0f;

    REACTION_TYPE reactionType = REACTION_TYPE::StrongObject;
    Framework::Interfaces::IVibrationSystem* vibrationSystem = nullptr;
    engine::Ref<AnimationEffectCreator> animationEffect;
    StarsModel* starsModel = nullptr;  // counts the attempt's taps that remove a block

    static void Fields(engine::FieldList& f);
    static void Dependencies(engine::di::Needs<TouchReaction>& n) {
        n.Field(&TouchReaction::vibrationSystem);
        n.Field(&TouchReaction::animationEffect);
        n.Field(&TouchReaction::starsModel);
    }
    // Restarted with its level in place it needs no code: its injected parts and its listing stay
    // as its start left them.

    void RayCastClick();

  protected:
    // Running (started and enabled) reactions are listed with the engine, which places their touch
    // effects once a frame, after the pointer hooks: no reaction polls the input every frame.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown() override { RayCastClick(); }

  private:
    bool began_ = false;   // Start ran
    bool listed_ = false;  // with the touch effects
};
