/*
 * Does nothing after a write: the file is already on disk.
 */
#include "engine/services/StoreSync.h"

namespace engine {

void StoreWritten(const std::filesystem::path&) {}

}  // namespace engine
