/*
 * Checks ConfigFile with a list of strings and with floating-point numbers, in both reading and
 * printing. ListSchema ties two keys of one table to members; texts are loaded into it and the
 * members or the error compared, and printed numbers are loaded into a second ListSchema to show
 * that nothing is lost.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/services/ConfigFile.h"

using engine::ConfigError;
using engine::ConfigFile;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

struct ListSchema {
    std::vector<std::string> units{"a", "b"};
    double rate = 0.9;
    ConfigFile file;
    ListSchema() {
        // The check sees the whole list, so it can judge the number of entries as well as their
        // contents.
        file.Add("ads.units", units, "two units", [](const std::vector<std::string>& v) {
            if (v.size() != 2) throw engine::Error("must list two");
        });
        file.Add("ads.rate", rate, "");
    }
};

TEST(ConfigFileLists, AListOfStringsIsReadCheckedAndPrinted) {
    ListSchema s;
    s.file.LoadText("[ads]\nunits = [\"x y\", \"q\\\"z\"]\n", "c.toml");
    EXPECT_THAT(s.units, ElementsAre("x y", "q\"z"));
    EXPECT_THAT(s.file.Print(), HasSubstr("units = [\"x y\", \"q\\\"z\"]\n"));
}

TEST(ConfigFileLists, AWrongListNamesTheLineAndKeyAndChangesNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {"[ads]\nrate = 0.5\nunits = [\"one\"]\n", "c.toml:3: key \"ads.units\": must list two"},
        {"[ads]\nrate = 0.5\nunits = [1, 2]\n", "c.toml:3: key \"ads.units\" must be a list of strings"},
        {"[ads]\nrate = 0.5\nunits = \"a\"\n", "c.toml:3: key \"ads.units\" must be a list of strings, got a string"},
    };
    for (const auto& [text, says] : cases) {
        ListSchema s;
        try {
            s.file.LoadText(text, "c.toml");
            ADD_FAILURE() << "no error for " << text;
        } catch (const ConfigError& e) { EXPECT_THAT(e.what(), HasSubstr(says)) << text; }
        EXPECT_THAT(s.units, ElementsAre("a", "b"));
        EXPECT_EQ(s.rate, 0.9) << "a bad file sets nothing";
    }
}

TEST(ConfigFileLists, NumbersPrintAsTheShortestTextThatReadsBackTheSame) {
    ListSchema s;
    // 0.1 + 0.2 needs 17 significant digits to read back unchanged, while 0.9 needs one; a fixed
    // number of digits would fail one of the two demands.
    for (double v : {0.9, 0.1 + 0.2, 1e-7, 5.0, 0.004}) {
        s.rate = v;
        const std::string printed = s.file.Print();
        // Skips the seven characters of "rate = " to reach the number, which runs to the end of
        // the line.
        const auto at = printed.find("rate = ") + 7;
        const std::string text = printed.substr(at, printed.find('\n', at) - at);
        EXPECT_EQ(std::stod(text), v) << text;
        ListSchema back;
        back.file.LoadText("[ads]\nrate = " + text + "\n", "p.toml");
        EXPECT_EQ(back.rate, v) << text;
    }
    s.rate = 0.9;
    EXPECT_THAT(s.file.Print(), HasSubstr("rate = 0.9\n"));
    s.rate = 5;
    EXPECT_THAT(s.file.Print(), HasSubstr("rate = 5.0\n"));
}

}  // namespace
