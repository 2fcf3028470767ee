#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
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
    // Raised after every start of a level (numbered, custom, read again, started again): the
    // level session begins its play.
    engine::Signal<> levelStarted;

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
    // Starts a level from a template of its own (a custom level, a level being edited, a level
    // file read again), as LoadLevel starts a numbered one: the same template again starts in
    // place. `file` names where it came from; the level stays "custom" until a numbered one starts.
    void LoadTemplate(std::shared_ptr<engine::Template> level, std::string file = {});
    // The template in play when it came through LoadTemplate, else none; and its file.
    const std::shared_ptr<engine::Template>& customLevel() const { return custom_; }
    const std::string& customFile() const { return customFile_; }
    // The number of the shipped level in play, 0 for none or a custom one.
    int levelNumber() const { return custom_ ? 0 : number_; }
    // The template of the level in play (numbered or not), none before the first start.
    std::shared_ptr<engine::Template> levelInPlay() const;
    // Starts the level in play again from a new reading of its file; later restarts and starts
    // of the same level take it too.
    void Reload(std::shared_ptr<engine::Template> level);

  protected:
    void Awake() override;

  private:
    void StartTemplate(const std::shared_ptr<engine::Template>& level);
    void PlaceTemplate(const std::shared_ptr<engine::Template>& level);

    engine::ClonePool* pool_ = nullptr;  // of the level last started
    std::shared_ptr<engine::Template> custom_;
    std::string customFile_;
    int number_ = 0;
    std::shared_ptr<engine::Template> withinBudget_;  // the last template checked, for restarts
};
