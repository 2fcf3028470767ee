#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

// A loaded scene: owns its root objects.
class Scene {
  public:
    Scene(std::string name, int handle);
    ~Scene();

    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    // Every object of the scene, roots and descendants.
    int ObjectCount() const;

  private:
    friend class Engine;
    friend class SceneObject;
    friend class SceneManager;

    static constexpr std::size_t kRootsReserved = 64;

    std::string name_;
    int handle_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
