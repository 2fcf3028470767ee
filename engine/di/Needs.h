#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Ref.h"
#include "engine/di/Resolver.h"

namespace engine::di {

// The key of a dependency of type V; a class that is only declared can be named as a need.
template <class V>
TypeKey KeyOf() {
    return TypeKey::Of<V>();
}

// What an injectable class needs, listed once in its own static function:
//   static void Dependencies(engine::di::Needs<Menu>& n) {
//       n.Construct<SwitchModel*>({"soundSwitcherModel"});  // constructor parameters, ids optional
//       n.Field(&Menu::map);                                 // a T* (or Ref<T>) field, by type
//       n.Field(&Menu::model, "someId");                     // by type and identifier
//       n.Init(&Menu::Init);                                 // once, after every field
//   }
// A derived class lists the needs of its base with n.Inherit<Base>(); a class that declares no
// function of its own inherits its base's list.
template <class T>
class Needs {
  public:
    // Constructor parameters, all pointers, resolved left to right; ids[i] names the identifier of
    // parameter i (empty or missing: by type only).
    template <class... P>
    void Construct(std::vector<std::string> ids = {});

    template <class B, class V>
    requires std::is_base_of_v<B, T>
    void Field(V* B::*member, std::string id = {});

    template <class B, class V>
    requires std::is_base_of_v<B, T>
    void Field(Ref<V> B::*member, std::string id = {});

    template <class B>
    requires std::is_base_of_v<B, T>
    void Init(void (B::*method)());

    // The fields and Init methods that the base class lists (not its constructor).
    template <class B>
    requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>) void Inherit();

    // --- read by the container ---------------------------------------------------------------
    bool hasConstructor() const { return static_cast<bool>(construct_); }
    bool empty() const { return !construct_ && fields_.empty() && inits_.empty(); }
    T* Make(Resolver& r) const { return construct_(r); }
    void InjectFields(T& object, Resolver& r) const {
        for (size_t i = 0; i < fields_.size(); ++i) fields_[i](object, r);
    }
    void RunInits(T& object) const {
        for (size_t i = 0; i < inits_.size(); ++i) inits_[i](object);
    }

  private:
    template <class U>
    friend class Needs;

    template <class... P, size_t... I>
    static T* MakeWith(Resolver& r, const std::vector<std::string>& ids, std::index_sequence<I...>) {
        // A braced list evaluates left to right, so parameters are made in the order listed.
        std::tuple<P...> args{static_cast<P>(r.Get(KeyOf<std::remove_pointer_t<P>>(), ids[I]))...};
        return std::apply([](P... a) { return new T(a...); }, args);
    }

    std::function<T*(Resolver&)> construct_;
    std::vector<std::function<void(T&, Resolver&)>> fields_;
    std::vector<std::function<void(T&)>> inits_;
};

template <class B>
B* BaseOfDependencies(void (*)(Needs<B>&));

// Runs T's own Dependencies function; a class without one of its own but with a base's takes the
// base's list, so a derived component is never left uninjected by accident.
template <class T>
void CollectNeeds(Needs<T>& n) {
    if constexpr (requires(Needs<T> & x) { T::Dependencies(x); }) {
        T::Dependencies(n);
    } else if constexpr (requires { &T::Dependencies; }) {
        using B = std::remove_pointer_t<decltype(BaseOfDependencies(&T::Dependencies))>;
        n.template Inherit<B>();
    }
}

template <class T>
template <class... P>
void Needs<T>::Construct(std::vector<std::string> ids) {
    static_assert((std::is_pointer_v<P> && ...), "constructor parameters are injected as pointers (T*)");
    if (ids.size() > sizeof...(P))
        throw Error("Construct lists " + std::to_string(ids.size()) + " identifiers for " + std::to_string(sizeof...(P)) +
                    " constructor parameters");
    ids.resize(sizeof...(P));
    construct_ = [ids = std::move(ids)](Resolver& r) -> T* { return MakeWith<P...>(r, ids, std::index_sequence_for<P...>{}); };
}

template <class T>
template <class B, class V>
requires std::is_base_of_v<B, T>
void Needs<T>::Field(V* B::*member, std::string id) {
    fields_.push_back(
        [member, id = std::move(id)](T& o, Resolver& r) { static_cast<B&>(o).*member = static_cast<V*>(r.Get(KeyOf<V>(), id)); });
}

template <class T>
template <class B, class V>
requires std::is_base_of_v<B, T>
void Needs<T>::Field(Ref<V> B::*member, std::string id) {
    fields_.push_back([member, id = std::move(id)](T& o, Resolver& r) {
        static_cast<B&>(o).*member = Ref<V>(static_cast<V*>(r.Get(KeyOf<V>(), id)));
    });
}

template <class T>
template <class B>
requires std::is_base_of_v<B, T>
void Needs<T>::Init(void (B::*method)()) {
    inits_.push_back([method](T& o) { (static_cast<B&>(o).*method)(); });
}

template <class T>
template <class B>
requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>) void Needs<T>::Inherit() {
    Needs<B> base;
    CollectNeeds(base);
    for (auto& f : base.fields_) fields_.push_back([f = std::move(f)](T& o, Resolver& r) { f(static_cast<B&>(o), r); });
    for (auto& i : base.inits_) inits_.push_back([i = std::move(i)](T& o) { i(static_cast<B&>(o)); });
}

}  // namespace engine::di
