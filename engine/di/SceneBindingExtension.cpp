/*
 * Hands out new inactive scene objects and keeps a reference to each, so that disposal destroys
 * those whose reference still holds, if an engine is current.
 */
#include "engine/di/SceneBindingExtension.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine::di {

SceneObject& SceneBindingExtension::CreateObject(const std::string& name) {
    SceneObject& o = SceneObject::Create(name);
    o.SetActive(false);
    objects_.emplace_back(&o);
    return o;
}

void SceneBindingExtension::OnDispose(Container&) {
    if (!Engine::TryCurrent()) return;
    for (auto& o : objects_)
        if (o) Destroy(*o);
    objects_.clear();
}

}  // namespace engine::di
