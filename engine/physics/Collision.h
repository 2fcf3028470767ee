#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

// One point of a solid contact, seen from the receiving side: the normal points from the other
// collider towards this one; separation is negative while the shapes overlap.
struct ContactPoint {
    glm::vec3 point{0, 0, 0};
    glm::vec3 normal{0, 0, 0};
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a collision hook is told about the other side. `gameObject` is the other collider's object;
// `transform` is the other rigid body's transform when it has one, else the collider's.
// Exit hooks carry no contact points.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    SceneObject* gameObject = nullptr;
    Transform* transform = nullptr;
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
