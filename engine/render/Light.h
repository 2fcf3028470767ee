#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

class FieldList;

enum class LightType { Directional };

// The scene's light: shines along its object's forward axis.
class Light final : public Behaviour {
  public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1;

    static void Fields(FieldList& f);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderWorld;
    int listIndex_ = -1;
};

}  // namespace engine
