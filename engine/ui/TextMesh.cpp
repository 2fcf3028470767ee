/*
 * Binds the settings of a 3D text to named editor fields, with its anchor read by name.
 */
#include "engine/ui/TextMesh.h"

namespace engine {

void TextMesh::Fields(FieldList& f) {
    f.Add("text", &TextMesh::text);
    f.Add("fontSize", &TextMesh::fontSize);
    f.Add("characterSize", &TextMesh::characterSize);
    f.Add("color", &TextMesh::color);
    AddTextAnchorField(f, "anchor", &TextMesh::anchor);
    f.Add("keepUpright", &TextMesh::keepUpright);
}

}  // namespace engine
