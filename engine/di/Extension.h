#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::di {

class Container;
struct TypeRecipe;

// An object the container made or holds as a shared instance, as extensions see it.
struct HeldObject {
    void* object;  // points at a `recipe->type`
    const TypeRecipe* recipe;
    Ref<Component> component;  // set when the object is a scene component
};

// Adds behaviour to a container; registered in order with Container::AddExtension and told of
// what happens to the container in that order (tear-down in reverse). Containers relay no frame
// steps: components tick by their hooks, plain objects through the framework's UpdateManager.
class Extension {
  public:
    virtual ~Extension() = default;
    virtual void OnAdded(Container&) {}
    virtual void OnHeld(const HeldObject&) {}
    virtual void OnInitialize(Container&) {}
    virtual void OnDispose(Container&) {}

  private:
    friend class Container;
    Container* container_ = nullptr;
};

}  // namespace engine::di
