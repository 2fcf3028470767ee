#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Error.h"
#include "engine/di/Extension.h"
#include "engine/di/Needs.h"
#include "engine/di/Resolver.h"
#include "engine/di/TypeRecipe.h"

namespace engine {
class SceneObject;
}

namespace engine::di {

template <class K, class C>
class BindingBuilder;
class ContainerRoot;

// Bindings keyed by a class or interface and an optional identifier, and the objects made for them.
//
//   c.Bind<GameConfig>().FromInstance(config);                  // given; its needs filled now
//   c.Bind<EventManager>().FromNewComponentOnNewGameObject();   // a component on a new scene object
//   c.Bind<IVibrationSystem>().To<TapticVibrationSystem>().AsSingle();
//   c.Bind<GameControlModel>().AsTransient();                   // a new one for every receiver
//   c.Bind<SwitchModel>().WithId("soundSwitcherModel").To<SwitchSoundModel>().AsSingle();
//
// Shared instances are made when their binding is declared, each after its own dependencies. A
// plain concrete class needed before its binding is declared is made then and becomes the shared
// instance of the binding that follows; initialisation fails when none follows. The container
// owns what it makes; it lives until its root is destroyed.
class Container final : public Resolver {
  public:
    Container();
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // Extensions, in the order they are added.
    template <class E, class... A>
    E& AddExtension(A&&... args);
    template <class E>
    E* FindExtension() const;

    template <class K>
    BindingBuilder<K, K> Bind();

    // The object bound to T (and the identifier); a missing binding is an error.
    template <class T>
    T* Resolve(const std::string& id = {});
    // Fills the needs of an existing object (fields, then Init) by its dynamic type when known.
    template <class T>
    T& Inject(T& object);
    // A new T, made and injected by the container and owned by it.
    template <class T>
    T* Instantiate();
    // Fills the needs of a scene component by its registered type. Returns false, doing nothing,
    // when the component is one of this container's shared instances. `fallback` serves a type
    // that is not registered when it is exactly the component's type.
    bool InjectComponent(Component& component, const TypeRecipe* fallback = nullptr);
    bool IsSharedInstance(const Component& component) const;

    // After every binding: checks what was made early and lets extensions finish (commands).
    void Initialize();
    bool initialized() const { return initialized_; }
    // Tear-down, once: extensions in reverse order (dispose operations, new scene objects).
    void Dispose();
    bool disposed() const { return disposed_; }

    void* Get(TypeKey key, const std::string& id) override;

    // --- used by BindingBuilder ------------------------------------------------------------------
    void DeclareMade(const TypeRecipe& key, std::string id, const TypeRecipe& concrete, void* (*upcast)(void*), bool shared);
    void DeclareInstance(const TypeRecipe& key, std::string id, void* keyPointer, void* object, const TypeRecipe& recipe);
    void DeclareComponent(const TypeRecipe& key, std::string id, const TypeRecipe& concrete, void* (*upcast)(void*),
                          Component& (*add)(SceneObject&));
    // Makes, owns and injects an object of `recipe`; returns a pointer to it.
    void* MakeObject(const TypeRecipe& recipe);

  private:
    enum class Form { Instance, Component, Single, Transient };
    struct Binding {
        const TypeRecipe* key;
        std::string id;
        Form form;
        const TypeRecipe* concrete;
        void* (*upcast)(void*);
        void* instance;  // as a pointer to the key's type
    };
    struct Early {
        TypeKey key;
        std::string id;
        void* object;
        const TypeRecipe* recipe;
        std::string neededBy;
    };
    struct Owned {
        void* object;
        void (*destroy)(void*);
    };
    // One object being made or injected, for cycles and for naming the receiver.
    struct Step {
        TypeKey key;
        const std::string* id;
        const TypeRecipe* recipe;
        const Component* component;
    };
    class StepGuard;

    Binding* FindBinding(TypeKey key, const std::string& id);
    Early* FindEarly(TypeKey key, const std::string& id);
    Binding& AddBinding(const TypeRecipe& key, std::string id, Form form, const TypeRecipe* concrete, void* (*upcast)(void*));
    void CheckFree(const TypeRecipe& key, const std::string& id, const char* form);
    void* MakeFor(Binding& b);
    void* Make(const TypeRecipe& recipe, TypeKey key, const std::string& id);
    void InjectInto(void* object, const TypeRecipe& recipe, const Component* component);
    void Held(void* object, const TypeRecipe& recipe, Component* component);
    void AddExtension(std::unique_ptr<Extension> e, std::type_index type);
    Extension* FindExtension(std::type_index type) const;

    std::string Receiver() const;
    std::string Chain(const std::string& last) const;
    static std::string KeyText(TypeKey key, const std::string& id);

    std::vector<std::unique_ptr<Binding>> bindings_;
    std::unordered_map<TypeKey, std::vector<Binding*>> index_;
    // Bindings without an identifier found before, by their key's address: every component of a
    // level asks for the same few, and the map hashes and compares whole keys.
    // Open addressing by that address, never more than half full: no allocation, a comparison or two.
    std::array<std::pair<const void*, Binding*>, 128> found_{};
    std::size_t foundCount_ = 0;
    std::vector<Early> early_;
    std::vector<Owned> owned_;
    std::vector<const void*> shared_;  // identities of the shared instances, in address order
    void AddShared(const void* identity);
    std::vector<Step> steps_;
    std::vector<std::pair<std::type_index, std::unique_ptr<Extension>>> extensions_;
    bool initialized_ = false;
    bool disposed_ = false;

    friend class Extension;
    friend class ContainerRoot;
    ContainerRoot* root_ = nullptr;  // the root that holds it, if any
};

}  // namespace engine::di

#include "engine/di/BindingBuilder.h"

namespace engine::di {

template <class E, class... A>
E& Container::AddExtension(A&&... args) {
    static_assert(std::is_base_of_v<Extension, E>);
    auto e = std::make_unique<E>(std::forward<A>(args)...);
    E& ref = *e;
    AddExtension(std::move(e), typeid(E));
    return ref;
}

template <class E>
E* Container::FindExtension() const {
    return static_cast<E*>(FindExtension(typeid(E)));
}

template <class K>
BindingBuilder<K, K> Container::Bind() {
    return BindingBuilder<K, K>(*this, {});
}

template <class T>
T* Container::Resolve(const std::string& id) {
    (void)RecipeOf<T>();
    return static_cast<T*>(Get(KeyOf<T>(), id));
}

template <class T>
T& Container::Inject(T& object) {
    const TypeRecipe* r = nullptr;
    void* p = &object;
    if constexpr (std::is_polymorphic_v<T>) {
        r = TypeRecipe::Find(typeid(object));
        if (r) p = const_cast<void*>(dynamic_cast<const void*>(&object));
    }
    if (!r) {
        r = &RecipeOf<std::remove_cv_t<T>>();
        p = const_cast<std::remove_cv_t<T>*>(&object);
    }
    const Component* c = nullptr;
    if constexpr (std::is_base_of_v<Component, T>) c = &object;
    InjectInto(p, *r, c);
    return object;
}

template <class T>
T* Container::Instantiate() {
    static_assert(!std::is_abstract_v<T>, "an interface cannot be instantiated");
    static_assert(!std::is_base_of_v<Component, T>, "a scene component is added to a scene object, not instantiated");
    return static_cast<T*>(MakeObject(RecipeOf<T>()));
}

}  // namespace engine::di
