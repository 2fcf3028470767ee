#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine::di {

// The key of a binding: one per class, the same in every translation unit, for classes that are
// only declared too. typeid(T*) is not such a key: where T is incomplete the compiler emits a
// copy of that info local to the unit, and a standard library that compares type infos by
// address (libc++) tells the copies apart, so a binding would never be found.
class TypeKey {
  public:
    template <class T>
    static TypeKey Of() noexcept {
        using U = std::remove_cv_t<T>;
        return TypeKey(&Tag<U>::id, typeid(U*));
    }

    // The class's name, for messages only (demangled from the pointer type, without its '*').
    std::string Name() const;
    const void* tag() const noexcept { return tag_; }

    friend bool operator==(const TypeKey& a, const TypeKey& b) noexcept { return a.tag_ == b.tag_; }
    friend bool operator!=(const TypeKey& a, const TypeKey& b) noexcept { return a.tag_ != b.tag_; }

  private:
    // A variable of its own per class: an inline static member has one address in the program.
    // Not const, so that no linker folds equal constants together.
    template <class T>
    struct Tag {
        static inline char id = 0;
    };
    TypeKey(const void* tag, const std::type_info& pointerType) noexcept : tag_(tag), pointerType_(&pointerType) {}

    const void* tag_;
    const std::type_info* pointerType_;
};

}  // namespace engine::di

template <>
struct std::hash<engine::di::TypeKey> {
    std::size_t operator()(const engine::di::TypeKey& k) const noexcept { return std::hash<const void*>()(k.tag()); }
};
