#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine {

class FieldList;
class Mesh;

// The mesh its object's MeshRenderer draws (and a MeshCollider's default shape).
class MeshFilter final : public Component {
  public:
    std::shared_ptr<Mesh> sharedMesh;

    static void Fields(FieldList& f);
    // Its state is its field.
    void Rewind() {}
};

}  // namespace engine
