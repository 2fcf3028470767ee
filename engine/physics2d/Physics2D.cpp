/*
 * Forwards static queries and settings to the 2D world of the current engine. The world is looked
 * up on each call, so nothing is cached here.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/core/Engine.h"
#include "engine/physics2d/PhysicsWorld2D.h"

namespace engine {

namespace {
PhysicsWorld2D& World2D() { return Engine::Current().Module<PhysicsWorld2D>(); }
}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(const glm::vec2& point, int layerMask) {
    std::vector<Collider2D*> out;
    World2D().OverlapPoint(point, layerMask, out);
    return out;
}

// The world clears the list before filling it, so earlier results are dropped and do not add to
// the count.
int Physics2D::OverlapPointNonAlloc(const glm::vec2& point, std::vector<Collider2D*>& results, int layerMask) {
    return World2D().OverlapPoint(point, layerMask, results);
}

Collider2D* Physics2D::OverlapPoint(const glm::vec2& point, int layerMask) {
    std::vector<Collider2D*> out;
    World2D().OverlapPoint(point, layerMask, out);
    // First in the order of the report, which says nothing about depth or distance.
    return out.empty() ? nullptr : out.front();
}

glm::vec2 Physics2D::gravity() { return World2D().gravity(); }
void Physics2D::SetGravity(const glm::vec2& g) { World2D().SetGravity(g); }

}  // namespace engine
