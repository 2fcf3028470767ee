#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Framework::Common {

class PoolObject;

// Keyed pools of clones, so that objects that come and go often are reused instead of cloned
// and destroyed. Per key: the template, a first-in-first-out queue of free (inactive) clones,
// the table of clones out, and a holder object that parents them. Handing out and returning
// allocate nothing unless the pool has to grow.
class PoolManager : public engine::Behaviour {
  public:
    // The pool's record of one clone.
    class ObjectInstance {
      public:
        ObjectInstance() = default;
        // Keeps the clone and its transform, deactivates it, finds its PoolObject.
        explicit ObjectInstance(engine::SceneObject& clone);

        engine::Ref<engine::SceneObject> gameObject;

        // Activates, sets the world position, then the world rotation, then calls OnAwake.
        void Activate(const glm::vec3& position, const glm::quat& rotation);
        // Under `parent`, keeping the world position.
        void SetParent(engine::Transform& parent);

      private:
        engine::Transform* transform = nullptr;
        PoolObject* poolObjectScript = nullptr;
    };

    // First in, first out, on a ring buffer that grows only when full.
    class FreeQueue {
      public:
        void Enqueue(ObjectInstance record);
        ObjectInstance Dequeue();
        int Count() const { return count_; }
        const ObjectInstance& At(int i) const { return ring_[(head_ + static_cast<size_t>(i)) % ring_.size()]; }

      private:
        std::vector<ObjectInstance> ring_;
        size_t head_ = 0;
        int count_ = 0;
    };

    // Clones out, by their scene object; room is kept for every clone of the pool.
    class UsedTable {
      public:
        void Add(ObjectInstance record);
        // Takes the record of `o` out; false when it is not out.
        bool Take(const engine::SceneObject& o, ObjectInstance& record);
        bool Contains(const engine::SceneObject& o) const;
        int Count() const { return static_cast<int>(records_.size()); }
        void Reserve(size_t n) { records_.reserve(n); }

      private:
        std::vector<ObjectInstance> records_;
    };

    std::map<std::string, std::shared_ptr<engine::Template>, std::less<>> poolTemplates;
    std::map<std::string, engine::Ref<engine::SceneObject>, std::less<>> poolParents;
    std::map<std::string, FreeQueue, std::less<>> poolFreeDictionary;
    std::map<std::string, UsedTable, std::less<>> poolUsedDictionary;

    // The first active PoolManager of the loaded scenes (cached); null when there is none. No
    // manager is ever made here.
    static PoolManager* instance();

    // Makes the pool of `poolKey` with `poolSeedSize` inactive clones; a key that has a pool
    // already changes nothing.
    void CreatePool(const std::string& poolKey, const std::shared_ptr<engine::Template>& template_, int poolSeedSize);
    // A clone of the pool, active at the given pose; null when the key has no pool.
    engine::SceneObject* GetObject(std::string_view poolKey, const glm::vec3& position, const glm::quat& rotation);
    // Deactivates the object and queues it again; an object without PoolObject is ignored, and
    // one that is not out stays inactive without being queued twice.
    void ReturnObjectToQueue(engine::SceneObject& gameObject);

  private:
    ObjectInstance MakeClone(const std::string& poolKey);
    static engine::Ref<PoolManager> _instance;
};

}  // namespace Framework::Common
