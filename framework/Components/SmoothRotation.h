#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "framework/Common/BaseBehavior.h"
#include "framework/Interfaces/ITick.h"

namespace engine {
class FieldList;
namespace di {
template <class T>
class Needs;
}
}  // namespace engine

namespace Framework::Managers {
class UpdateManager;
}

namespace Framework::Components {

// Turns its object at one degree per second of game time about `rotationVector` in its own
// space, ticked by the UpdateManager from its first frame until it is destroyed (also while its
// object is inactive).
class SmoothRotation : public Common::BaseBehavior, public Interfaces::ITick {
  public:
    glm::vec3 rotationVector{0, 0, 0};
    Managers::UpdateManager* updateManager = nullptr;

    static void Fields(engine::FieldList& f);
    static void Dependencies(engine::di::Needs<SmoothRotation>& n);

    void Tick() override;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Ref<Managers::UpdateManager> tickLoop_;  // the injected loop, watched for its end
};

}  // namespace Framework::Components
