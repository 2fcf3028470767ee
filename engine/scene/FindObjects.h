#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace detail {
template <class T, class F>
bool WalkActive(const std::vector<std::unique_ptr<SceneObject>>& list, F&& f) {
    for (const auto& o : list) {
        if (!o->activeInHierarchy() || o->destroyRequested()) continue;
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled() && !c->destroyRequested())
                if (T* t = dynamic_cast<T*>(c.get()))
                    if (f(*t)) return true;
        if (WalkActive<T>(o->children(), f)) return true;
    }
    return false;
}

template <class T, class F>
void WalkScenes(F&& f) {
    Engine& e = Engine::Current();
    for (const auto& s : e.scenes())
        if (WalkActive<T>(s->roots(), f)) return;
    WalkActive<T>(e.persistentScene().roots(), f);
}
}  // namespace detail

// The first active and enabled component of a type in the loaded scenes (and the objects that
// survive scene loads), matched by class or by any base class or interface.
template <class T>
T* FindObjectOfType() {
    T* found = nullptr;
    detail::WalkScenes<T>([&](T& t) {
        found = &t;
        return true;
    });
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    detail::WalkScenes<T>([&](T& t) {
        out.push_back(&t);
        return false;
    });
    return out;
}

}  // namespace engine
