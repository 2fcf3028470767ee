#pragma once
#include <memory>

namespace engine {

class SceneObject;

// Takes back a destroyed root object instead of freeing it: a pool of clones reuses its memory.
// The engine hands the tree over at the end of the frame, after its disabled and destroy hooks ran;
// a part of the tree destroyed on its own (a block of a level) is handed over as it goes, so that
// the whole tree can come back.
class Recycler {
  public:
    virtual void Recycle(std::unique_ptr<SceneObject> tree) = 0;
    virtual void Keep(std::unique_ptr<SceneObject> part, const SceneObject& root) = 0;
    // The tree is freed without coming back (it went with an object above it, or the engine
    // closes): whatever was kept for it goes.
    virtual void Forget(const SceneObject& tree) = 0;

  protected:
    ~Recycler() = default;
};

}  // namespace engine
