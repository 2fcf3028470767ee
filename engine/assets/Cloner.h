#pragma once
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
    // An inert, detached copy.
    static std::unique_ptr<SceneObject> Clone(const SceneObject& source);
    // Makes a detached inert tree live: attaches it and runs its creation hooks.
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
