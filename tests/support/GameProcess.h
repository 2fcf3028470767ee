#pragma once
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The real executable run through the shell, its output caught in files of a scratch folder.
struct GameRun {
    int exitCode;
    std::string out;
    std::string err;
};

inline std::string ReadWhole(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// `command` is a shell command line without redirections; its standard output and error land in
// `scratch`. The exit code is -1 when the process did not exit by itself (a signal).
inline GameRun RunCaptured(const std::string& command, const std::filesystem::path& scratch) {
    const std::filesystem::path out = scratch / "out.txt", err = scratch / "err.txt";
    const std::string cmd = command + " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWhole(out), ReadWhole(err)};
}
