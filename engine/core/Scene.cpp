#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace engine {

Scene::Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {
    // Room for the roots play adds (touch effects, bursts): placing one in a frame does not grow
    // the list, however many roots the scene's document brought.
    roots_.reserve(kRootsReserved);
}
Scene::~Scene() = default;

namespace {
int CountTree(const SceneObject& o) {
    int n = 1;
    for (const auto& c : o.children()) n += CountTree(*c);
    return n;
}
}  // namespace

// A root with two childless children gives 3; no roots give 0.
int Scene::ObjectCount() const {
    int n = 0;
    for (const auto& r : roots_) n += CountTree(*r);
    return n;
}

}  // namespace engine
