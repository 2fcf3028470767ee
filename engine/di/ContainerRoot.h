#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Error.h"
#include "engine/di/Container.h"

namespace engine::di {

// The scene component that owns the injection containers. In its creation hook it sets them up
// (SetupContainers) and initialises them; before its first frame step it calls Init (it has no
// frame hooks: nothing ticks through a container); when it is destroyed the containers are torn
// down once and freed at the end of that frame. A set-up that throws tears the containers down at
// once, records the failure with ContainerRoots and disables the root.
class ContainerRoot : public Behaviour {
  public:
    ~ContainerRoot() override;

    const std::vector<std::unique_ptr<Container>>& containers() const { return containers_; }

    // The object bound to T (and the identifier) in the first container.
    template <class T>
    T* Resolve(const std::string& id = {}) const {
        if (containers_.empty()) throw Error("the container root on \"" + gameObject().Path() + "\" has no container");
        return containers_.front()->Resolve<T>(id);
    }

    // Asks every container of every live root to fill the needs of a scene component (a container
    // skips a component that is one of its shared instances). Scene components call it on
    // themselves before their first frame step.
    template <class T>
    requires std::is_base_of_v<Component, T>
    static void InjectIntoAll(T& component) { InjectIntoAll(component, &RecipeOf<T>()); }
    static void InjectIntoAll(Component& component, const TypeRecipe* fallback);

  protected:
    ContainerRoot() = default;

    // Creates the containers (AddContainer), their extensions and their bindings.
    virtual void SetupContainers() {}
    // After the containers are initialised, before the root's first frame step.
    virtual void Init() {}

    Container& AddContainer();

    void Awake() final;
    void Start() final;
    void OnDestroy() final;

  private:
    friend class Container;
    void TearDown();

    std::vector<std::unique_ptr<Container>> containers_;
    bool registered_ = false;
};

}  // namespace engine::di
