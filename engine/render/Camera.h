#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"

namespace engine {

class FieldList;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view of the world from its object, looking along the object's forward (+z) axis, into its
// viewport rectangle of the screen. Screen points are in pixels from the bottom left of the whole
// screen; viewport points run 0…1 across the camera's own rectangle; their z is a distance in
// world units along the view direction.
class Camera final : public Behaviour {
  public:
    float fieldOfView = 60;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 1};
    float depth = 0;  // cameras draw in rising depth
    int cullingMask = ~0;
    // The viewport: x, y, width, height as fractions of the screen, from its bottom left. The part
    // outside the screen is cut off.
    glm::vec4 rect{0, 0, 1, 1};

    static void Fields(FieldList& f);

    // Width over height of the viewport.
    float aspect() const;
    // The viewport in screen pixels: x, y, width, height (at least one pixel each way).
    glm::ivec4 pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // The enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();
    // The enabled cameras, by depth.
    static std::vector<Camera*> allCameras();

    // A ray from the near plane through the screen point (its z is ignored).
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // As above, in 0…1 across the view instead of pixels.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    Ray ViewportPointToRay(const glm::vec3& viewport) const;

    // World space to this camera's space: x right, y up, z along the view (scale ignored).
    glm::mat4 worldToCameraMatrix() const;
    // This camera's space to OpenGL clip space (depth -1 at the near plane, 1 at the far one).
    glm::mat4 projectionMatrix() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderWorld;
    // The camera-space point that a viewport point at distance z along the view stands for.
    glm::vec3 ViewportToCamera(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewport(const glm::vec3& screen) const;
    int listIndex_ = -1;
};

}  // namespace engine
