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

    // In the order they entered. A removal leaves a hole, closed here at the next look: a level
    // torn down costs each of its objects the same, however many there are.
    const std::vector<Body*>& bodies() const {
        if (bodyHoles_) Close(bodies_, bodyHoles_);
        return bodies_;
    }
    const std::vector<Collider*>& colliders() const {
        if (colliderHoles_) Close(colliders_, colliderHoles_);
        return colliders_;
    }

    // Each returns false when there was nothing to do (in already, out already).
    bool Enter(Body& b) {
        if (!Insert(b, bodies_)) return false;
        structureDirty = true;
        return true;
    }
    bool Leave(Body& b) {
        if (!Erase(b, bodies_, bodyHoles_)) return false;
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
        if (!Erase(c, colliders_, colliderHoles_)) return false;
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
    static bool Erase(T& x, std::vector<T*>& list, std::size_t& holes) {
        if (x.worldIndex_ < 0) return false;
        // A hole, not a shift: the world meets what stays in the order it entered, so a level
        // started while the last one is still leaving (a restart) enters the solver as it would
        // in a new game.
        list[static_cast<std::size_t>(x.worldIndex_)] = nullptr;
        ++holes;
        x.worldIndex_ = -1;
        return true;
    }
    template <class T>
    static void Close(std::vector<T*>& list, std::size_t& holes) {
        std::size_t out = 0;
        for (T* x : list)
            if (x) {
                x->worldIndex_ = static_cast<int>(out);
                list[out++] = x;
            }
        list.resize(out);
        holes = 0;
    }

    mutable std::vector<Body*> bodies_;
    mutable std::vector<Collider*> colliders_;
    mutable std::size_t bodyHoles_ = 0, colliderHoles_ = 0;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
