#include "game/Touch/TouchReaction.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "framework/Utility/MonoInjectionExtension.h"
#include "game/Touch/Explosion3D.h"

void TouchReaction::Fields(engine::FieldList& f) {
    f.Add("reactionType", &TouchReaction::reactionType,
          {{"StrongObject", REACTION_TYPE::StrongObject},
           {"DestroybleObject", REACTION_TYPE::DestroybleObject},
           {"TntObject", REACTION_TYPE::TntObject}});
}

void TouchReaction::Start() { Framework::Utility::MonoInjectionExtension::Inject(*this); }

void TouchReaction::RayCastClick() {
    switch (reactionType) {
        case REACTION_TYPE::TntObject: {
            vibrationSystem->HardVibrate();
            auto* explosion = GetComponent<Explosion3D>();
            if (!explosion) throw engine::Error("\"" + gameObject().Path() + "\" is an explosive block without an Explosion3D");
            explosion->Boom();
            break;
        }
        case REACTION_TYPE::DestroybleObject:
            vibrationSystem->LightVibrate();
            engine::Destroy(gameObject());
            break;
        default:
            break;
    }
}

void TouchReaction::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) throw engine::Error("a TouchReaction needs a main camera (tagged \"MainCamera\")");
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()), hit, kEffectRayLength) && animationEffect)
        animationEffect->CreateAnimEffect(hit.point);
}
