/*
 * Spins an object in place, a little each frame while the effect is on. StartEffect records the
 * pose that Reset puts back, so a start must come before a reset.
 */
#include "framework/Components/RotateAround.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Framework::Components {

void RotateAround::Fields(engine::FieldList& f) {
    MoveEffect::Fields(f);
    f.Add("rotateSpeeed", &RotateAround::rotateSpeeed);
    f.Add("aroundPoint", &RotateAround::aroundPoint);
    f.Add("direction", &RotateAround::direction);
}

void RotateAround::StartEffect() {
    effectIsOn = true;
    startPos = transform().position();
    startRot = transform().rotation();
}

// Leaves effectIsOn alone: a running effect goes on turning from the restored pose.
void RotateAround::Reset() {
    transform().SetPosition(startPos);
    transform().SetRotation(startRot);
}

void RotateAround::SetAroundPointPosition(const glm::vec3& position) {
    if (aroundPoint) aroundPoint->SetPosition(position);
}

void RotateAround::Update() {
    if (!effectIsOn || !aroundPoint) return;
    const glm::vec3 axis = aroundPoint->position();
    if (axis == glm::vec3(0)) return;  // no direction to turn about
    // The pivot is the object's own position, so only its rotation changes. At speed 90, a 0.02 s
    // frame turns it 1.8 degrees.
    transform().RotateAround(transform().position(), axis, rotateSpeeed * static_cast<float>(engine::Time::smoothDeltaTime()));
}

}  // namespace Framework::Components
