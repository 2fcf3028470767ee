#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

class FieldList;
class PhysicsWorld2D;
class Rigidbody2D;

// A shape of the 2D physics world. It belongs to the nearest 2D body on its object or above it;
// without one it is static and follows its transform. Triggers report what enters and leaves.
// Shape fields and scale may change at any time; they are measured again before the next step.
class Collider2D : public Behaviour {
  public:
    ~Collider2D() override;

    bool isTrigger = false;
    glm::vec2 offset{0, 0};

    static void Fields(FieldList& f);

    Rigidbody2D* attachedRigidbody() const { return body_; }
    // Whether the point (world units) is inside the shape as placed in the world.
    bool OverlapPoint(const glm::vec2& point) const;

  protected:
    Collider2D() = default;

    struct ShapeKey {
        float v[4] = {0, 0, 0, 0};
        bool operator==(const ShapeKey&) const = default;
    };
    virtual ShapeKey Key() const = 0;
    // Creates the fixture on `body`: the shape at world scale `scale`, its centre at `centre` and
    // turned by `angle` (radians) in the body's frame.
    virtual b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const glm::vec2& centre, float angle,
                                     const glm::vec2& scale) const = 0;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld2D;
    template <class, class>
    friend class WorldRegistry;

    PhysicsWorld2D* world_ = nullptr;
    int worldIndex_ = -1;
    std::uint64_t id_ = 0;
    Rigidbody2D* body_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a 2D rigid body
    b2Fixture* fixture_ = nullptr;
    bool attachDirty_ = true;
    SceneObject* parentSeen_ = nullptr;
    ShapeKey appliedKey_;
    glm::vec2 appliedScale_{0, 0};
    glm::vec2 appliedOffset_{0, 0};
    bool appliedTrigger_ = false;
    glm::vec2 localCentre_{0, 0};  // in the body's frame
    float localAngle_ = 0;
    std::uint64_t stamp_ = 0;
};

}  // namespace engine
