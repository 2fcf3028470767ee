#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Cloner.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Recycler.h"

namespace engine {

class Engine;
class SceneObject;
class Template;
class Transform;

// Clones of one template that are reused instead of freed: a clone taken from the pool is a live
// object like any other; when it is destroyed, the pool takes it back at the end of the frame and
// puts it back as a fresh clone (Cloner::Rewind): the next Take clones nothing. A class that keeps
// memory across lives (scratch lists, physics objects) declares its own Rewind. Objects of the clone destroyed
// on their own come back with it; objects added to it are freed. A clone whose objects were moved
// out of it, or whose components were added or removed, is freed instead; the pool then clones
// anew.
class ClonePool final : public Recycler {
  public:
    explicit ClonePool(std::shared_ptr<Template> t);
    ~ClonePool();
    ClonePool(const ClonePool&) = delete;
    ClonePool& operator=(const ClonePool&) = delete;

    // The current engine's pool of a template (made on first use, kept as long as the engine).
    static ClonePool& For(const std::shared_ptr<Template>& t);

    // Makes clones until `count` wait ready: a level start pre-warms what its frames will take.
    void Reserve(std::size_t count);
    // A clone made live, as Instantiate makes one: under `parent` (none: a root of the active
    // scene) at the template's own local transform, or placed at a world position and rotation.
    SceneObject& Take(Transform* parent = nullptr);
    SceneObject& Take(const glm::vec3& position, const glm::quat& rotation, Transform* parent = nullptr);
    // Starts a live clone of this pool again at the end of the frame (at once outside a frame), as
    // a new clone would start, keeping it (Cloner::RestartInPlace): the hooks of its frame run on
    // it as it is, and it plays as new from the next frame on. When it cannot be kept by then (its
    // structure changed), it goes and a clone taken from the pool comes in its place. False, and
    // nothing done, when the clone is not one of this pool's: destroy it and take another then.
    bool Restart(SceneObject& clone);
    // Frees the clones waiting, and those out when they come back, until the pool is used again.
    void Clear();

    std::size_t ready() const { return free_.size(); }
    const std::shared_ptr<Template>& source() const { return template_; }
    void Recycle(std::unique_ptr<SceneObject> tree) override;
    void Keep(std::unique_ptr<SceneObject> part, const SceneObject& root) override;
    void Forget(const SceneObject& tree) override;

  private:
    struct Entry {
        std::unique_ptr<SceneObject> tree;
        std::unique_ptr<Cloner::Record> record;
    };
    Entry Make();
    SceneObject& TakeLive(Transform* parent, const glm::vec3* position, const glm::quat* rotation);
    void FinishRestart(const SceneObject* tree);

    std::shared_ptr<Template> template_;
    std::vector<Entry> free_;
    struct Out {
        const SceneObject* tree;
        std::unique_ptr<Cloner::Record> record;
        std::vector<std::unique_ptr<SceneObject>> parts;  // destroyed on their own while out
        bool restartDue = false;
    };
    std::vector<Out> out_;
    bool keep_ = true;
};

// The engine's clone pools, one per template.
class ClonePools final : public EngineModule {
  public:
    explicit ClonePools(Engine&) {}
    ClonePool& For(const std::shared_ptr<Template>& t);

  private:
    std::vector<std::unique_ptr<ClonePool>> pools_;
};

}  // namespace engine
