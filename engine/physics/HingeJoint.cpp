/*
 * Builds a Bullet hinge about the z axis of the frames that Joint prepares, then hands over limits
 * and motor settings before a step, so edits to those fields work while the joint holds. The axis
 * is read only when the constraint is made.
 */
#include "engine/physics/HingeJoint.h"

#include <glm/gtc/constants.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/PhysicsNative.h"

namespace engine {

void HingeJoint::Fields(FieldList& f) {
    BaseFields(f);
    f.Add("axis", &HingeJoint::axis);
    f.Add("useLimits", &HingeJoint::useLimits);
    f.Add("minAngle", &HingeJoint::minAngle);
    f.Add("maxAngle", &HingeJoint::maxAngle);
    f.Add("useMotor", &HingeJoint::useMotor);
    f.Add("motorSpeed", &HingeJoint::motorSpeed);
    f.Add("motorForce", &HingeJoint::motorForce);
}

std::unique_ptr<btTypedConstraint> HingeJoint::Make(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                    const btTransform& frameB) {
    return std::make_unique<btHingeConstraint>(a, b, frameA, frameB, false);
}

float HingeJoint::angle() const {
    auto* h = static_cast<btHingeConstraint*>(constraint());
    return h ? static_cast<float>(glm::degrees(h->getHingeAngle())) : 0.0f;
}

void HingeJoint::Apply(btTypedConstraint& c, double dt) {
    auto& h = static_cast<btHingeConstraint&>(c);
    if (useLimits) {
        // The two angles may be given in either order: 30 and -30 limit the hinge to -30..30
        // degrees.
        const double lo = glm::radians(static_cast<double>(std::min(minAngle, maxAngle)));
        const double hi = glm::radians(static_cast<double>(std::max(minAngle, maxAngle)));
        h.setLimit(lo, hi);
    } else {
        h.setLimit(1, -1);  // low above high: free
    }
    if (useMotor && motorForce > 0) {
        // Bullet limits a motor by impulse per step, so torque is multiplied by the step: 10 N m
        // over 0.02 s allows 0.2.
        h.enableAngularMotor(true, glm::radians(static_cast<double>(motorSpeed)), motorForce * dt);
        // A sleeping body would ignore the motor, so both are woken; a body without inverse mass
        // cannot move and is left alone.
        h.getRigidBodyA().activate();
        if (h.getRigidBodyB().getInvMass() > 0) h.getRigidBodyB().activate();
    } else {
        h.enableMotor(false);
    }
}

}  // namespace engine
