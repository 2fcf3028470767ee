#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "app/LevelVerifier.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/HeadlessGame.h"

class TouchReaction;
namespace engine {
class Transform;
class Rigidbody;
}  // namespace engine

namespace verifier {

// Counts the results the level session raises.
struct ResultWatch {
    int wins = 0;
    int losses = 0;
    void Reset() { wins = losses = 0; }
};

// The game as a player finds it, with the main menu's play button pressed, so the level map is
// up; levels start from there. The results it posts are counted.
struct Game {
    ResultWatch watch;  // outlives the game: the bus may still post while it is torn down
    HeadlessGame game;

    explicit Game(const LevelVerifierOptions& o);
    bool decided() const { return watch.wins > 0 || watch.losses > 0; }
};

// One tap of a run: at a time from the level's start, on an object of the level found by name, or
// on the object itself when one is given.
struct PlannedTap {
    double at = 0;
    std::string name;
    engine::Ref<engine::SceneObject> object{};
};

struct Outcome {
    bool won = false;
    bool lost = false;
    double time = -1;  // of the result, from the level's start
    int taps = 0;
    std::string note;  // a tap that could not be made as planned
};

// Where a tap at an object's centre goes.
enum class TapResult {
    Made,
    OnUi,       // a widget of the screens lies over that point: the tap would press it, not the block
    Elsewhere,  // off the screen, or another collider lies in front (only asked of strict taps)
};

// How long a run waits after its last tap for a result.
struct Wait {
    double seconds = 20;   // at most
    bool forRest = false;  // stop earlier once every body of the level has come to rest
};

// Random numbers of our own making, so a seed gives the same runs with any standard library.
class Dice {
  public:
    explicit Dice(std::uint64_t seed) : s_(seed) {}
    std::uint64_t Next();
    double Uniform(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

  private:
    std::uint64_t s_;
};

// A block a tap takes away: a destroyable block, or an explosive one not yet set off.
bool Removable(const TouchReaction& t);
// The level's removable blocks as they stand, in the level's order.
std::vector<engine::SceneObject*> RemovableBlocks(engine::SceneObject& level);
void Collect(engine::SceneObject& o, const std::string& name, std::vector<engine::SceneObject*>& out);
// Stops every platform and beam of the level where it stands.
void FreezeMovers(engine::SceneObject& level);
bool HasMovers(engine::SceneObject& level);
std::string Describe(const Outcome& r, double wait);

// Plays one run of a level in the game. The level clone is held through a handle: anything that
// destroys it mid-run (another level started, a restart) ends the verification of the level with
// an error instead of a dangling reference.
class Runner {
  public:
    Runner(Game& g, const LevelVerifierOptions& o, double& simulated);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Starts the level afresh as the game does, through the level-start command (which hides the
    // map and shows the in-game bar), after closing the result popup of the run before as its
    // button would; the new clone.
    engine::Ref<engine::SceneObject> Start(int level);
    // The clone of this run; an error when it has gone.
    engine::SceneObject& Clone(const engine::Ref<engine::SceneObject>& clone) const;
    double Now() const;
    // One frame: of the options' frame step, or of what the frame-time source gives.
    void Frame();
    // Frame times drawn from `source` from now on (none: the options' frame step).
    void SetFrameTimes(std::function<double()> source) { frameTime_ = std::move(source); }
    // Frames until `at` from the level's start, or until the level is decided; false when decided.
    bool Until(double at);
    // Frames until `wait` seconds after `from` (from the level's start), or until decided or (when
    // asked) every body of the level rests.
    void Await(const engine::Ref<engine::SceneObject>& level, Wait wait, double from);

    // A tap at the object's centre, as a player's. A point under a widget of the screens is never
    // tapped: the widget would take the tap. When `strict`, the tap must also reach that object.
    // `note` names where a tap that is not made would go.
    TapResult Tap(engine::SceneObject& target, bool strict, std::string& note);
    // Every removable block of the level reacts in this one frame, as under several fingers.
    int TapAllAtOnce(engine::SceneObject& level);
    // The planned taps, then the wait for a result. A tap that would land on the screens' widgets
    // is not made; in a strict run it ends the run, named in the note.
    Outcome Play(const engine::Ref<engine::SceneObject>& level, const std::vector<PlannedTap>& plan, Wait wait, bool strict);
    Outcome Play(const engine::Ref<engine::SceneObject>& level, const std::vector<PlannedTap>& plan, double wait, bool strict) {
        return Play(level, plan, Wait{wait, false}, strict);
    }
    // The run's result as it stands.
    Outcome Result(const engine::Ref<engine::SceneObject>& level);

    // From now until the next start, notes the first moment the ball of `level` leaves the view or
    // passes under a widget of the screens (before the level is decided).
    void WatchBall(engine::SceneObject& level);
    const std::string& ballHidden() const { return ballHidden_; }
    // From now until the next start, notes the first moment anything of `level` leaves the play
    // area the level camera frames it into, or lies under a control (before the level is decided).
    void WatchFrame(engine::SceneObject& level);
    // How much of the play area the level fills as it starts, in its tighter direction (0…1).
    double fill() const { return fill_; }
    const std::string& frameFault() const { return frameFault_; }
    // The world box the watched level's objects have reached so far, as "(x0, y0)-(x1, y1)".
    std::string Reached() const;

  private:
    void AfterFrame(double step);
    void AlignSteps();
    bool Resting(engine::SceneObject& level);
    void FrameCheck();
    static double Fill(const engine::SceneObject& level);
    std::string FrameFault(const engine::SceneObject& level) const;
    std::string Hidden(const engine::Transform& ball) const;
    engine::SceneObject* Target(const engine::Ref<engine::SceneObject>& level, const PlannedTap& t);

    Game& g_;
    const LevelVerifierOptions& o_;
    double& simulated_;
    std::function<double()> frameTime_;
    double phase_ = 0;  // of the fixed steps, as the game's first run started
    double start_ = 0;
    int level_ = 0;
    double stillSince_ = -1;  // when every body of the level was last seen coming to rest
    engine::Ref<engine::Transform> watched_;
    std::string ballHidden_;
    engine::Ref<engine::SceneObject> framed_;
    std::string frameFault_;
    double fill_ = 0;
    bool reachedAny_ = false;
    glm::vec3 reachedLo_{0}, reachedHi_{0};
    mutable std::vector<std::pair<const engine::SceneObject*, engine::UiRect>> controls_;
};

}  // namespace verifier
