#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

class b2Body;

namespace engine {

class Collider2D;
class FieldList;
class PhysicsWorld2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
// Force acts over one physics step; Impulse at once.
enum class ForceMode2D { Force, Impulse };

// A body of the 2D physics world, in the world's xy plane (z is kept as it is and ignored). Its
// shape is made of the 2D colliders on its object and below it that have no nearer 2D body.
// Dynamic bodies write their position and z rotation to the transform after each step; a
// kinematic body follows its transform, moving through the step so that it pushes.
class Rigidbody2D final : public Component {
  public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;
    float gravityScale = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;

    static void Fields(FieldList& f);

    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    glm::vec2 velocity() const;
    void SetVelocity(const glm::vec2& v);
    // Degrees per second, anticlockwise as seen from the camera.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    glm::vec2 position() const;
    float rotation() const;  // degrees

    void AddForce(const glm::vec2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    bool IsSleeping() const;
    void WakeUp();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld2D;
    template <class, class>
    friend class WorldRegistry;
    friend class Collider2D;

    b2Body* body_ = nullptr;
    PhysicsWorld2D* world_ = nullptr;
    int worldIndex_ = -1;
    std::vector<Collider2D*> colliders_;
    glm::vec2 pendingVelocity_{0, 0};
    float pendingAngular_ = 0;
    glm::vec2 pendingForce_{0, 0};
    float pendingTorque_ = 0;
    bool massDirty_ = true;
    float appliedMass_ = -1;
    int appliedType_ = -1;
    float appliedGravity_ = -1, appliedDrag_ = -1, appliedAngularDrag_ = -1;
    int appliedFreeze_ = -1;
    bool kinematicMove_ = false;
    glm::vec2 kinematicTarget_{0, 0};
    float kinematicAngle_ = 0;
    glm::vec2 writtenPos_{0, 0};
    float writtenAngle_ = 0;
    std::uint64_t stamp_ = 0;
};

}  // namespace engine
