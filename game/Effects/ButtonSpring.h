#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Engine;
}

// Buttons that give under the finger: the button held down shrinks a little, and springs back
// past its size when let go, settling at its own size (buttons rest at scale 1). Only the look
// moves; the button takes its click as before.
class ButtonSpring final : public engine::EngineModule {
  public:
    explicit ButtonSpring(engine::Engine& e);
    ~ButtonSpring() override;

    static constexpr float kPressed = 0.9f;
    static constexpr float kSpringSeconds = 0.35f;

    void AfterUpdate() override;
    bool Springing(const engine::Transform& t) const;

  private:
    struct Spring {
        engine::Ref<engine::Transform> target;
        float from, age;
    };
    engine::Engine& engine_;
    engine::Ref<engine::Transform> held_;
    float heldScale_ = 1;
    std::vector<Spring> springs_;
};
