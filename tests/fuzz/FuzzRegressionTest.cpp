// Every input the fuzzers ever found a crash with, replayed through the same entry points: a fault
// that comes back fails the normal suite, sanitizers on.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz/FuzzTargets.h"

namespace fs = std::filesystem;

namespace {

struct SavedInput {
    std::string target;
    fs::path file;
};

std::vector<SavedInput> SavedInputs() {
    std::vector<SavedInput> all;
    for (const char* target : {"document", "config", "replay", "script"}) {
        const fs::path dir = fs::path(TS_FUZZ_CORPUS) / target;
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir, ec))
            if (e.is_regular_file()) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files) all.push_back({target, f});
    }
    return all;
}

// One test over the folder, so a newly saved input is replayed without rebuilding the suite.
TEST(FuzzRegression, EverySavedInputEndsAsTheLoadersOwnErrorOrLoads) {
    const std::vector<SavedInput> inputs = SavedInputs();
    EXPECT_FALSE(inputs.empty());
    for (const SavedInput& input : inputs) {
        SCOPED_TRACE(input.file.string());
        std::ifstream in(input.file, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        int (*target)(const std::uint8_t*, std::size_t) = input.target == "document" ? FuzzDocument
                                                          : input.target == "config" ? FuzzConfig
                                                          : input.target == "replay" ? FuzzReplay
                                                                                     : FuzzScript;
        EXPECT_EQ(target(data, bytes.size()), 0);
    }
}

}  // namespace
