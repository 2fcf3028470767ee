#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// Holds its body still against the connected one (or the world) as it was when the joint took
// hold; lets go for good when it has to pull or push harder than breakForce.
class FixedJoint final : public Joint {
  public:
    float breakForce = 0;  // newtons; 0 or infinite: never breaks

    static void Fields(FieldList& f);
    // The registry looks for these on the class itself.
    void Rewind() { Joint::Rewind(); }

  protected:
    std::unique_ptr<btTypedConstraint> Make(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                            const btTransform& frameB) override;
    float BreakForce() const override { return breakForce; }
};

}  // namespace engine
