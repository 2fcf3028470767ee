#pragma once
#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

// Whether a query reports trigger colliders: as the world's setting (on by default), never, always.
enum class QueryTriggers { UseGlobal, Ignore, Collide };

// A ray cast hit. `gameObject` is the collider's object; `transform` is the rigid body's when the
// collider belongs to one, else the collider's.
struct RaycastHit {
    glm::vec3 point{0, 0, 0};
    glm::vec3 normal{0, 0, 0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    SceneObject* gameObject = nullptr;
    Transform* transform = nullptr;
};

}  // namespace engine
