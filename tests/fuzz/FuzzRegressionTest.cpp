// Every input the fuzzers ever found a crash with, replayed through the same entry points: a fault
// that comes back fails the normal suite, sanitizers on.
#include <algorithm>
#include <cctype>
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
    for (const char* target : {"document", "config"}) {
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

class FuzzRegression : public ::testing::TestWithParam<SavedInput> {};

TEST_P(FuzzRegression, EndsAsTheLoadersOwnErrorOrLoads) {
    std::ifstream in(GetParam().file, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    EXPECT_EQ(GetParam().target == "document" ? FuzzDocument(data, bytes.size()) : FuzzConfig(data, bytes.size()), 0);
}

INSTANTIATE_TEST_SUITE_P(Saved, FuzzRegression, ::testing::ValuesIn(SavedInputs()), [](const auto& info) {
    std::string name = info.param.target + "_" + info.param.file.filename().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FuzzRegression);

}  // namespace
