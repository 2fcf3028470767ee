/*
 * Converts points between world, viewport and screen space and builds the matrices for drawing.
 * Screen points become viewport points, then camera-space points, which the transform's position
 * and rotation carry into the world; the way back undoes these steps in reverse. The rectangle
 * from pixelRect underlies both the aspect ratio and the screen conversions. Enabled cameras are
 * listed in RenderWorld, where the static lookups find them. Results are computed anew on each
 * call, so changes to fields or screen size show at once.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void Camera::Fields(FieldList& f) {
    f.Add("fieldOfView", &Camera::fieldOfView);
    f.Add("orthographic", &Camera::orthographic);
    f.Add("orthographicSize", &Camera::orthographicSize);
    f.Add("nearClipPlane", &Camera::nearClipPlane);
    f.Add("farClipPlane", &Camera::farClipPlane);
    f.Add("clearFlags", &Camera::clearFlags,
          {{"Skybox", CameraClearFlags::Skybox},
           {"SolidColor", CameraClearFlags::SolidColor},
           {"Depth", CameraClearFlags::Depth},
           {"Nothing", CameraClearFlags::Nothing}});
    f.Add("backgroundColor", &Camera::backgroundColor);
    f.Add("depth", &Camera::depth);
    f.Add("cullingMask", &Camera::cullingMask);
    f.Add("rect", &Camera::rect);
}

void Camera::OnEnable() { Engine::Current().Module<RenderWorld>().Add(*this); }

void Camera::OnDisable() {
    // Disabling must not depend on the render module still being there, so it is looked up as a
    // pointer that may be null.
    if (auto* w = Engine::Current().FindModule<RenderWorld>()) w->Remove(*this);
}

Camera* Camera::main() {
    auto* w = Engine::Current().FindModule<RenderWorld>();
    if (!w) return nullptr;
    for (Camera* c : w->cameras())
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    if (auto* w = Engine::Current().FindModule<RenderWorld>()) out = w->cameras();
    // Sorting works on the local copy. A stable sort keeps cameras of equal depth in their list
    // order.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

glm::ivec4 Camera::pixelRect() const {
    const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    // NaN and infinity become 0, since clamping would let NaN through and rounding it to an
    // integer has no defined result.
    auto fit = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
    const float x0 = fit(rect.x), y0 = fit(rect.y), x1 = fit(rect.x + rect.z), y1 = fit(rect.y + rect.w);
    const int px = static_cast<int>(std::lround(x0 * sw)), py = static_cast<int>(std::lround(y0 * sh));
    // Edges are rounded, not sizes, so neighbouring views meet without gap or overlap. On a screen
    // 101 wide, two halves cover 0 to 51 and 51 to 101; rounding each width would give 51 twice.
    const int pw = static_cast<int>(std::lround(x1 * sw)) - px, ph = static_cast<int>(std::lround(y1 * sh)) - py;
    // At least one pixel each way keeps aspect and ScreenToViewport from dividing by zero.
    return {px, py, std::max(pw, 1), std::max(ph, 1)};
}

float Camera::aspect() const {
    const glm::ivec4 r = pixelRect();
    return static_cast<float>(r.z) / static_cast<float>(r.w);
}
int Camera::pixelWidth() const { return pixelRect().z; }
int Camera::pixelHeight() const { return pixelRect().w; }

glm::vec3 Camera::ViewportToCamera(const glm::vec3& vp) const {
    const float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1;
    if (orthographic) return {nx * orthographicSize * aspect(), ny * orthographicSize, vp.z};
    // Half the view's height at distance 1. With a field of view of 90 this is 1, so at aspect 2
    // the viewport point (1, 0.5, 10) becomes (20, 0, 10).
    const float t = std::tan(glm::radians(fieldOfView) / 2);
    return {nx * t * aspect() * vp.z, ny * t * vp.z, vp.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& vp) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * ViewportToCamera(vp);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const Transform& t = transform();
    const glm::vec3 c = glm::inverse(t.rotation()) * (world - t.position());
    float nx, ny;
    if (orthographic) {
        nx = c.x / (orthographicSize * aspect());
        ny = c.y / orthographicSize;
    } else {
        const float tn = std::tan(glm::radians(fieldOfView) / 2);
        // Dividing by depth makes far things small. A point behind the camera has a negative z and
        // comes out mirrored in x and y, so callers must check z before using the position.
        nx = c.x / (c.z * tn * aspect());
        ny = c.y / (c.z * tn);
    }
    return {(nx + 1) / 2, (ny + 1) / 2, c.z};
}

glm::vec3 Camera::ScreenToViewport(const glm::vec3& s) const {
    const glm::vec4 r(pixelRect());
    return {(s.x - r.x) / r.z, (s.y - r.y) / r.w, s.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& s) const { return ViewportToWorldPoint(ScreenToViewport(s)); }

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 vp = WorldToViewportPoint(world);
    const glm::vec4 r(pixelRect());
    return {r.x + vp.x * r.z, r.y + vp.y * r.w, vp.z};
}

Ray Camera::ViewportPointToRay(const glm::vec3& vp) const {
    const Transform& t = transform();
    const glm::quat r = t.rotation();
    const glm::vec3 onNear = ViewportToCamera({vp.x, vp.y, nearClipPlane});
    // Orthographic rays all run parallel to the view. In perspective the eye is the camera-space
    // origin, so the point on the near plane is also the direction from the eye.
    const glm::vec3 dir = orthographic ? glm::vec3(0, 0, 1) : onNear;
    return Ray(t.position() + r * onNear, r * dir);
}

Ray Camera::ScreenPointToRay(const glm::vec3& s) const { return ViewportPointToRay(ScreenToViewport({s.x, s.y, 0})); }

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Built from rotation and position alone, then inverted, because this matrix places the camera
    // in the world and the opposite is wanted.
    glm::mat4 m = glm::mat4_cast(t.rotation());
    m[3] = glm::vec4(t.position(), 1);
    return glm::inverse(m);
}

glm::mat4 Camera::projectionMatrix() const {
    const float n = nearClipPlane, f = farClipPlane, a = aspect();
    glm::mat4 p(0.0f);
    if (orthographic) {
        p[0][0] = 1 / (orthographicSize * a);
        p[1][1] = 1 / orthographicSize;
        p[2][2] = 2 / (f - n);
        p[3][2] = -(f + n) / (f - n);
        p[3][3] = 1;
    } else {
        const float t = std::tan(glm::radians(fieldOfView) / 2);
        p[0][0] = 1 / (t * a);
        p[1][1] = 1 / t;
        // Together with the -2fn term this maps depth after the division by w: with n = 1 and f =
        // 3, z = 1 gives (2 - 3) / 1 = -1 and z = 3 gives (6 - 3) / 3 = 1.
        p[2][2] = (f + n) / (f - n);
        p[2][3] = 1;  // w = z: the view looks along +z
        p[3][2] = -2 * f * n / (f - n);
    }
    return p;
}

}  // namespace engine
