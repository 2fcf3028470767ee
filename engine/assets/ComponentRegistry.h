#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/Json.h"

namespace engine {

class Component;
class ReadContext;
struct CopyContext;
struct WriteContext;

// One editor field of a component class.
struct FieldInfo {
    std::string name;
    std::function<void(Component&, const Json&, ReadContext&)> read;
    std::function<Json(const Component&, WriteContext&)> write;
    std::function<void(const Component&, Component&, const CopyContext&)> copy;
};

// The editor fields of a class, declared once:
//   static void Fields(engine::FieldList& f) { Base::Fields(f); f.Add("speed", &Mover::speed); }
class FieldList {
  public:
    template <class C, class M>
    void Add(std::string name, M C::*member);
    // An enum, read by name or number: f.Add("mode", &C::mode, {{"Force", Mode::Force}, …}).
    template <class C, class E>
    void Add(std::string name, E C::*member, std::initializer_list<std::pair<const char*, E>> names);
    void Add(FieldInfo f) { fields_.push_back(std::move(f)); }
    std::vector<FieldInfo>& fields() { return fields_; }

  private:
    std::vector<FieldInfo> fields_;
};

struct ComponentInfo {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    // Puts a component of a pooled clone that is reused back as a fresh object is, before its
    // fields are copied from the source again: made anew in place (its member initialisers are the
    // defaults, written once), unless the class declares its own `void Rewind()` to keep memory
    // (scratch lists, physics objects); that one puts back only what is not a field.
    std::function<void(Component&)> rewind;
    // `static constexpr bool kReentersOnRestart = true`: the component leaves its world (its
    // disable hook) before a restart in place and enters it again (its enable hook) after it, in
    // the clone's order, as a new clone's components would (the physics parts).
    bool reenters = false;
    const FieldInfo* FindField(const std::string& n) const {
        for (const auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
};

// Component classes by name, for documents and clones.
class ComponentRegistry {
  public:
    // Registers T under `name` with the fields of T::Fields (when it has one).
    template <class T>
    static void Register(const std::string& name);
    static const ComponentInfo* Find(const std::string& name);
    static const ComponentInfo* Find(std::type_index type);
    // The same, looked up by the type_info object itself: no name is hashed or compared.
    static const ComponentInfo* Find(const std::type_info& type);
    static std::vector<std::string> Names();

  private:
    static void Add(ComponentInfo info);
};

// Registers every engine component class; idempotent, and done by the first lookup. Each
// subsystem registers its own classes (engine/EngineComponents.cpp lists the subsystems).
void RegisterEngineComponents();

}  // namespace engine

#include "engine/assets/FieldCodec.h"
#include "engine/di/TypeRecipe.h"

namespace engine {

template <class C, class M>
void FieldList::Add(std::string name, M C::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member](Component& c, const Json& j, ReadContext& ctx) { FieldCodec<M>::Read(j, static_cast<C&>(c).*member, ctx); };
    f.write = [member](const Component& c, WriteContext& w) { return FieldCodec<M>::Write(static_cast<const C&>(c).*member, w); };
    f.copy = [member](const Component& s, Component& d, const CopyContext& ctx) {
        FieldCodec<M>::Copy(static_cast<const C&>(s).*member, static_cast<C&>(d).*member, ctx);
    };
    fields_.push_back(std::move(f));
}

template <class C, class E>
void FieldList::Add(std::string name, E C::*member, std::initializer_list<std::pair<const char*, E>> names) {
    static_assert(std::is_enum_v<E>);
    auto en = std::make_shared<EnumNames<E>>();
    for (auto& [n, e] : names) en->names.emplace_back(n, e);
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member, en](Component& c, const Json& j, ReadContext& ctx) { en->Read(j, static_cast<C&>(c).*member, ctx); };
    f.write = [member, en](const Component& c, WriteContext&) { return en->Write(static_cast<const C&>(c).*member); };
    f.copy = [member](const Component& s, Component& d, const CopyContext&) {
        static_cast<C&>(d).*member = static_cast<const C&>(s).*member;
    };
    fields_.push_back(std::move(f));
}

template <class T>
void ComponentRegistry::Register(const std::string& name) {
    ComponentInfo info{name, std::type_index(typeid(T)), [] { return std::unique_ptr<Component>(new T()); }, {}, {}, false};
    // Declared by T itself: an inherited Rewind knows nothing of what T adds.
    constexpr bool ownRewind = [] {
        if constexpr (requires { &T::Rewind; })
            return std::is_same_v<decltype(&T::Rewind), void (T::*)()>;
        else
            return false;
    }();
    if constexpr (ownRewind) {
        info.rewind = [](Component& c) { static_cast<T&>(c).Rewind(); };
    } else {
        info.rewind = [](Component& c) {
            T* t = static_cast<T*>(&c);
            std::destroy_at(t);
            std::construct_at(t);
        };
    }
    if constexpr (requires { T::kReentersOnRestart; }) info.reenters = T::kReentersOnRestart;
    if constexpr (requires(FieldList & l) { T::Fields(l); }) {
        FieldList l;
        T::Fields(l);
        info.fields = std::move(l.fields());
    }
    Add(std::move(info));
    // Known to the injection container by its dynamic type, so it can be injected on request.
    (void)di::RecipeOf<T>();
}

}  // namespace engine
