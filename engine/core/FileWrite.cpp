/*
 * Replaces a file's content in one step. CheckOutputFile settles the real path and refuses what
 * cannot be written; WriteFileReplacing calls it, fills a temporary file in the same folder and
 * renames that over the target. The order of write, flush, close and rename matters: until the
 * rename succeeds, the old file is untouched.
 */
#include "engine/core/FileWrite.h"

#include "engine/core/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine {

namespace {

// A bare name such as "out.txt" has an empty parent, which stat and access would not accept; "."
// stands for the current folder.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
    const std::filesystem::path parent = file.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

}  // namespace

std::filesystem::path CheckOutputFile(const std::filesystem::path& given, const std::string& what) {
    const std::string shown = given.string();
    if (given.empty()) throw FileWriteError("no file named for the " + what);
    std::filesystem::path file = given;
    std::error_code ec;
    // The link is resolved here because a rename onto it would replace the link itself and leave
    // its target as it was. If resolving fails, the path stays as given.
    if (std::filesystem::is_symlink(file, ec)) {
        const std::filesystem::path target = std::filesystem::weakly_canonical(file, ec);
        if (!ec) file = target;
    }
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            throw FileWriteError(shown + ": is " + std::string(FileTypeName(st.st_mode)) + ", not a file to write the " + what +
                                 " to");
    } else if (errno != ENOENT) {
        // ENOENT is fine, as the file will be made; other errors mean that the path cannot be
        // examined.
        throw FileWriteError(shown + ": cannot write the " + what + " (" + std::strerror(errno) + ")");
    }
    const std::filesystem::path folder = FolderOf(file);
    struct stat fs {};
    if (::stat(folder.c_str(), &fs) != 0 || !S_ISDIR(fs.st_mode))
        throw FileWriteError(shown + ": cannot write the " + what + ": the folder " + folder.string() + " does not exist");
    // Making and renaming entries needs write permission on the folder, and reaching them needs
    // search permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        throw FileWriteError(shown + ": cannot write the " + what + ": the folder " + folder.string() + " is not writable (" +
                             std::strerror(errno) + ")");
    return file;
}

void WriteFileReplacing(const std::filesystem::path& given, std::string_view text, const std::string& what) {
    const std::filesystem::path file = CheckOutputFile(given, what);
    const std::string shown = given.string();
    // A hidden name beside the file, unique per write: the rename stays within one file system,
    // and two writers never share a temporary file.
    std::string name = ".";
    // For "out.json" the pattern is ".out.json.XXXXXX". mkstemp writes the chosen letters into
    // `tmpl`, which from then on is the temporary file's real name.
    name.append(file.filename().string()).append(".XXXXXX");
    std::string tmpl = (FolderOf(file) / name).string();
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) throw FileWriteError(shown + ": cannot write the " + what + " (" + std::strerror(errno) + ")");
    // Takes the error as an argument, because close and unlink may overwrite errno. It does not
    // return.
    auto fail = [&](int err) {
        ::close(fd);
        ::unlink(tmpl.c_str());
        throw FileWriteError(shown + ": cannot write the " + what + " (" + std::strerror(err) + ")");
    };
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        // A write may take only part: if 4096 of 10000 bytes went out, the next one starts at 4096
        // with 5904 left. Empty text skips the loop and leaves an empty file.
        done += static_cast<size_t>(n);
    }
    // Readable as any file the user makes (mkstemp makes it private).
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022 the mode becomes 0644. The flush comes before the rename, so that the
    // final name is not given to data still waiting to reach the disk.
    if (::fchmod(fd, 0666 & ~mask) != 0 || ::fsync(fd) != 0) fail(errno);
    // `fail` is not used from here on, as it would close the descriptor a second time.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmpl.c_str());
        throw FileWriteError(shown + ": cannot write the " + what + " (" + std::strerror(err) + ")");
    }
    if (::rename(tmpl.c_str(), file.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmpl.c_str());
        throw FileWriteError(shown + ": cannot write the " + what + " (" + std::strerror(err) + ")");
    }
}

}  // namespace engine
