/*
 * Computes the world box of the drawn mesh by transforming the mesh's own bounds, or gives a
 * zero-size box at the object's position when there is no mesh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    const MeshFilter* mf = GetComponent<MeshFilter>();
    if (!mf || !mf->sharedMesh) return Bounds(transform().position(), glm::vec3(0));
    return mf->sharedMesh->bounds.Transformed(transform().localToWorldMatrix());
}

}  // namespace engine
