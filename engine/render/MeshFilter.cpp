/*
 * Exposes the filter's mesh as the field "mesh" for documents.
 */
#include "engine/render/MeshFilter.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Mesh.h"

namespace engine {

void MeshFilter::Fields(FieldList& f) { f.Add("mesh", &MeshFilter::sharedMesh); }

}  // namespace engine
