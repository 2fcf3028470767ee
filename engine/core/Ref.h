#pragma once
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Non-owning handle. Compares equal to nullptr once its engine object is destroyed; a handle to a
// plain (non-engine) object is never dead. Copying it never allocates.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (!p) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            token_ = static_cast<const Object*>(p)->token();
        } else if constexpr (std::is_polymorphic_v<T>) {
            if (auto* o = dynamic_cast<const Object*>(p)) token_ = o->token();
        }
    }
    Ref(T& r) : Ref(&r) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : ptr_(o.ptr_), token_(o.token_) {}

    T* get() const {
        if (!token_) return ptr_;
        return token_->target ? ptr_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }

    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        return a.get() == b.get();
    }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    // Raw pointer regardless of liveness: for identity (remapping clones), never for access.
    T* raw() const { return ptr_; }

  private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace engine
