#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class ClonePool;
class Template;
}  // namespace engine

// Empties the level folder and clones level templates into it. The folder is looked up once, when
// the loader is created; the main scene must hold it.
class LevelLoader : public engine::Behaviour {
public:
    std::string levelFolderName = "[LEVELS]";
    engine::Ref<engine::Transform> levelFolder;

    // Destroys every direct child of the folder (gone at the end of the frame).
    void ClearLevelFolder();
    // Clears the folder and clones "Levels/<n>" under it, keeping the template's local transform.
    // The level in play started again (a restart) stays where it is and starts again in place at
    // the end of the frame (ClonePool::Restart). Other levels come from a pool of clones: the
    // clone in play goes back to its own when it is cleared away, put back as new.
    // A level whose template is missing or cannot be read is not started: the error is logged with
    // the template's name, the folder keeps what it holds and false comes back.
    bool LoadLevel(int levelNumb);
    // The template of level n, read (once) now; none, with the error logged, when it is missing,
    // cannot be read or asks more of the physics world than a level may (PhysicsBudget).
    std::shared_ptr<engine::Template> LevelTemplate(int levelNumb);

protected:
    void Awake() override;

private:
    engine::ClonePool* pool_ = nullptr;  // of the level last started
    std::shared_ptr<engine::Template> withinBudget_;  // the last template checked, for restarts
};
