/*
 * Computes the pose from the start pose and the elapsed time at each physics step, so rounding
 * errors in position do not build up.
 */
#include "game/Level/KinematicMotion.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

void KinematicMotion::Fields(engine::FieldList& f) {
    f.Add("travel", &KinematicMotion::travel);
    f.Add("period", &KinematicMotion::period);
    f.Add("turnSpeed", &KinematicMotion::turnSpeed);
}

void KinematicMotion::Awake() {
    body_ = GetComponent<engine::Rigidbody>();
    origin_ = transform().position();
    baseAngle_ = transform().eulerAngles().z;
}

void KinematicMotion::FixedUpdate() {
    elapsed_ += engine::Time::fixedDeltaTime();
    // A period of zero or less holds the block at its origin, though it still turns.
    const double phase = period > 0 ? elapsed_ / period : 0;
    // 0 → 1 → 0 over one period, easing at the ends.
    const float s = static_cast<float>(0.5 - 0.5 * std::cos(phase * 2 * 3.14159265358979));
    // With period 4, one second gives s = 0.5, two give 1 and four give 0 again.
    const glm::vec3 p = origin_ + travel * s;
    const glm::quat q = engine::Euler({0, 0, baseAngle_ + turnSpeed * static_cast<float>(elapsed_)});
    if (body_) {
        body_->MovePosition(p);
        body_->MoveRotation(q);
    } else {
        transform().SetPositionAndRotation(p, q);
    }
}
