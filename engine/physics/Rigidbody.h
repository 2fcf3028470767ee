#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/FieldCodec.h"
#include "engine/core/Component.h"

namespace engine {

class Collider;
class FieldList;
class PhysicsWorld;
struct RigidbodyNative;

// How AddForce and AddTorque change the motion: Force and Acceleration act over one physics step
// (Acceleration ignores the mass); Impulse and VelocityChange act at once (VelocityChange ignores
// the mass).
enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

// Axes the solver may not move or turn the body along (world axes). Flags; combine with |.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints f) {
    return (static_cast<int>(set) & static_cast<int>(f)) == static_cast<int>(f);
}

// Constraints in documents: a number, one flag name, or a list of flag names.
template <>
struct FieldCodec<RigidbodyConstraints> {
    static void Read(const Json& j, RigidbodyConstraints& v, ReadContext& c);
    static Json Write(const RigidbodyConstraints& v, WriteContext&) { return static_cast<int>(v); }
    static void Copy(const RigidbodyConstraints& s, RigidbodyConstraints& d, const CopyContext&) { d = s; }
};

// A body the 3D physics world moves. Its shape is made of the colliders on its object and on
// descendants that have no nearer rigid body. A dynamic body writes its pose to the transform after
// every physics step; a kinematic one follows its transform and pushes dynamic bodies on its way.
// Its centre of mass is the object's pivot.
//
// The editor fields may be changed at any time; they take effect before the next physics step.
class Rigidbody final : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1;
    float drag = 0;  // linear: velocity *= 1 / (1 + drag * dt) per step
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    static void Fields(FieldList& f);
    // A pooled clone's body put back as new, out of every world (its fields are copied again
    // next): it keeps the memory of its Bullet body, which is made anew in place when next needed.
    void Rewind();
    // Restarted in place (out of its world then, and back in after): as a new body, as Rewind.
    void RestartInPlace() override { Rewind(); }
    static constexpr bool kReentersOnRestart = true;

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    // Radians per second, world axes.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& w);

    // The body's pose in the world (its object's pivot).
    glm::vec3 position() const;
    glm::quat rotation() const;
    // A kinematic body moves there during the next step, pushing what is in the way; a dynamic
    // body is placed there at once.
    void MovePosition(const glm::vec3& p);
    void MoveRotation(const glm::quat& q);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Pushes the body away from `centre`: `force` when the centre touches or lies inside one of
    // the body's colliders, falling linearly with the distance from the centre to the closest point
    // of its colliders to zero at `radius`, nothing beyond (a body without colliders counts from its
    // centre of mass). Along the line from the centre (lowered by upwardsModifier) to the body's
    // centre of mass; a body exactly at the centre is pushed straight up. A blast stops at walls:
    // nothing when a static collider lies between the centre and that closest point (one the
    // centre lies inside, as the blast's own block, does not count).
    void AddExplosionForce(float force, const glm::vec3& centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // The colliders that make up this body now (as of the last physics update).
    const std::vector<Collider*>& attachedColliders() const { return solids_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    template <class, class>
    friend class WorldRegistry;
    friend class Collider;
    friend class Joint;

    RigidbodyNative& Native() const;
    void ApplyForce(const glm::vec3& f, ForceMode mode);

    mutable std::unique_ptr<RigidbodyNative> native_;  // made on first need
    mutable bool nativeSpent_ = false;                 // native_ is kept from an earlier life: made anew on first need
    PhysicsWorld* world_ = nullptr;
    int worldIndex_ = -1;
    bool inWorld_ = false;
    bool shapeDirty_ = true;
    std::vector<Collider*> solids_;    // in the order of the body's compound shape
    std::vector<Collider*> triggers_;  // trigger colliders that ride on this body
    // What was last handed to the solver, to notice field changes.
    float appliedMass_ = -1;
    float appliedDrag_ = -1;
    float appliedAngularDrag_ = -1;
    int appliedFlags_ = -1;
    std::uint64_t stamp_ = 0;  // transform chain stamp when the body and its transform last agreed
};

}  // namespace engine
