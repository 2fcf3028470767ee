#pragma once
#include <glm/glm.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Dragging over it moves its content, clamped so that a content larger than the viewport always
// covers it and a smaller one stays at the viewport's top (or left) edge.
class ScrollRect final : public Behaviour {
  public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: its own rectangle
    bool horizontal = true;
    bool vertical = true;

    static void Fields(FieldList& f);

    // Moves the content by a drag of `screenDelta` pixels, then clamps it.
    void Scroll(glm::vec2 screenDelta);
    // Brings the content back inside its bounds; done at the end of every frame as well.
    void Clamp();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    RectTransform* View() const;
};

}  // namespace engine
