#include "app/Demo.h"

#include <fmt/format.h>

#include "app/LevelVerifier.h"

int RunDemo(int level, const std::string& assets, int screenWidth, int screenHeight, std::ostream& out) {
    LevelVerifierOptions o;
    o.assets = assets;
    o.screenWidth = screenWidth;
    o.screenHeight = screenHeight;
    o.checks = VerifyChecks::Basic;
    o.randomRuns = 0;
    const LevelRunResult r = LevelVerifier(o).Verify(level);
    if (r.run.failed()) {
        out << fmt::format("Level {} could not be played: {}", level, r.run.note) << "\n";
        return 1;
    }
    if (r.winTime < 0) {
        out << fmt::format("Level {} was not won by its hints.", level) << "\n";
        return 1;
    }
    out << fmt::format("Level {} won in {:.1f} s.", level, r.winTime) << "\n";
    return 0;
}
