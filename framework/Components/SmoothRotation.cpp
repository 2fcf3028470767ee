#include "framework/Components/SmoothRotation.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/Needs.h"
#include "framework/Managers/UpdateManager.h"

namespace Framework::Components {

void SmoothRotation::Fields(engine::FieldList& f) { f.Add("rotationVector", &SmoothRotation::rotationVector); }

void SmoothRotation::Dependencies(engine::di::Needs<SmoothRotation>& n) { n.Field(&SmoothRotation::updateManager); }

void SmoothRotation::Start() {
    BaseBehavior::Start();  // injection
    if (!updateManager) return;
    updateManager->AddTo(this);
    tickLoop_ = engine::Ref<Managers::UpdateManager>(updateManager);
}

void SmoothRotation::OnDestroy() {
    // When a scene is torn down the tick loop's object may go first; the handle knows.
    if (auto* loop = tickLoop_.get()) loop->RemoveFrom(this);
    tickLoop_.reset();
    updateManager = nullptr;
}

void SmoothRotation::Tick() {
    if (rotationVector == glm::vec3(0)) return;  // no axis
    transform().Rotate(rotationVector, static_cast<float>(engine::Time::deltaTime()), engine::Space::Self);
}

}  // namespace Framework::Components
