#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"

namespace engine {

class FieldList;
class Material;

// Something the frontend draws. Its materials are shared assets until `material()` is asked for:
// then the renderer gets its own copy of the first one, so that changing it (colour, texture
// offset) changes this renderer only.
class Renderer : public Behaviour {
  public:
    ~Renderer() override;

    std::vector<std::shared_ptr<Material>> sharedMaterials;
    int sortingOrder = 0;  // among sprites: higher draws later

    static void Fields(FieldList& f);

    std::shared_ptr<Material> sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front(); }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own first material (made from the shared one, or a default one, on first use).
    Material& material();
    void SetMaterial(std::shared_ptr<Material> m);

    // The box the renderer covers in the world.
    virtual Bounds bounds() const = 0;

  protected:
    Renderer() = default;
    // A pooled clone reused: its materials came from the source again, none is its own copy.
    void RewindRenderer() { ownsFirst_ = false; }
    void RestartInPlace() override { RewindRenderer(); }
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderWorld;
    int listIndex_ = -1;
    bool ownsFirst_ = false;  // sharedMaterials[0] is this renderer's own copy
};

}  // namespace engine
