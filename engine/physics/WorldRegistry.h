#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The bodies and colliders a physics world holds, shared by the 3D and the 2D world. Each knows
// its place in its list (worldIndex_); a collider gets a stable id when it first enters, which
// orders contact pairs the same way on every run. The component classes befriend it.
template <class Body, class Collider>
class WorldRegistry {
public:
    WorldRegistry(std::size_t bodies, std::size_t colliders) {
        bodies_.reserve(bodies);
        colliders_.reserve(colliders);
    }

    const std::vector<Body*>& bodies() const { return bodies_; }
    const std::vector<Collider*>& colliders() const { return colliders_; }

    // Each returns false when there was nothing to do (in already, out already).
    bool Enter(Body& b) {
        if (!Insert(b, bodies_)) return false;
        structureDirty = true;
        return true;
    }
    bool Leave(Body& b) {
        if (!Erase(b, bodies_)) return false;
        structureDirty = true;
        return true;
    }
    bool Enter(Collider& c) {
        if (c.worldIndex_ >= 0) return false;
        if (!c.id_) c.id_ = nextId_++;
        Insert(c, colliders_);
        c.attachDirty_ = true;
        structureDirty = true;
        return true;
    }
    bool Leave(Collider& c) {
        if (!Erase(c, colliders_)) return false;
        c.attachDirty_ = true;
        return true;
    }

    // A body entered or left since the colliders were last attached to their bodies.
    bool structureDirty = false;

private:
    template <class T>
    static bool Insert(T& x, std::vector<T*>& list) {
        if (x.worldIndex_ >= 0) return false;
        x.worldIndex_ = static_cast<int>(list.size());
        list.push_back(&x);
        return true;
    }
    template <class T>
    static bool Erase(T& x, std::vector<T*>& list) {
        if (x.worldIndex_ < 0) return false;
        // In order: the world meets what stays in the order it entered, so a level started while
        // the last one is still leaving (a restart) enters the solver as it would in a new game.
        const auto i = static_cast<std::size_t>(x.worldIndex_);
        for (std::size_t k = i + 1; k < list.size(); ++k) {
            list[k - 1] = list[k];
            list[k - 1]->worldIndex_ = static_cast<int>(k - 1);
        }
        list.pop_back();
        x.worldIndex_ = -1;
        return true;
    }

    std::vector<Body*> bodies_;
    std::vector<Collider*> colliders_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
