#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// Lets its body turn about one axis through the anchor (axis local to its object), optionally
// between two angles and driven by a motor. Angles are in degrees from the pose the joint took
// hold in, positive counter-clockwise about the axis.
class HingeJoint final : public Joint {
  public:
    glm::vec3 axis{0, 0, 1};
    bool useLimits = false;
    float minAngle = -90;
    float maxAngle = 90;
    bool useMotor = false;
    float motorSpeed = 0;  // degrees per second
    float motorForce = 0;  // the most torque the motor gives (N m)

    static void Fields(FieldList& f);
    // The registry looks for it on the class itself.
    void Rewind() { Joint::Rewind(); }
    // The angle now (degrees), 0 while the joint does not hold.
    float angle() const;

  protected:
    std::unique_ptr<btTypedConstraint> Make(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                            const btTransform& frameB) override;
    glm::vec3 FrameAxis() const override { return axis; }
    void Apply(btTypedConstraint& c, double dt) override;
};

}  // namespace engine
