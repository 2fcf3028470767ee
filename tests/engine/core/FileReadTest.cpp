/*
 * Checks which paths ReadFile and WriteFileReplacing accept, using real file system objects in a
 * temporary folder. Reading is limited to regular files within the byte cap of their FileKind, and
 * a refusal carries a reason and a message. Writing takes a new or existing regular file, also
 * through a link, and a refused write must leave the folder and the target as they were.
 */
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/FileRead.h"
#include "engine/core/FileWrite.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using engine::FileReadError;
using ::testing::HasSubstr;

namespace {

// The name ends up in the messages ("not a test file"), and the cap of 100 bytes lets files of 100
// and 101 bytes test both sides of the limit.
constexpr engine::FileKind kSmall{"test file", 100};

// Each row: a hostile file and the one clean refusal it gets; none of them may block or read on.
TEST(FileRead, EveryFileThatIsNotASmallRegularFileIsRefusedWithItsReason) {
    TempFolder folder("ts-read");
    const fs::path fifo = folder / "fifo", link = folder / "zero-link", big = folder / "big", growing = folder / "exact";
    // A FIFO without a writer blocks an ordinary open for reading, so a reader that opened it
    // carelessly would hang the test here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The link's target decides the outcome: it is refused as a device, where reading on would
    // never reach an end.
    fs::create_symlink("/dev/zero", link);
    std::ofstream(big) << std::string(101, 'x');
    std::ofstream(growing) << std::string(100, 'x');
    fs::create_directories(folder / "dir");
    const fs::path sock = folder / "sock";
    // Binding a Unix socket creates its entry in the folder, the simplest way to get a file of
    // that type.
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", sock.c_str());
    // sun_path is a short fixed array, so a long temporary path would be cut off. The length is
    // checked first, leaving room for the terminator, and bind is not tried when it does not fit.
    const bool haveSocket =
        sock.string().size() < sizeof addr.sun_path && ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    const struct {
        fs::path file;
        FileReadError::Reason reason;
        const char* says;
    } rows[] = {
        {folder / "absent", FileReadError::Reason::Missing, "file not found"},
        {folder / "dir", FileReadError::Reason::NotRegular, "is a folder, not a test file"},
        {fifo, FileReadError::Reason::NotRegular, "is a FIFO, not a test file"},
        {"/dev/zero", FileReadError::Reason::NotRegular, "is a device, not a test file"},
        {"/dev/urandom", FileReadError::Reason::NotRegular, "is a device, not a test file"},
        {link, FileReadError::Reason::NotRegular, "is a device, not a test file"},
        {big, FileReadError::Reason::TooLarge, "larger than 100 bytes, too large for a test file"},
        {sock, FileReadError::Reason::NotRegular, "not a test file"},
    };
    for (const auto& row : rows) {
        // Without a bound socket the path would be absent and give the wrong reason, so the row is
        // skipped.
        if (row.file == sock && !haveSocket) continue;
        SCOPED_TRACE(row.file.string());
        try {
            // The third argument is the name to show, and the message must begin its text with
            // that instead of the real path.
            engine::ReadFile(row.file, kSmall, "shown/" + row.file.filename().string());
            ADD_FAILURE() << "read";
        } catch (const FileReadError& e) {
            EXPECT_EQ(e.reason(), row.reason);
            EXPECT_THAT(e.what(), HasSubstr("shown/" + row.file.filename().string() + ": "));
            EXPECT_THAT(e.what(), HasSubstr(row.says));
        }
    }
    ::close(s);
    // At the cap exactly it reads whole.
    EXPECT_EQ(engine::ReadFile(growing, kSmall), std::string(100, 'x'));
    // The same 100 bytes also fit the larger cap of another kind.
    EXPECT_EQ(engine::ReadFile(folder / "exact", engine::FileKinds::kConfiguration).size(), 100u);
}

TEST(FileRead, TheCapsOfTheKindsAreTheOnesTheReadmeStates) {
    // 64u << 10 is 65536 bytes, which ByteSize writes as "64 KiB".
    EXPECT_EQ(engine::FileKinds::kConfiguration.maxBytes, 64u << 10);
    EXPECT_EQ(engine::ByteSize(engine::FileKinds::kConfiguration.maxBytes), "64 KiB");
    EXPECT_EQ(engine::ByteSize(engine::FileKinds::kScript.maxBytes), "1 MiB");
    EXPECT_EQ(engine::ByteSize(engine::FileKinds::kLevel.maxBytes), "1 MiB");
    EXPECT_EQ(engine::ByteSize(engine::FileKinds::kDocument.maxBytes), "8 MiB");
    EXPECT_EQ(engine::ByteSize(engine::FileKinds::kReplay.maxBytes), "16 MiB");
}

// Each row: where an output is asked for, and what is left there after the refusal.
TEST(FileWrite, AnOutputIsARegularFileOrNewAndAFailedWriteLeavesNothingBehind) {
    TempFolder folder("ts-write");
    fs::create_directories(folder / "dir");
    const fs::path fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        fs::path file;
        const char* says;
    } refused[] = {
        {folder / "dir", "is a folder"},
        {fifo, "is a FIFO"},
        {"/dev/full", "is a device"},
        {"/dev/null", "is a device"},
        {folder / "no-such-folder" / "out", "does not exist"},
        {"", "no file named"},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.file.string());
        try {
            // The check made ahead of time and the write itself must agree, so each row is put to
            // both.
            engine::CheckOutputFile(row.file, "recording");
            ADD_FAILURE() << "accepted";
        } catch (const engine::FileWriteError& e) { EXPECT_THAT(e.what(), HasSubstr(row.says)); }
        EXPECT_THROW(engine::WriteFileReplacing(row.file, "text", "recording"), engine::FileWriteError);
    }
    // The refused targets keep their type: none was replaced by a regular file.
    EXPECT_TRUE(fs::is_directory(folder / "dir"));
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    // Nothing but what the test made is left in the folder: no temporary file of a failed write.
    size_t entries = 0;
    for (const auto& e : fs::directory_iterator(folder.path())) {
        (void)e;
        ++entries;
    }
    // The two entries are "dir" and "fifo".
    EXPECT_EQ(entries, 2u);

    // A new file and a file replaced, each whole; a link is followed and stays a link.
    engine::WriteFileReplacing(folder / "new", "one", "recording");
    EXPECT_EQ(engine::ReadFile(folder / "new", kSmall), "one");
    engine::WriteFileReplacing(folder / "new", "two", "recording");
    EXPECT_EQ(engine::ReadFile(folder / "new", kSmall), "two");
    fs::create_symlink(folder / "new", folder / "link");
    // Writing through the link changes the file it points to, so "new" holds the text afterwards.
    engine::WriteFileReplacing(folder / "link", "three", "recording");
    EXPECT_TRUE(fs::is_symlink(folder / "link"));
    EXPECT_EQ(engine::ReadFile(folder / "new", kSmall), "three");
}

}  // namespace
