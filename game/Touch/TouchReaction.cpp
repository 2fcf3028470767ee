#include "game/Touch/TouchReaction.h"

#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "framework/Utility/MonoInjectionExtension.h"
#include "game/Models/StarsModel.h"
#include "game/Touch/Explosion3D.h"

void TouchReaction::Fields(engine::FieldList& f) {
    f.Add("reactionType", &TouchReaction::reactionType,
          {{"StrongObject", REACTION_TYPE::StrongObject},
           {"DestroybleObject", REACTION_TYPE::DestroybleObject},
           {"TntObject", REACTION_TYPE::TntObject}});
}

namespace {

// The touch effects of a tap, placed once a frame (after the input's pointer hooks, where each
// reaction used to look at the input in its frame hook): every running reaction places one where
// the tap's ray hits a collider.
class TouchEffects final : public engine::EngineModule {
  public:
    // Its pointer phase acts on a press only: it rests while no input comes.
    explicit TouchEffects(engine::Engine& e) : engine_(e) {
        reactions_.reserve(64);
        e.Module<engine::InputSystem>().Follow(*this, kPointerPhase);
    }
    ~TouchEffects() override {
        if (auto* in = engine_.FindModule<engine::InputSystem>()) in->Unfollow(*this);
    }

    void Add(TouchReaction& r) { reactions_.push_back(&r); }
    void Remove(TouchReaction& r) { std::erase(reactions_, &r); }

    void PointerPhase() override {
        if (reactions_.empty() || !engine::Input::GetMouseButtonDown(0)) return;
        // One ray for all of them: nothing moves between their effects.
        engine::RaycastHit hit;
        bool hitSomething = false;
        const char* failure = nullptr;
        try {
            engine::Camera* cam = engine::Camera::main();
            if (!cam)
                failure = "a TouchReaction needs a main camera (tagged \"MainCamera\")";
            else
                hitSomething = engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()), hit,
                                                        TouchReaction::kEffectRayLength);
        } catch (const std::exception& e) {
            failure = "the touch ray failed";
            engine::Log::Errorf("touch effects: {}", e.what());
        }
        // By index: placing an effect makes objects, which may add reactions.
        for (size_t i = 0; i < reactions_.size(); ++i) {
            TouchReaction& r = *reactions_[i];
            if (r.destroyRequested() || !r.isActiveAndEnabled()) continue;
            try {
                if (failure) throw engine::Error(failure);
                if (hitSomething && r.animationEffect) r.animationEffect->CreateAnimEffect(hit.point);
            } catch (const std::exception& e) { engine::Engine::ReportHookError(r, "Update", e.what()); }
        }
    }

  private:
    engine::Engine& engine_;
    std::vector<TouchReaction*> reactions_;
};

}  // namespace

void TouchReaction::Start() {
    Framework::Utility::MonoInjectionExtension::Inject(*this);
    began_ = true;
    if (!listed_) {
        engine::Engine::Current().Module<TouchEffects>().Add(*this);
        listed_ = true;
    }
}

void TouchReaction::OnEnable() {
    // Before its first start it is listed by Start, as it used to start looking at the input then.
    if (began_ && !listed_) {
        engine::Engine::Current().Module<TouchEffects>().Add(*this);
        listed_ = true;
    }
}

void TouchReaction::OnDisable() {
    if (!listed_) return;
    listed_ = false;
    if (auto* effects = engine::Engine::Current().FindModule<TouchEffects>()) effects->Remove(*this);
}

void TouchReaction::RayCastClick() {
    switch (reactionType) {
        case REACTION_TYPE::TntObject: {
            vibrationSystem->HardVibrate();
            auto* explosion = GetComponent<Explosion3D>();
            if (!explosion) throw engine::Error("\"" + gameObject().Path() + "\" is an explosive block without an Explosion3D");
            const bool fresh = !explosion->exploded;
            explosion->Boom();
            if (fresh && starsModel) starsModel->CountTap();
            break;
        }
        case REACTION_TYPE::DestroybleObject:
            vibrationSystem->LightVibrate();
            if (animationEffect) animationEffect->BlockBroken(gameObject());
            engine::Destroy(gameObject());
            if (starsModel) starsModel->CountTap();
            break;
        case REACTION_TYPE::StrongObject:
            // It holds: a wobble and a puff say so, and nothing about the block changes.
            if (animationEffect) animationEffect->StrongTapped(gameObject());
            break;
        default:
            break;
    }
}
