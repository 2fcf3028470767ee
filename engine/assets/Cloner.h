#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class SceneObject;
class Scene;
class Component;
struct ComponentInfo;
struct CopyContext;

// Deep copies of object trees: every component by its registered fields, references inside the
// tree remapped to the copy.
class Cloner {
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
    static SceneObject& Attach(std::unique_ptr<SceneObject> tree, SceneObject* parent);
    static void SetInert(SceneObject& root, bool inert);
    // Attaches an inert tree as a root of `scene` without running hooks; Activate runs them.
    static void AttachInert(std::unique_ptr<SceneObject> tree, Scene& scene);
    static void Activate(SceneObject& root);

private:
    struct ClonePair {
        const Component* src;
        Component* dst;
        const ComponentInfo* info;
    };
    static std::unique_ptr<SceneObject> CloneTree(const SceneObject& src, CopyContext& ctx, std::vector<ClonePair>& pairs);
};

}  // namespace engine
