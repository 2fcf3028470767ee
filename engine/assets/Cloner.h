#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/FieldCodec.h"

namespace engine {

class SceneObject;
class Scene;
class Engine;
class Component;
struct ComponentInfo;
struct CopyContext;

// Deep copies of object trees: every component by its registered fields, references inside the
// tree remapped to the copy.
class Cloner {
    struct ClonePair {
        const Component* src;
        Component* dst;
        const ComponentInfo* info;
    };

  public:
    // Limits on what content can build: deeper trees would run the recursive passes (reading,
    // cloning, activation, destruction) out of stack; larger ones out of memory.
    static constexpr int kMaxDepth = 256;  // SceneObject::kMaxDepth
    static constexpr size_t kMaxObjects = 100000;

    struct TreeSize {
        size_t objects = 0;
        int depth = 0;  // a lone object: 1
    };
    // Walks without recursion and stops counting past the limits.
    static TreeSize Measure(const SceneObject& root);

    // An inert, detached copy. A source beyond the limits is an Error, raised before any copy is made.
    static std::unique_ptr<SceneObject> Clone(const SceneObject& source);
    // Makes a detached inert tree live: attaches it and runs its creation hooks. A tree that would
    // nest deeper than the limit under `parent` is an Error, raised before it is attached.
    // `height`, when known (a pooled clone's), spares measuring the tree (0: measured).
    static SceneObject& Attach(std::unique_ptr<SceneObject> tree, SceneObject* parent, int height = 0);
    static void SetInert(SceneObject& root, bool inert);
    // Attaches an inert tree as a root of `scene` without running hooks; Activate runs them.
    static void AttachInert(std::unique_ptr<SceneObject> tree, Scene& scene);
    static void Activate(SceneObject& root);
    // Attaches a detached inert tree under `parent` (none: a root of the active scene), placed at a
    // world position and rotation when given, and runs its creation hooks.
    static SceneObject& Place(std::unique_ptr<SceneObject> tree, Transform* parent, const glm::vec3* position,
                              const glm::quat* rotation, int height = 0);

    // What a clone was made from, object by object and component by component, so that the clone
    // can be put back as it was made (Rewind).
    class Record {
      public:
        // Whether Rewind can put the clone back (not for trees of UI objects).
        bool rewindable() const { return rewindable_; }
        std::size_t objects() const { return objects_.size(); }
        // Levels of the clone's tree (a lone object: 1); a rewound clone has them again.
        int height() const { return height_; }

      private:
        friend class Cloner;
        struct ObjectPair {
            const SceneObject* src;
            SceneObject* dst;
            size_t components;  // besides the Transform
            long parent;        // index in objects, -1 for the root
        };
        CopyContext ctx;
        std::vector<ObjectPair> objects_;  // depth first, parents before children
        std::vector<ClonePair> components;
        bool rewindable_ = true;
        int height_ = 0;
        // Scratch of Rewind and RestartInPlace, kept so that putting a clone back allocates nothing.
        mutable std::vector<char> dead_;
        mutable std::vector<std::unique_ptr<SceneObject>> added_;
        mutable std::vector<SceneObject*> gone_;
    };
    static std::unique_ptr<SceneObject> Clone(const SceneObject& source, Record& record);
    // Puts a detached clone, whose hooks have all ended (destroyed), back in the state Clone made
    // it in: inert, every object and component as a fresh copy of its source, handles to its former
    // life dead. `parts` are objects of the clone destroyed on their own before it: they go back to
    // their places; objects added to the clone while it lived are freed. False, and nothing
    // changed, when an object of the record is missing or was moved, or components were added or
    // removed.
    static bool Rewind(SceneObject& clone, const Record& record, std::vector<std::unique_ptr<SceneObject>>& parts);
    // Puts a live clone back as it started, without ending its life: every object at its source's
    // pose, names and activity, every component with its source's fields and then its
    // Component::RestartInPlace; the start hooks do not run again. Every object and component starts a new
    // life: handles to the former one go dead, as with a new clone. Its physics parts leave their world and
    // enter it again in the clone's order, as a new clone's would. `parts` (objects of the clone
    // destroyed on their own) come back as new and start anew; objects added to the clone are
    // destroyed; routines and delayed calls of its behaviours end. Activity settles once at the
    // end: only what ends up switched otherwise runs its enable or disable hooks. False, and
    // nothing changed, when the record cannot rewind it or its structure changed (as Rewind).
    static bool RestartInPlace(SceneObject& clone, const Record& record, std::vector<std::unique_ptr<SceneObject>>& parts);

  private:
    // Rewind's and RestartInPlace's first check: every object of the record under its parent (or
    // kept as a part), each with the components it was made with.
    static bool SameStructure(const SceneObject& clone, const Record& record,
                              const std::vector<std::unique_ptr<SceneObject>>& parts);
    // The children as they were made: parts back in place; objects added since go to `added`.
    static void RestoreChildren(const Record& record, std::vector<std::unique_ptr<SceneObject>>& parts,
                                std::vector<std::unique_ptr<SceneObject>>& added);
    static void RewindComponent(Component& c, const ComponentInfo& info, const Component& src);
    template <class F>
    static void EachComponent(const Record& record, F&& f);
    // RestartInPlace's steps: which objects died on their own (false: one is about to go); every
    // object and component put back with a new life; activity settled; the behaviours and the
    // physics parts back in the clone's order.
    static bool MarkDead(const Record& record, const std::vector<std::unique_ptr<SceneObject>>& parts);
    static void RenewInPlace(SceneObject& clone, const Record& record, std::vector<std::unique_ptr<SceneObject>>& parts);
    static void SettleAfterRestart(const Record& record);
    static void RejoinInOrder(const Record& record, Engine* engine);
    static void RestoreObject(SceneObject& o, const SceneObject& s);
    static std::unique_ptr<SceneObject> CloneTree(const SceneObject& src, CopyContext& ctx, std::vector<ClonePair>& pairs);
};

}  // namespace engine
