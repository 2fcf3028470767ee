/*
 * Registers the label's fields after those of Graphic, with the alignment read by name.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::Fields(FieldList& f) {
    Graphic::Fields(f);
    f.Add("text", &Text::text);
    f.Add("fontSize", &Text::fontSize);
    AddTextAnchorField(f, "alignment", &Text::alignment);
    f.Add("font", &Text::font);
}

}  // namespace engine
