#pragma once
#include <cstddef>
#include <string>

namespace engine {

class SceneObject;

// What one level may ask of the 3D physics world, checked on its template before it is cloned,
// so that a level the world could not step (thousands of bodies, or many piled on one spot,
// whose contacts would take gigabytes) is refused with the reason instead.
struct PhysicsBudget {
    // Colliders in the level, static ones included.
    static constexpr std::size_t kMaxColliders = 1000;
    // Pairs of colliders, one of them on a rigid body, whose boxes overlap or touch as the level
    // starts: each is a contact the world keeps. A tight 3D stack of the most colliders has about
    // 13 a collider.
    static constexpr std::size_t kMaxTouchingPairs = 20000;

    // Throws ContentError naming `shown` and what is over the budget.
    static void Check(const SceneObject& root, const std::string& shown);
};

}  // namespace engine
