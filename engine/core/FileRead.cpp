/*
 * Loads a whole file into a string after checking its type and size, and words the refusals.
 * ReadFile opens the file, examines the open descriptor and then reads to the end, with each
 * failure thrown as a FileReadError that carries a reason. FileTypeName and ByteSize supply the
 * wording for those messages.
 */
#include "engine/core/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

const char* FileTypeName(unsigned mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

namespace {

// Closes the descriptor on every way out of ReadFile, the throws included.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

// Uses a larger unit only when it divides evenly, so no cap is shown rounded: 1048576 gives "1
// MiB", 1572864 gives "1536 KiB" and 1500 gives "1500 bytes".
std::string ByteSize(std::size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

std::string ReadFile(const std::filesystem::path& file, const FileKind& kind, const std::string& shownGiven) {
    using R = FileReadError::Reason;
    const std::string shown = shownGiven.empty() ? file.string() : shownGiven;
    // The real path is added in brackets only when the shown name differs from it.
    const std::string where = shownGiven.empty() || shownGiven == file.string() ? std::string() : " (" + file.string() + ")";
    // Non-blocking, so that opening a FIFO with no writer returns at once; the type is then taken
    // from the open file itself, so nothing can be swapped in between.
    Fd f{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (f.fd < 0) {
        // Saved at once, since building the message could change errno.
        const int err = errno;
        // ENOTDIR means that a part of the path meant as a folder is something else, so the file
        // cannot exist either.
        if (err == ENOENT || err == ENOTDIR) throw FileReadError(R::Missing, shown + ": file not found" + where);
        if (err == ENXIO) throw FileReadError(R::NotRegular, shown + ": is a socket or device, not a " + kind.what + where);
        throw FileReadError(R::Unreadable, shown + ": cannot be read (" + std::strerror(err) + ")" + where);
    }
    struct stat st {};
    if (::fstat(f.fd, &st) != 0)
        throw FileReadError(R::Unreadable, shown + ": cannot be read (" + std::strerror(errno) + ")" + where);
    if (!S_ISREG(st.st_mode))
        throw FileReadError(R::NotRegular, shown + ": is " + FileTypeName(st.st_mode) + ", not a " + kind.what + where);
    auto tooLarge = [&] {
        return FileReadError(R::TooLarge,
                             shown + ": larger than " + ByteSize(kind.maxBytes) + ", too large for a " + kind.what + where);
    };
    // The sign is tested before the cast, which would turn a negative size into a huge one. A file
    // of exactly the cap is accepted.
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > kind.maxBytes) throw tooLarge();
    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
    // Pieces of 64 KiB up to one byte past the cap: a file that grows while read is still refused.
    char buf[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0) {
            // A signal interrupted the read before any data came; it is simply tried again.
            if (errno == EINTR) continue;
            throw FileReadError(R::Unreadable, shown + ": cannot be read (" + std::strerror(errno) + ")" + where);
        }
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
        // With a 64 KiB cap, a full first piece passes; a single byte more in the next one is
        // refused.
        if (text.size() > kind.maxBytes) throw tooLarge();
    }
    return text;
}

}  // namespace engine
