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
          {{"Skybox", CameraClearFlags::Skybox}, {"SolidColor", CameraClearFlags::SolidColor},
           {"Depth", CameraClearFlags::Depth}, {"Nothing", CameraClearFlags::Nothing}});
    f.Add("backgroundColor", &Camera::backgroundColor);
    f.Add("depth", &Camera::depth);
    f.Add("cullingMask", &Camera::cullingMask);
}

void Camera::OnEnable() { Engine::Current().Module<RenderWorld>().Add(*this); }

void Camera::OnDisable() {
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
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }
int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

glm::vec3 Camera::ViewportToCamera(const glm::vec3& vp) const {
    const float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1;
    if (orthographic) return {nx * orthographicSize * aspect(), ny * orthographicSize, vp.z};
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
        nx = c.x / (c.z * tn * aspect());
        ny = c.y / (c.z * tn);
    }
    return {(nx + 1) / 2, (ny + 1) / 2, c.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& s) const {
    return ViewportToWorldPoint({s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z});
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 vp = WorldToViewportPoint(world);
    return {vp.x * static_cast<float>(pixelWidth()), vp.y * static_cast<float>(pixelHeight()), vp.z};
}

Ray Camera::ViewportPointToRay(const glm::vec3& vp) const {
    const Transform& t = transform();
    const glm::quat r = t.rotation();
    const glm::vec3 onNear = ViewportToCamera({vp.x, vp.y, nearClipPlane});
    const glm::vec3 dir = orthographic ? glm::vec3(0, 0, 1) : onNear;
    return Ray(t.position() + r * onNear, r * dir);
}

Ray Camera::ScreenPointToRay(const glm::vec3& s) const {
    return ViewportPointToRay({s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), 0});
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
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
        p[2][2] = (f + n) / (f - n);
        p[2][3] = 1;  // w = z: the view looks along +z
        p[3][2] = -2 * f * n / (f - n);
    }
    return p;
}

}  // namespace engine
