#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Error.h"

namespace engine {

// An output file that cannot be written. The message names the file and the reason.
class FileWriteError : public Error {
  public:
    using Error::Error;
};

// Checks that `file` can be replaced by a new file, so that a run refuses a bad path before it
// does its work: the path is a regular file or does not exist (a folder, a device or a FIFO is
// never written over), and its folder exists and may be written. A link is followed: the file it
// names is the one replaced. `what` names the file's kind in messages ("recording").
// Returns the path that will be written.
std::filesystem::path CheckOutputFile(const std::filesystem::path& file, const std::string& what);

// Writes `text` to a temporary file beside `file`, flushes it to the disk and renames it over
// `file`, so that a reader sees the old file or the whole new one. The temporary file is removed
// on every failure (a full disk, a folder gone, a path that became a folder).
void WriteFileReplacing(const std::filesystem::path& file, std::string_view text, const std::string& what);

}  // namespace engine
