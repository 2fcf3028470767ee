#pragma once
#include <filesystem>

namespace engine {

// Called after each write the settings store made to `file`. On the desktop the file is on disk
// already; in the browser the file system lives in memory and this saves it to IndexedDB (one
// save at a time; writes during a save are taken by the next one).
void StoreWritten(const std::filesystem::path& file);

}  // namespace engine
