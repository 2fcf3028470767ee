#pragma once
#include <cstdint>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

// A value that changes whenever a transform on the way from `t` up to (not including) `stopAt`
// changes, or the way itself changes (reparenting). Lets the physics worlds notice moves made by
// code without comparing poses.
inline std::uint64_t TransformStamp(const Transform& t, const SceneObject* stopAt = nullptr) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const SceneObject* o = &t.gameObject(); o && o != stopAt; o = o->parent()) {
        const Transform& x = o->transform();
        h ^= x.changeStamp() + 0x9e3779b97f4a7c15ull + reinterpret_cast<std::uintptr_t>(&x) + (h << 6) + (h >> 2);
    }
    return h;
}

}  // namespace engine
