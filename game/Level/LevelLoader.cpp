#include "game/Level/LevelLoader.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"

void LevelLoader::Awake() {
    if (engine::SceneObject* folder = engine::SceneObject::Find(levelFolderName)) levelFolder = &folder->transform();
}

void LevelLoader::ClearLevelFolder() {
    if (!levelFolder) return;
    engine::SceneObject& folder = levelFolder->gameObject();
    for (int i = 0; i < folder.childCount(); ++i) engine::Destroy(folder.child(i));
}

void LevelLoader::LoadLevel(int levelNumb) {
    ClearLevelFolder();
    auto level = engine::Resources::Load<engine::Template>("Levels/" + std::to_string(levelNumb));
    engine::Instantiate(*level, levelFolder.get());
}
