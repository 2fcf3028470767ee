#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// Draws its object's MeshFilter mesh with its materials (one a submesh; ours have one).
class MeshRenderer final : public Renderer {
  public:
    static void Fields(FieldList& f) { Renderer::Fields(f); }
    void Rewind() { RewindRenderer(); }
    Bounds bounds() const override;
};

}  // namespace engine
