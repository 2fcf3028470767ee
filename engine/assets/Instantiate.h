#pragma once
#include <memory>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

class Template;

// Clones into the active scene at the source's own local transform; creation hooks run at once
// for active objects, before-first-frame hooks at the start of the next frame.
SceneObject& Instantiate(const Template& t);
SceneObject& Instantiate(const SceneObject& original);
// Under a parent, keeping the source's local transform relative to it.
SceneObject& Instantiate(const Template& t, Transform* parent);
SceneObject& Instantiate(const SceneObject& original, Transform* parent);
// At a world position and rotation (optionally under a parent).
SceneObject& Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation, Transform* parent = nullptr);
SceneObject& Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent = nullptr);
SceneObject& Instantiate(const std::shared_ptr<Template>& t);
SceneObject& Instantiate(const std::shared_ptr<Template>& t, Transform* parent);

// Clones a component's object and returns the clone's matching component.
template <class T>
requires std::is_base_of_v<Component, T> T& Instantiate(const T& original, Transform* parent = nullptr) {
    const SceneObject& src = original.gameObject();
    SceneObject& clone = parent ? Instantiate(src, parent) : Instantiate(src);
    size_t index = 0;
    for (size_t i = 0; i < src.components().size(); ++i)
        if (src.components()[i].get() == &original) index = i;
    return dynamic_cast<T&>(*clone.components()[index]);
}

}  // namespace engine
