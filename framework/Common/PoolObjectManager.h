#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Framework::Common {

// A ready-made pool user: makes one pool of indicators before its first frame step and spawns
// them at a point or at a random point near it.
class PoolObjectManager : public engine::Behaviour {
  public:
    std::shared_ptr<engine::Template> indiTemplate;
    int indicatorPoolSize = 0;

    static void Fields(engine::FieldList& f) {
        f.Add("indiTemplate", &PoolObjectManager::indiTemplate);
        f.Add("indicatorPoolSize", &PoolObjectManager::indicatorPoolSize);
        f.Add("indicatorId", &PoolObjectManager::indicatorId);
    }

    void CreateIndiOnPos(const glm::vec3& _pos);
    // At (p.x + u·r, p.y + v·r, 0) with u then v uniform in [0, 1]: the square of side r above and
    // to the right of p, always at z = 0.
    void CreateIndiOnRandomPosInRadius(const glm::vec3& _pos, float _radius);

    engine::SceneObject* lastIndicator() const { return indiObject.get(); }

  protected:
    void Start() override;

    // The indicator spawned last.
    engine::Ref<engine::SceneObject> indiObject;
    // The pool key.
    std::string indicatorId;
};

}  // namespace Framework::Common
