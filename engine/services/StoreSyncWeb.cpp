#include "engine/services/StoreSync.h"

#include <emscripten.h>

namespace engine {

void StoreWritten(const std::filesystem::path&) {
    // The page's script (web/pre.js) mounts the data folder on IndexedDB and saves it.
    EM_ASM({
        if (Module["tsPersist"]) Module["tsPersist"]();
    });
}

}  // namespace engine
