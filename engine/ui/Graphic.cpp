/*
 * Registers the colour and hit-test fields, which Image adds ahead of its own.
 */
#include "engine/ui/Graphic.h"

namespace engine {

void Graphic::Fields(FieldList& f) {
    f.Add("color", &Graphic::color);
    f.Add("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
