#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;
struct btJointFeedback;

namespace engine {

class FieldList;
class PhysicsWorld;
class Rigidbody;

// Ties its object's rigid body to another (connectedBody), or to the world when none. The joint
// takes hold at the first physics step where both bodies are in the world, at their poses then:
// the anchor (a point of its object, local) and the axis are fixed in both bodies from that moment.
// A joint that breaks stays broken until its object is restarted; those who listen (OnBreak) hear of
// it after the step, so effects can follow.
class Joint : public Component {
  public:
    ~Joint() override;

    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0, 0, 0};

    bool broken() const { return broken_; }
    // Whether the joint holds its bodies now (made, and not broken).
    bool holding() const { return constraint_ != nullptr; }
    // The force the joint applied to its own body in the last step (newtons).
    glm::vec3 lastForce() const;
    // Calls `f` after the step in which the joint breaks. A restart in place keeps the listeners
    // (its behaviours do not start again); a pooled clone's next life forgets them (they do).
    void OnBreak(std::function<void(Joint&)> f) { listeners_.push_back(std::move(f)); }

    // Back as new: unbroken, without listeners, out of the world until the next step brings it in.
    void Rewind();
    // The same, keeping the listeners.
    void RestartInPlace() override;
    static constexpr bool kReentersOnRestart = true;

    // --- used by the physics world ---------------------------------------------------------------
    // Makes the joints whose bodies are both in `world`, lets go of those that lost one, and hands
    // the fields to the solver.
    static void BeforeStep(PhysicsWorld& world, double dt);
    // Breaks the joints that pulled too hard in the step and tells their behaviours.
    static void AfterStep(PhysicsWorld& world);
    // A body leaves the world: joints on it let go first, while it is still whole.
    static void BodyLeaving(PhysicsWorld& world, Rigidbody& body);

  protected:
    Joint();
    static void BaseFields(FieldList& f);
    void OnEnable() override;
    void OnDisable() override;

    // The constraint between a and b (b may be the world's fixed body), both frames at the anchor
    // with their z axis along `axis`.
    virtual std::unique_ptr<btTypedConstraint> Make(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                    const btTransform& frameB) = 0;
    virtual glm::vec3 FrameAxis() const { return {0, 0, 1}; }
    // Hands changed fields to the constraint before a step.
    virtual void Apply(btTypedConstraint&, double) {}
    // Newtons; 0 or infinite: never breaks.
    virtual float BreakForce() const { return 0; }
    btTypedConstraint* constraint() const { return constraint_.get(); }

  private:
    void Drop();
    void TryMake(PhysicsWorld& world);

    std::unique_ptr<btTypedConstraint> constraint_;
    std::unique_ptr<btJointFeedback> feedback_;
    PhysicsWorld* world_ = nullptr;
    btRigidBody* a_ = nullptr;
    btRigidBody* b_ = nullptr;
    bool broken_ = false;
    bool listed_ = false;
    bool justBroke_ = false;
    std::vector<std::function<void(Joint&)>> listeners_;
};

}  // namespace engine
