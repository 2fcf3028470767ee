#pragma once
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Needs.h"

namespace engine::di {

// Everything the container needs to know about one class, built once from its Needs. Functions
// take the object as void* pointing at a T.
struct TypeRecipe {
    std::type_index type;  // typeid(T)
    TypeKey key;           // the key a binding of T has
    std::string name;
    bool isComponent = false;
    bool makeable = false;  // a concrete plain class the container can construct
    bool hasNeeds = false;
    void* (*make)(Resolver&) = nullptr;
    void (*destroy)(void*) = nullptr;
    void (*injectFields)(void*, Resolver&) = nullptr;
    void (*runInits)(void*) = nullptr;
    const void* (*identity)(const void*) = nullptr;  // the address of the whole object
    Component* (*asComponent)(void*) = nullptr;
    IDisposable* (*asDisposable)(void*) = nullptr;

    // Every recipe that exists in the program, by typeid(T) or by its binding key.
    static const TypeRecipe* Find(std::type_index type);
    static const TypeRecipe* Find(const std::type_info& type);
    static const TypeRecipe* FindByKey(TypeKey key);
    static void Note(const TypeRecipe& recipe);
};

template <class T>
const Needs<T>& NeedsOf() {
    static const Needs<T> needs = [] {
        Needs<T> n;
        CollectNeeds(n);
        return n;
    }();
    return needs;
}

template <class T>
const TypeRecipe& RecipeOf();

// Notes the recipe of every class the program binds, injects or registers at start-up, so that a
// dependency can be made before its own binding is declared and a scene component can be injected
// by its dynamic type.
template <class T>
struct RecipeNote {
    static const bool noted;
};
template <class T>
const bool RecipeNote<T>::noted = (TypeRecipe::Note(RecipeOf<T>()), true);

namespace detail {
template <class T, class I>
I* As(void* p) {
    if constexpr (std::is_base_of_v<I, T>)
        return static_cast<I*>(static_cast<T*>(p));
    else if constexpr (std::is_polymorphic_v<T>)
        return dynamic_cast<I*>(static_cast<T*>(p));
    else
        return nullptr;
}
}  // namespace detail

template <class T>
const TypeRecipe& RecipeOf() {
    static_assert(std::is_class_v<T>, "only classes are bound and injected");
    (void)RecipeNote<T>::noted;
    static const TypeRecipe recipe = [] {
        const Needs<T>& needs = NeedsOf<T>();
        TypeRecipe r{typeid(T), TypeKey::Of<T>(), DemangledName(typeid(T))};
        r.isComponent = std::is_base_of_v<Component, T>;
        r.hasNeeds = !needs.empty();
        if constexpr (!std::is_abstract_v<T> && !std::is_base_of_v<Component, T>) {
            if (needs.hasConstructor()) {
                r.make = [](Resolver& res) -> void* { return NeedsOf<T>().Make(res); };
            } else if constexpr (std::is_default_constructible_v<T>) {
                r.make = [](Resolver&) -> void* { return new T(); };
            }
            r.makeable = r.make != nullptr;
            if constexpr (std::is_destructible_v<T>) r.destroy = [](void* p) { delete static_cast<T*>(p); };
        }
        r.injectFields = [](void* p, Resolver& res) { NeedsOf<T>().InjectFields(*static_cast<T*>(p), res); };
        r.runInits = [](void* p) { NeedsOf<T>().RunInits(*static_cast<T*>(p)); };
        r.identity = [](const void* p) -> const void* {
            if constexpr (std::is_polymorphic_v<T>)
                return dynamic_cast<const void*>(static_cast<const T*>(p));
            else
                return p;
        };
        r.asComponent = [](void* p) { return detail::As<T, Component>(p); };
        r.asDisposable = [](void* p) { return detail::As<T, IDisposable>(p); };
        return r;
    }();
    return recipe;
}

}  // namespace engine::di
