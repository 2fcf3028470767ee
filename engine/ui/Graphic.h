#pragma once
#include <tuple>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A widget that is drawn in its rectangle; with `raycastTarget` it takes pointer hits.
class Graphic : public Behaviour {
  public:
    using Requires = std::tuple<RectTransform*>;

    Color color = Color::White();
    bool raycastTarget = true;

    static void Fields(FieldList& f);
    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }

  protected:
    Graphic() = default;
};

}  // namespace engine
