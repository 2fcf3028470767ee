#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared between an engine object and every handle to it; cleared when the object is destroyed.
struct LifeToken {
    Object* target = nullptr;
};

// Base of scene objects and components: a name and a life token that handles watch.
class Object {
public:
    Object() : token_(std::make_shared<LifeToken>(LifeToken{this})) {}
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
        token_ = std::make_shared<LifeToken>(LifeToken{this});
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
