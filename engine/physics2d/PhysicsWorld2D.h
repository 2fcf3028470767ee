#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineModule.h"
#include "engine/physics/ContactPairs.h"
#include "engine/physics/WorldRegistry.h"

class b2World;
class b2Fixture;

namespace engine {

class Engine;
class Collider2D;
class Rigidbody2D;

// The 2D physics world of a running game, on Box2D: metres, gravity (0, -9.81), one step per
// fixed step of the frame loop (after the 3D world), trigger hooks after each step.
class PhysicsWorld2D final : public EngineModule {
  public:
    explicit PhysicsWorld2D(Engine& engine);
    ~PhysicsWorld2D() override;
    void FixedStep(double dt) override;

    glm::vec2 gravity() const;
    void SetGravity(const glm::vec2& g);

    // Brings the world up to date with the scene; runs before every step and every query.
    void Sync();
    // Every collider containing the point on the layers of the mask, in the order Box2D reports.
    int OverlapPoint(const glm::vec2& point, int layerMask, std::vector<Collider2D*>& out);

    b2World& native() { return *world_; }

    // --- used by the components ------------------------------------------------------------------
    void Add(Rigidbody2D& b);
    void Remove(Rigidbody2D& b);
    void Add(Collider2D& c);
    void Remove(Collider2D& c);

  private:
    void Attach(Collider2D& c);
    void Detach(Collider2D& c);
    void MakeFixture(Collider2D& c);
    void DropFixture(Collider2D& c);
    void SyncCollider(Collider2D& c);
    void SyncBody(Rigidbody2D& b);
    void ApplyMass(Rigidbody2D& b);
    void WakeAround(b2Fixture& f);
    void WriteBack();
    void CollectAndDeliver();
    void DeliverEnded(const std::vector<ContactPairs<Collider2D>::Pair>& ended);
    static void DeliverToSide(Collider2D& self, Collider2D& other, bool enter);

    std::unique_ptr<b2World> world_;
    WorldRegistry<Rigidbody2D, Collider2D> registry_{128, 256};
    ContactPairs<Collider2D> pairs_;
};

}  // namespace engine
