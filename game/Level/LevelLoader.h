#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// Empties the level folder and clones level templates into it. The folder is looked up once, when
// the loader is created; the main scene must hold it.
class LevelLoader : public engine::Behaviour {
public:
    std::string levelFolderName = "[LEVELS]";
    engine::Ref<engine::Transform> levelFolder;

    // Destroys every direct child of the folder (gone at the end of the frame).
    void ClearLevelFolder();
    // Clears the folder and clones "Levels/<n>" under it, keeping the template's local transform.
    void LoadLevel(int levelNumb);

protected:
    void Awake() override;
};
