#include "framework/Components/SmoothRotation.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/ContainerRoot.h"
#include "engine/di/Needs.h"
#include "framework/Managers/UpdateManager.h"

namespace Framework::Components {

void SmoothRotation::Fields(engine::FieldList& f) { f.Add("rotationVector", &SmoothRotation::rotationVector); }

void SmoothRotation::Dependencies(engine::di::Needs<SmoothRotation>& n) { n.Field(&SmoothRotation::updateManager); }

void SmoothRotation::Start() {
    engine::di::ContainerRoot::InjectIntoAll(*this);
    if (updateManager) updateManager->AddTo(this);
}

void SmoothRotation::OnDestroy() {
    if (updateManager) updateManager->RemoveFrom(this);
    updateManager = nullptr;
}

void SmoothRotation::Tick() {
    if (rotationVector == glm::vec3(0)) return;  // no axis
    transform().Rotate(rotationVector, static_cast<float>(engine::Time::deltaTime()), engine::Space::Self);
}

}  // namespace Framework::Components
