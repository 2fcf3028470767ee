/*
 * Walks an object tree, turns each collider within the cap into a box in world space, then sweeps
 * the boxes along x to count the pairs that overlap. Collect fills the list and Check judges it.
 * The collider count has to be tested before the sweep, because Collect gives up part way once
 * over the cap, and because that cap bounds the pair loops: 1000 boxes make at most 499500 pairs.
 * Either limit ends the work with a ContentError.
 */
#include "engine/physics/PhysicsBudget.h"

#include <algorithm>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

struct Box {
    glm::vec3 min, max;
    bool moving;
};

// The collider's shape as a box in its object's own space.
Bounds LocalBox(const Collider& c) {
    if (auto* b = dynamic_cast<const BoxCollider*>(&c)) return Bounds(b->center, glm::abs(b->size));
    if (auto* s = dynamic_cast<const SphereCollider*>(&c)) return Bounds(s->center, glm::vec3(2 * std::abs(s->radius)));
    if (auto* k = dynamic_cast<const CapsuleCollider*>(&c)) {
        glm::vec3 size(2 * std::abs(k->radius));
        // Direction picks the long axis, and height includes the round ends: radius 0.5, height 2
        // and direction 1 give (1, 2, 1). A height below the diameter leaves the diameter.
        if (k->direction >= 0 && k->direction < 3) size[k->direction] = std::max(size[k->direction], std::abs(k->height));
        return Bounds(k->center, size);
    }
    // A mesh collider without a mesh falls through to the unit box below.
    if (auto* m = dynamic_cast<const MeshCollider*>(&c); m && m->sharedMesh) return m->sharedMesh->bounds;
    return Bounds(glm::vec3(0), glm::vec3(1));
}

void Collect(const SceneObject& o, const glm::mat4& parent, bool underBody, std::vector<Box>& out, std::size_t& colliders) {
    const glm::mat4 world = parent * o.transform().localMatrix();
    // Inherited downwards, so a collider on a child of a body counts as moving too.
    const bool body = underBody || o.GetComponent<Rigidbody>() != nullptr;
    for (const auto& comp : o.components()) {
        const auto* c = dynamic_cast<const Collider*>(comp.get());
        if (!c) continue;
        // Counted to one past the cap: past it the level is refused whatever else it holds.
        if (++colliders > PhysicsBudget::kMaxColliders) return;
        const Bounds b = LocalBox(*c).Transformed(world);
        out.push_back({b.min(), b.max(), body});
    }
    for (int i = 0; i < o.childCount() && colliders <= PhysicsBudget::kMaxColliders; ++i)
        Collect(o.child(i), world, body, out, colliders);
}

}  // namespace

void PhysicsBudget::Check(const SceneObject& root, const std::string& shown) {
    std::vector<Box> boxes;
    std::size_t colliders = 0;
    Collect(root, glm::mat4(1), false, boxes, colliders);
    if (colliders > kMaxColliders)
        throw ContentError(shown + ": more than " + std::to_string(kMaxColliders) + " colliders, more than a level may hold");
    // Sweep along x: each box meets only the ones that start before it ends.
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.min.x < b.min.x; });
    std::size_t pairs = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size() && boxes[j].min.x <= boxes[i].max.x; ++j) {
            const Box &a = boxes[i], &b = boxes[j];
            // Two static boxes are not counted. The comparisons are strict, so boxes that share
            // just a face still count.
            if (!(a.moving || b.moving) || a.min.y > b.max.y || b.min.y > a.max.y || a.min.z > b.max.z || b.min.z > a.max.z)
                continue;
            if (++pairs > kMaxTouchingPairs)
                throw ContentError(
                    shown + ": more than " + std::to_string(kMaxTouchingPairs) +
                    " pairs of bodies touch as the level starts (bodies piled on one spot?), more than a level may hold");
        }
}

}  // namespace engine
