#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "framework/Utility/MonoSingleton.h"

namespace engine {
class Camera;
class FieldList;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Framework::Components {

// A single top-down 2D camera: follows its target, leads ahead of it (in its facing direction or
// towards the pointer) and keeps the whole view inside the rectangle of a bounds sprite.
class Camera2DFollowTDS : public Utility::MonoSingleton<Camera2DFollowTDS> {
  public:
    using Requires = std::tuple<engine::Camera*>;

    enum class Mode : int { Player = 0, Cursor = 1 };

    Mode face = Mode::Player;
    engine::Ref<engine::SpriteRenderer> boundsMap;
    bool useBounds = true;
    float smooth = 2.5f;
    float offset = 0;

    engine::Ref<engine::Transform> _target;
    glm::vec3 min{0, 0, 0};
    glm::vec3 max{0, 0, 0};
    glm::vec3 direction{0, 0, 0};
    engine::Camera* cam = nullptr;

    static void Fields(engine::FieldList& f);

    void SetTarget(engine::Transform* newTarget);
    void UseCameraBounds(bool value) { useBounds = value; }
    // The range of the camera centre for which the view stays inside the bounds sprite; taken
    // when the component is enabled.
    void CalculateBounds();
    // The view rectangle centred at the world origin.
    engine::Bounds Camera2DBounds() const;
    glm::vec3 MoveInside(const glm::vec3& current, const glm::vec3& pMin, const glm::vec3& pMax) const;
    // The world point under the pointer at the camera's distance along z.
    glm::vec3 Mouse() const;
    void Follow();

  protected:
    void Init() override {}
    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace Framework::Components
