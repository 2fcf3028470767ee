/*
 * Plays one level through LevelVerifier with just the Basic checks and no random runs, then turns
 * the result into one printed line and an exit code.
 */
#include "app/Demo.h"

#include "engine/core/Translation.h"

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
        out << engine::TrFormat("Level {0} could not be played: {1}", level, r.run.note) << "\n";
        return 1;
    }
    // A negative winTime stands for no win, so a time of 0 still counts as one.
    if (r.winTime < 0) {
        out << engine::TrFormat("Level {0} was not won by its hints.", level) << "\n";
        return 1;
    }
    out << engine::TrFormat("Level {0} won in {1:.1f} s.", level, r.winTime) << "\n";
    return 0;
}
