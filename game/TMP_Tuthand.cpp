/*
 * Hides the hand when the stored key is 1, otherwise leaves it showing and stores 1.
 */
#include "game/TMP_Tuthand.h"

#include "engine/core/SceneObject.h"
#include "engine/services/SettingsStore.h"

void TMP_Tuthand::Start() {
    engine::SettingsStore& store = engine::SettingsStore::Current();
    if (store.GetInt(kKey, 0) == 1) {
        gameObject().SetActive(false);
        return;
    }
    store.SetInt(kKey, 1);
}
