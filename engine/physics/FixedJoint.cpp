/*
 * Adds breakForce to the shared joint fields and builds a Bullet fixed constraint from the two
 * anchor frames; breaking itself is decided in Joint::AfterStep, not by Bullet.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/PhysicsNative.h"

namespace engine {

void FixedJoint::Fields(FieldList& f) {
    BaseFields(f);
    f.Add("breakForce", &FixedJoint::breakForce);
}

std::unique_ptr<btTypedConstraint> FixedJoint::Make(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                    const btTransform& frameB) {
    return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}

}  // namespace engine
