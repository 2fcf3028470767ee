/*
 * Searches the live object trees depth first for components that convert to T by dynamic_cast.
 * Both finders hand a visitor to one shared walk, and the visitor's bool decides whether it goes
 * on: the single search stops at its first match, the other collects to the end. An object's own
 * components come before its children, and the loaded scenes before the persistent one.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"

namespace Framework::Utility {

// Finds components among the active objects of the loaded scenes and of the objects kept across
// scene loads. A behaviour counts only while enabled.
class SceneSearch {
  public:
    template <class T>
    static T* FindObjectOfType() {
        T* found = nullptr;
        Walk<T>([&](T* t) {
            found = t;
            return false;
        });
        return found;
    }

    template <class T>
    static std::vector<T*> FindObjectsOfType() {
        std::vector<T*> out;
        Walk<T>([&](T* t) {
            out.push_back(t);
            return true;
        });
        return out;
    }

  private:
    template <class T, class F>
    static void Walk(F&& visit) {
        engine::Engine& e = engine::Engine::Current();
        for (const auto& s : e.scenes())
            if (!WalkRoots<T>(s->roots(), visit)) return;
        WalkRoots<T>(e.persistentScene().roots(), visit);
    }

    template <class T, class F>
    static bool WalkRoots(const std::vector<std::unique_ptr<engine::SceneObject>>& roots, F& visit) {
        for (const auto& r : roots)
            if (!WalkObject<T>(*r, visit)) return false;
        return true;
    }

    // Returns false once the visitor asks to stop.
    template <class T, class F>
    static bool WalkObject(const engine::SceneObject& o, F& visit) {
        // Skipping an object skips its whole subtree; true lets the walk go on with its siblings.
        if (!o.activeInHierarchy() || o.destroyRequested()) return true;
        for (const auto& c : o.components()) {
            if (c->destroyRequested()) continue;
            T* t = dynamic_cast<T*>(c.get());
            if (!t) continue;
            // Tested apart from T, which need not be a Behaviour: a component without an enabled
            // flag passes.
            if (const auto* b = dynamic_cast<const engine::Behaviour*>(c.get()); b && !b->enabled()) continue;
            if (!visit(t)) return false;
        }
        for (const auto& ch : o.children())
            if (!WalkObject<T>(*ch, visit)) return false;
        return true;
    }
};

}  // namespace Framework::Utility
