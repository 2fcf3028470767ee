/*
 * Puts copies of templates or existing objects into the scene in two steps: Cloner::Clone builds a
 * detached tree, then Cloner::Place takes ownership of it and returns a reference. The overloads
 * differ only in the source they clone and in which placement arguments they pass on.
 */
#include "engine/assets/Instantiate.h"

#include "engine/assets/Cloner.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
// A null pos and rot keep the source's local transform, and a null parent means none was asked
// for.
SceneObject& Live(std::unique_ptr<SceneObject> tree, Transform* parent, const glm::vec3* pos, const glm::quat* rot) {
    return Cloner::Place(std::move(tree), parent, pos, rot);
}
}  // namespace

SceneObject& Instantiate(const Template& t) { return Live(Cloner::Clone(t.prototype()), nullptr, nullptr, nullptr); }
SceneObject& Instantiate(const SceneObject& o) { return Live(Cloner::Clone(o), nullptr, nullptr, nullptr); }
SceneObject& Instantiate(const Template& t, Transform* parent) {
    return Live(Cloner::Clone(t.prototype()), parent, nullptr, nullptr);
}
SceneObject& Instantiate(const SceneObject& o, Transform* parent) { return Live(Cloner::Clone(o), parent, nullptr, nullptr); }
SceneObject& Instantiate(const Template& t, const glm::vec3& p, const glm::quat& r, Transform* parent) {
    return Live(Cloner::Clone(t.prototype()), parent, &p, &r);
}
SceneObject& Instantiate(const SceneObject& o, const glm::vec3& p, const glm::quat& r, Transform* parent) {
    return Live(Cloner::Clone(o), parent, &p, &r);
}
SceneObject& Instantiate(const std::shared_ptr<Template>& t) {
    // Checked before the dereference, so an empty handle becomes an Error.
    if (!t) throw Error("Instantiate: no template");
    return Instantiate(*t);
}
SceneObject& Instantiate(const std::shared_ptr<Template>& t, Transform* parent) {
    if (!t) throw Error("Instantiate: no template");
    return Instantiate(*t, parent);
}

}  // namespace engine
