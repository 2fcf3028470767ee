#pragma once
#include <glm/glm.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"

namespace engine {

class RectTransform;

// A second placement of a widget for a screen wider than tall. The RectTransform's own values are
// the upright layout; while the screen is in landscape these take their place, and when it turns
// upright again the upright ones come back. Applied when the object becomes active and whenever
// the screen's orientation changes, before the frame's other hooks read the layout.
class LandscapeLayout final : public Behaviour {
  public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0, 0};
    glm::vec2 sizeDelta{100, 100};

    static void Fields(FieldList& f);

    // True while the engine's screen is wider than tall.
    static bool IsLandscape();
    // Puts the placement that suits the screen now on the RectTransform.
    void Apply();

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    struct Placement {
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    Placement upright_{};
    bool captured_ = false;
    int applied_ = -1;  // 1 landscape, 0 upright, -1 not yet
};

}  // namespace engine
