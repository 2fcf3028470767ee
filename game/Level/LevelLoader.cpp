#include "game/Level/LevelLoader.h"

#include "engine/assets/ClonePool.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsBudget.h"

void LevelLoader::Awake() {
    if (engine::SceneObject* folder = engine::SceneObject::Find(levelFolderName)) levelFolder = &folder->transform();
}

void LevelLoader::ClearLevelFolder() {
    if (!levelFolder) return;
    engine::SceneObject& folder = levelFolder->gameObject();
    // Switched off at once, so that its bodies leave the physics world before the next level's
    // first step; the objects themselves go at the end of the frame. Marked first: a level on its
    // way out reports nothing (the hero leaving the star).
    for (int i = 0; i < folder.childCount(); ++i) {
        engine::Destroy(folder.child(i));
        folder.child(i).SetActive(false);
    }
}

std::shared_ptr<engine::Template> LevelLoader::LevelTemplate(int levelNumb) {
    const std::string path = "Levels/" + std::to_string(levelNumb);
    try {
        auto level = engine::Resources::Load<engine::Template>(path);
        if (level != withinBudget_) {
            engine::PhysicsBudget::Check(level->prototype(), path + ".json");
            withinBudget_ = level;
        }
        return level;
    } catch (const engine::Error& e) {
        engine::Log::Errorf("level {} not started, the level in play stays: no usable template {} ({})", levelNumb, path,
                            e.what());
        return nullptr;
    }
}

bool LevelLoader::LoadLevel(int levelNumb) {
    // Read before anything is cleared: a level that cannot start leaves the one in play alone.
    auto level = LevelTemplate(levelNumb);
    if (!level) return false;
    custom_.reset();
    customFile_.clear();
    number_ = levelNumb;
    StartTemplate(level);
    return true;
}

std::shared_ptr<engine::Template> LevelLoader::levelInPlay() const { return pool_ ? pool_->source() : nullptr; }

void LevelLoader::Reload(std::shared_ptr<engine::Template> level) {
    if (custom_) {
        custom_ = level;
    } else if (number_ > 0) {
        engine::CurrentResources().Replace("Levels/" + std::to_string(number_), level);
    }
    StartTemplate(level);
}

void LevelLoader::LoadTemplate(std::shared_ptr<engine::Template> level, std::string file) {
    custom_ = std::move(level);
    customFile_ = std::move(file);
    StartTemplate(custom_);
}

void LevelLoader::StartTemplate(const std::shared_ptr<engine::Template>& level) {
    PlaceTemplate(level);
    levelStarted.Raise();
}

void LevelLoader::PlaceTemplate(const std::shared_ptr<engine::Template>& level) {
    engine::ClonePool& pool = engine::ClonePool::For(level);
    // The same level again, alone in the folder: it starts again where it is.
    if (pool_ == &pool && levelFolder) {
        engine::SceneObject& folder = levelFolder->gameObject();
        if (folder.childCount() == 1 && !folder.child(0).destroyRequested() && pool.Restart(folder.child(0))) return;
    }
    ClearLevelFolder();
    if (pool_ != &pool) {
        // Another level: the last one's clones are not kept; this one gets the one it plays. A
        // restart keeps that one (it starts again in place), so none waits beside it.
        if (pool_) pool_->Clear();
        pool_ = &pool;
        pool.Reserve(1);
    }
    pool.Take(levelFolder.get());
}
