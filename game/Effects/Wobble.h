#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Engine;
}

// Short dying wobbles of objects' looks (a strong block that holds when tapped): a turn about the
// view's axis that swings back and forth and settles where it began. A look whose object goes (a
// level restarted) is dropped.
class Wobbles final : public engine::EngineModule {
  public:
    explicit Wobbles(engine::Engine&) {
        running_.reserve(16);
        SetIdle(kAfterUpdatePhase, true);
    }

    static constexpr float kSeconds = 0.45f;

    // Starts (or starts again) a wobble of `look` of up to `degrees`.
    void Start(engine::Transform& look, float degrees);
    bool Wobbling(const engine::Transform& look) const;
    void AfterUpdate() override;

  private:
    struct Running {
        engine::Ref<engine::Transform> look;
        glm::quat rest;
        float degrees, age;
    };
    std::vector<Running> running_;
};
