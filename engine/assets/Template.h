#pragma once
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"

namespace engine {

class SceneObject;

// A template document ("Levels/3" → Levels/3.json): one object tree, built once into an inert
// prototype that clones copy.
class Template final : public Asset {
  public:
    explicit Template(std::unique_ptr<SceneObject> prototype);
    ~Template() override;
    const SceneObject& prototype() const { return *prototype_; }
    // For code that adjusts a loaded template in memory (the object pool marks its templates):
    // clones made afterwards carry the change. The prototype stays inert, so no hooks run.
    SceneObject& EditablePrototype() { return *prototype_; }

    static std::shared_ptr<Template> LoadAsset(const AssetSource& source);

  private:
    std::unique_ptr<SceneObject> prototype_;
};

}  // namespace engine
