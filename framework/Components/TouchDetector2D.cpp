/*
 * Turns a held pointer into a click on one 2D collider. Each frame the screen position becomes a
 * world point, which is compared with the last dispatch and then used for the overlap query.
 */
#include "framework/Components/TouchDetector2D.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "framework/Interfaces/IRayCastListiner.h"

namespace Framework::Components {

void TouchDetector2D::Fields(engine::FieldList& f) {
    f.Add("collisionLayerMask", &TouchDetector2D::collisionLayerMask);
    f.Add("ignoreUI", &TouchDetector2D::ignoreUI);
}

void TouchDetector2D::Update() {
    if (!engine::Input::GetMouseButton(0)) return;
    if (ignoreUI && engine::EventSystem::current().IsPointerOverUI()) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const glm::vec3 world = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    mousePos = {world.x, world.y};
    const glm::vec2 moved = lastMousePos - mousePos;
    // The squared length is compared, so the limit is 0.00001 world units. As the point is in
    // world space, a moving camera also counts as movement under a still pointer.
    if (moved.x * moved.x + moved.y * moved.y < 1e-10f) return;

    // Every hit of a point query is at distance 0, so the physics engine's order is the order.
    const int n = engine::Physics2D::OverlapPointNonAlloc(mousePos, hits_, collisionLayerMask);
    if (n == 0 || !hits_[n - 1]) return;
    engine::Log::Info("dsds");
    if (auto* listener = hits_[n - 1]->gameObject().GetComponent<Interfaces::IRayCastListiner>()) {
        listener->RayCastClick();
        // Stored only after a dispatch: while no listener is found, the query is repeated every
        // frame.
        lastMousePos = mousePos;
    }
}

}  // namespace Framework::Components
