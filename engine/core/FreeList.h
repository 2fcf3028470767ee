#pragma once
#include <atomic>

namespace engine {

// Blocks of one size handed back for reuse instead of going to the heap, shared by all threads
// behind a spin lock (held for a pointer swap). Trivially destructible, so that a block released
// while statics go is still taken back; blocks on it are never freed (they stay reachable).
class FreeList {
  public:
    // A block put back earlier, or none.
    void* Pop() {
        Lock lock(busy_);
        void* p = head_;
        if (p) head_ = *static_cast<void**>(p);
        return p;
    }
    // `p` must hold at least a pointer.
    void Push(void* p) {
        Lock lock(busy_);
        *static_cast<void**>(p) = head_;
        head_ = p;
    }

  private:
    struct Lock {
        std::atomic_flag& f;
        explicit Lock(std::atomic_flag& x) : f(x) {
            while (f.test_and_set(std::memory_order_acquire)) {}
        }
        ~Lock() { f.clear(std::memory_order_release); }
    };
    std::atomic_flag busy_;
    void* head_ = nullptr;
};

}  // namespace engine
