#pragma once
#include <glm/glm.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"

namespace engine {
class Rigidbody;
}

// Level-local motion of a kinematic block: back and forth along `travel` (a full swing every
// `period` seconds) and a steady turn about z, so what it meets is pushed the physical way.
class KinematicMotion : public engine::Behaviour {
public:
    glm::vec3 travel{0, 0, 0};  // from the start position to the far end
    float period = 4;
    float turnSpeed = 0;  // degrees per second about z

    static void Fields(engine::FieldList& f);

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Rigidbody* body_ = nullptr;
    glm::vec3 origin_{0, 0, 0};
    float baseAngle_ = 0;
    double elapsed_ = 0;
};
