#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/FreeList.h"

namespace engine {

class Object;

// Shared between an engine object and every handle to it; cleared when the object is destroyed.
struct LifeToken {
    Object* target = nullptr;
};

// Tokens come and go with every object made, freed or started anew (a level started again gives
// each of its objects a new life): their blocks go back to a free list instead of the heap.
template <class T>
struct TokenAllocator {
    using value_type = T;
    TokenAllocator() = default;
    template <class U>
    TokenAllocator(const TokenAllocator<U>&) {}
    T* allocate(std::size_t n) {
        if (n != 1) return static_cast<T*>(::operator new(n * sizeof(T)));
        if (void* p = blocks().Pop()) return static_cast<T*>(p);
        return static_cast<T*>(::operator new(kBlock));
    }
    void deallocate(T* p, std::size_t n) {
        if (n != 1)
            ::operator delete(p);
        else
            blocks().Push(p);
    }
    template <class U>
    bool operator==(const TokenAllocator<U>&) const {
        return true;
    }

  private:
    static constexpr std::size_t kBlock = sizeof(T) < sizeof(void*) ? sizeof(void*) : sizeof(T);
    static FreeList& blocks() {
        static FreeList list;
        return list;
    }
};

inline std::shared_ptr<LifeToken> MakeLifeToken(Object* o) {
    return std::allocate_shared<LifeToken>(TokenAllocator<LifeToken>{}, LifeToken{o});
}

// Base of scene objects and components: a name and a life token that handles watch.
class Object {
  public:
    Object() : token_(MakeLifeToken(this)) {}
    virtual ~Object() {
        token_->target = nullptr;
        destructions_.fetch_add(1, std::memory_order_relaxed);
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeToken>& token() const { return token_; }
    // A recycled object (a pooled clone taken again) starts a new life: handles to the former one
    // go dead, as they would had it been freed. Allocates only when such a handle still exists.
    void RenewLife() {
        if (token_.use_count() == 1) return;
        token_->target = nullptr;
        token_ = MakeLifeToken(this);
        destructions_.fetch_add(1, std::memory_order_relaxed);  // a handle died, as with a free
    }

    // Engine objects destroyed so far in the process: while it stands still, every handle checked
    // alive is still alive, so hot loops over many handles can skip the per-handle check.
    static std::uint64_t Destructions() { return destructions_.load(std::memory_order_relaxed); }

  private:
    static inline std::atomic<std::uint64_t> destructions_{0};
    std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
