#pragma once
// Included by Container.h; include that one.
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/TypeRecipe.h"

namespace engine {
class SceneObject;
}

namespace engine::di {

class Container;

// The fluent form of one binding: key K, concrete class C. The last call (AsSingle, AsTransient,
// FromInstance, FromNewComponentOnNewGameObject) declares it; a builder left without one binds
// nothing, which the compiler points out.
template <class K, class C>
class [[nodiscard]] BindingBuilder {
  public:
    BindingBuilder(Container& c, std::string id) : container_(c), id_(std::move(id)) {}

    BindingBuilder WithId(std::string id) { return BindingBuilder(container_, std::move(id)); }

    template <class D>
    BindingBuilder<K, D> To() {
        static_assert(std::is_base_of_v<K, D>, "To<D>(): D must be K or derive from it");
        return BindingBuilder<K, D>(container_, std::move(id_));
    }

    // One shared instance, made now (or adopted when it was made earlier for a receiver).
    void AsSingle() { DeclareMade(true); }
    // A new instance for every injection.
    void AsTransient() { DeclareMade(false); }

    // The given object is the shared instance; its needs are filled now.
    template <class P>
    void FromInstance(P* instance);
    template <class P>
    void FromInstance(const Ref<P>& instance) {
        FromInstance(instance.get());
    }

    // A new scene object in the active scene with a C; its creation hook runs now, after its fields.
    void FromNewComponentOnNewGameObject();

  private:
    static void* Upcast(void* p) { return static_cast<K*>(static_cast<C*>(p)); }

    void DeclareMade(bool shared);

    Container& container_;
    std::string id_;
};

}  // namespace engine::di

#include "engine/core/SceneObject.h"

namespace engine::di {

template <class K, class C>
void BindingBuilder<K, C>::DeclareMade(bool shared) {
    static_assert(!std::is_base_of_v<Component, C>, "a scene component is bound FromInstance or FromNewComponentOnNewGameObject");
    static_assert(!std::is_abstract_v<C>, "an interface is bound To<ConcreteClass>()");
    container_.DeclareMade(RecipeOf<K>(), std::move(id_), RecipeOf<C>(), &Upcast, shared);
}

template <class K, class C>
template <class P>
void BindingBuilder<K, C>::FromInstance(P* instance) {
    static_assert(std::is_convertible_v<P*, K*>, "FromInstance: the instance must be a K");
    using Plain = std::remove_cv_t<P>;
    if (!instance)
        throw Error("the instance given for " + RecipeOf<K>().name + " is none (an editor reference that is not set?)");
    Plain* p = const_cast<Plain*>(instance);
    const TypeRecipe* r = nullptr;
    void* object = p;
    if constexpr (std::is_polymorphic_v<Plain>) {
        r = TypeRecipe::Find(typeid(*p));
        if (r) object = const_cast<void*>(dynamic_cast<const void*>(p));
    }
    if (!r) {
        r = &RecipeOf<Plain>();
        object = p;
    }
    container_.DeclareInstance(RecipeOf<K>(), std::move(id_), static_cast<K*>(p), object, *r);
}

template <class K, class C>
void BindingBuilder<K, C>::FromNewComponentOnNewGameObject() {
    static_assert(std::is_base_of_v<Component, C>, "FromNewComponentOnNewGameObject binds a scene component class");
    static_assert(!std::is_abstract_v<C>, "an interface is bound To<ConcreteComponent>()");
    container_.DeclareComponent(RecipeOf<K>(), std::move(id_), RecipeOf<C>(), &Upcast,
                                [](SceneObject& o) -> Component& { return o.AddComponent<C>(); });
}

}  // namespace engine::di
