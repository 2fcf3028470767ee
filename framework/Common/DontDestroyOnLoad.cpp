/*
 * Moves its object out of reach of scene loads on waking, then optionally destroys it when the
 * search finds two or more such components.
 */
#include "framework/Common/DontDestroyOnLoad.h"

#include "engine/core/SceneObject.h"
#include "framework/Utility/SceneSearch.h"

namespace Framework::Common {

void DontDestroyOnLoad::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    if (destroyDuplicates && Utility::SceneSearch::FindObjectsOfType<DontDestroyOnLoad>().size() >= 2)
        engine::Destroy(gameObject());
}

}  // namespace Framework::Common
