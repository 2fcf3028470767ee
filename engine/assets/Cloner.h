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
    static SceneObject& Place(std::unique_ptr<SceneObject> tree, Transform* parent, const glm::vec3* position, const glm::quat* rotation,
                              int height = 0);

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
    };
    static std::unique_ptr<SceneObject> Clone(const SceneObject& source, Record& record);
    // Puts a detached clone, whose hooks have all ended (destroyed), back in the state Clone made
    // it in: inert, every object and component as a fresh copy of its source, handles to its former
    // life dead. `parts` are objects of the clone destroyed on their own before it: they go back to
    // their places; objects added to the clone while it lived are freed. False, and nothing
    // changed, when an object of the record is missing or was moved, or components were added or
    // removed.
    static bool Rewind(SceneObject& clone, const Record& record, std::vector<std::unique_ptr<SceneObject>>& parts);

private:    static std::unique_ptr<SceneObject> CloneTree(const SceneObject& src, CopyContext& ctx, std::vector<ClonePair>& pairs);
};

}  // namespace engine
