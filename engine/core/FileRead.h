#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/core/Error.h"

namespace engine {

// What a file is read as: its name in messages and the most bytes it may hold.
struct FileKind {
    const char* what;
    std::size_t maxBytes;
};

// The kinds the game reads, each with its own cap (the README lists them).
namespace FileKinds {
inline constexpr FileKind kConfiguration{"configuration file", 64u << 10};
inline constexpr FileKind kScript{"session script", 1u << 20};
inline constexpr FileKind kLevel{"level", 1u << 20};
inline constexpr FileKind kDocument{"document", 8u << 20};  // scenes, templates, materials, sprites
inline constexpr FileKind kReplay{"replay file", 16u << 20};
inline constexpr FileKind kFont{"font", 32u << 20};
inline constexpr FileKind kImage{"image", 32u << 20};
inline constexpr FileKind kSound{"sound", 64u << 20};
inline constexpr FileKind kMesh{"mesh", 16u << 20};
}  // namespace FileKinds

// A file that cannot be read as its kind. The message names the file and the reason.
class FileReadError : public Error {
  public:
    enum class Reason { Missing, NotRegular, TooLarge, Unreadable };
    FileReadError(Reason reason, const std::string& message) : Error(message), reason_(reason) {}
    Reason reason() const { return reason_; }

  private:
    Reason reason_;
};

// Reads a whole file of one kind. Only a regular file is read (a folder, a FIFO, a device or a
// socket is refused without waiting on it), in bounded pieces, and never more than the kind's
// cap. `shown` names the file in messages (default: its path).
std::string ReadFile(const std::filesystem::path& file, const FileKind& kind, const std::string& shown = {});

// The same, with every refusal thrown as the caller's own error type.
template <class E>
std::string ReadFileAs(const std::filesystem::path& file, const FileKind& kind, const std::string& shown = {}) {
    try {
        return ReadFile(file, kind, shown);
    } catch (const FileReadError& e) { throw E(e.what()); }
}

// What a file that is not a regular one is, from its st_mode: "a folder", "a FIFO", "a device".
const char* FileTypeName(unsigned mode);

// "64 KiB", "8 MiB": a cap as a reader sees it.
std::string ByteSize(std::size_t bytes);

}  // namespace engine
