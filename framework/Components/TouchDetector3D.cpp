/*
 * Turns a held pointer into clicks on everything its ray meets. The hits are sorted by distance
 * before any listener is called, and the position is remembered only if at least one was.
 */
#include "framework/Components/TouchDetector3D.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Error.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "framework/Interfaces/IRayCastListiner.h"

namespace Framework::Components {

void TouchDetector3D::Fields(engine::FieldList& f) { f.Add("collisionLayerMask", &TouchDetector3D::collisionLayerMask); }

void TouchDetector3D::Update() {
    if (!engine::Input::GetMouseButton(0)) return;
    if (engine::EventSystem::current().IsPointerOverUI()) return;
    const glm::vec3 pointer = engine::Input::mousePosition();
    mousePos = {pointer.x, pointer.y};
    const glm::vec2 moved = lastMousePos - mousePos;
    // Measured in screen pixels, so a camera moving under a still pointer does not dispatch again.
    if (moved.x * moved.x + moved.y * moved.y < 1e-10f) return;

    engine::Camera* cam = engine::Camera::main();
    // Reached only with the pointer held, off the UI and moved, so a scene without a main camera
    // runs until then.
    if (!cam) throw engine::Error("a TouchDetector3D needs a main camera (tagged \"MainCamera\")");
    const int n = engine::Physics::RaycastNonAlloc(cam->ScreenPointToRay(pointer), hits_, kRayLength, collisionLayerMask);
    // Stable by distance, without the buffer std::stable_sort would take.
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && hits_[j].distance < hits_[j - 1].distance; --j) std::swap(hits_[j], hits_[j - 1]);
    if (n == 0 || !hits_[n - 1].collider) return;

    // Colliders without a listener are passed over and do not block those behind: with hits at 2,
    // 5 and 9 and listeners on the last two, 5 is called, then 9.
    for (int i = 0; i < n; ++i) {
        if (!hits_[i].collider) continue;
        auto* listener = hits_[i].collider->gameObject().GetComponent<Interfaces::IRayCastListiner>();
        if (!listener) continue;
        listener->RayCastClick();
        lastMousePos = mousePos;
    }
}

}  // namespace Framework::Components
