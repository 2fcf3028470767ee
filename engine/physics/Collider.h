#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/math/Bounds.h"

class btCollisionShape;
class btTransform;

namespace engine {

class FieldList;
class PhysicsWorld;
class Rigidbody;
class SceneObject;
struct ColliderNative;

// A shape in the 3D physics world. It belongs to the nearest rigid body on its object or above it;
// without one it is static and follows its transform when code moves it. A trigger reports what
// enters and leaves it and pushes nothing. Disabling the collider, or deactivating or destroying
// its object, takes it out of the world at once.
//
// Shape fields (centre, size, radius, …) and the object's scale may change at any time; the shape
// is measured again before the next physics step.
class Collider : public Behaviour {
  public:
    // A clone restarted in place takes its colliders out of the world and puts them back in order.
    static constexpr bool kReentersOnRestart = true;
    ~Collider() override;

    // isTrigger and material: declared at the end, see there.

    static void Fields(FieldList& f);

    // The rigid body this collider belongs to, or null when static (as of the last physics update).
    Rigidbody* attachedRigidbody() const { return body_; }
    // World-space box around the shape as placed in the world; empty (zero size at the object's
    // position) while the collider is out of the world.
    Bounds bounds() const;
    // The point of the shape nearest to `point`, as placed in the world: `point` itself when it lies
    // inside; the object's position while the collider is out of the world.
    glm::vec3 ClosestPoint(const glm::vec3& point) const;

  protected:
    Collider();
    // The subclass's shape fields (centre included; those Key() and Center() read), `first` to
    // `end` in its own layout, whole 4-byte words. The physics sync compares their bytes with the
    // ones it last applied, instead of asking Key() and Center() of every collider every step.
    void WatchShapeFields(const void* first, const void* end);

    // For the Rewind of a pooled clone's collider (each collider class declares its own): back to
    // a new collider's state, out of every world, keeping its Bullet object and shape for the next
    // life, which then makes neither again unless its shape differs.
    void RewindCollider();
    // Restarted in place (out of its world then, and back in after): as a new collider.
    void RestartInPlace() override { RewindCollider(); }

    // The shape's parameters besides centre and scale, for noticing changes.
    struct ShapeKey {
        float v[6] = {0, 0, 0, 0, 0, 0};
        const void* ptr = nullptr;
        bool operator==(const ShapeKey&) const = default;
    };
    virtual ShapeKey Key() const = 0;
    // The shape's centre in the object's own space (scaled with it).
    virtual glm::vec3 Center() const { return {0, 0, 0}; }
    // The shape at a world scale of `scale`, centred on the origin.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const = 0;
    // Changes an existing shape in place when its kind allows; false: make a new one.
    virtual bool Resize(btCollisionShape& /*shape*/, const glm::vec3& /*scale*/) const { return false; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    template <class, class>
    friend class WorldRegistry;
    friend class Rigidbody;

    // Where the shape is in the world now (it must be attached).
    void PlacedPose(btTransform& out) const;

    // What the last full sync saw, byte for byte: the shape fields and the material's values.
    // Valid only after a full sync that left nothing to apply and found no NaN (which compares
    // unequal to itself and so is looked at again every step).
    static constexpr int kWatchedWords = 8;
    struct MaterialSeen {
        float friction, bounce;
        int frictionCombine, bounceCombine;
    };
    // True when nothing the sync applies differs from what it saw last.
    bool SameAsSeen() const;
    void NoteSeen();

    std::unique_ptr<ColliderNative> native_;
    PhysicsWorld* world_ = nullptr;
    int worldIndex_ = -1;
    std::uint64_t id_ = 0;       // stable order of contact pairs
    Rigidbody* body_ = nullptr;  // the body it is part of (solid) or rides on (trigger)
    int childIndex_ = -1;        // in the body's compound shape, -1 when the shape is used alone
    SceneObject* parentSeen_ = nullptr;
    ShapeKey appliedKey_;
    glm::vec3 appliedScale_{0, 0, 0};
    glm::vec3 appliedCenter_{0, 0, 0};
    float appliedFriction_ = -1;
    float appliedBounce_ = -1;
    int appliedCombine_ = -1;
    std::uint64_t stamp_ = 0;        // transform stamp of what placed it last
    std::uint64_t syncedChain_ = 0;  // stamp of its whole chain of transforms at the last full sync
    MaterialSeen seenMaterialValues_{};

  public:
    // Last in the class, beside the sync's copy of what it saw and just before the subclass's
    // shape fields: the sync of every step reads these together, a cache line or two a collider.
    std::shared_ptr<PhysicMaterial> material;  // none: the default material
    bool isTrigger = false;

  private:
    bool attached_ = false;    // placed in the world (as a static object, a body part or a rider)
    bool attachDirty_ = true;  // which body it belongs to must be worked out again
    bool appliedTrigger_ = false;
    bool seenValid_ = false;
    int watchedWords_ = 0;
    const unsigned char* watched_ = nullptr;
    const PhysicMaterial* seenMaterial_ = nullptr;
    std::uint32_t seenShape_[kWatchedWords] = {};
};

inline bool Collider::SameAsSeen() const {
    if (!seenValid_) return false;
    // The sizes the engine's colliders have, compared in a few wide loads.
    switch (watchedWords_) {
        case 4:
            if (std::memcmp(watched_, seenShape_, 16) != 0) return false;
            break;
        case 6:
            if (std::memcmp(watched_, seenShape_, 24) != 0) return false;
            break;
        default:
            if (std::memcmp(watched_, seenShape_, 4 * static_cast<std::size_t>(watchedWords_)) != 0) return false;
    }
    const PhysicMaterial* m = material.get();
    if (m != seenMaterial_) return false;
    if (!m) return true;
    const MaterialSeen now{m->dynamicFriction, m->bounciness, static_cast<int>(m->frictionCombine),
                           static_cast<int>(m->bounceCombine)};
    return std::memcmp(&now, &seenMaterialValues_, sizeof now) == 0;
}

}  // namespace engine
