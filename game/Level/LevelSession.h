#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Needs.h"
#include "game/Level/Subscription.h"

namespace engine {
class Transform;
}
class IWinRating;
class LevelLoader;
class LevelModel;
class StarsModel;

// One level's play, from its start or restart to its end: playing until the hero stays on the
// star through the win check's countdown (won) or falls below the level (lost), the next level a
// win opens and its rating, a new attempt at every start. The level's pieces report to it (the
// star its contacts, the win check the end of its countdown, the hero its fall); the hero's look,
// the win check, screens, sounds, effects and the session log listen to its signals. Once the
// level is decided nothing more is reported until the next start.
class LevelSession final : public engine::Object, public engine::di::IDisposable {
  public:
    enum class State { Playing, Won, Lost };

    LevelModel* levelModel = nullptr;
    LevelLoader* levelLoader = nullptr;
    StarsModel* starsModel = nullptr;
    // The hints' part of a win's rating (HintController, which stands above the level, sets it).
    IWinRating* winRating = nullptr;

    // STAR_REACHED: the body tagged "Player" began touching the star.
    engine::Signal<engine::Transform&> starReached;
    // STAR_EXIT: that contact ended, or the level in play is started again.
    engine::Signal<> starLeft;
    // GAME_WIN: the level is won; the next level is open already and the win rated.
    engine::Signal<> won;
    // GAME_LOOSE: the hero fell; raised while the level still counts as playing.
    engine::Signal<> lost;

    static void Dependencies(engine::di::Needs<LevelSession>& n) {
        n.Field(&LevelSession::levelModel);
        n.Field(&LevelSession::levelLoader);
        n.Field(&LevelSession::starsModel);
        n.Init(&LevelSession::Init);
    }
    // Begins the play of every level the loader starts.
    void Init();

    State state() const { return state_; }
    bool decided() const { return state_ != State::Playing; }

    // A level started or started again (the loader tells): playing, a new attempt for its rating.
    void Begin();
    void StarReached(engine::Transform& body);
    void StarLeft() { starLeft.Raise(); }
    // The win check's countdown ran out: won, unless decided before. False when it was.
    bool Win();
    // The hero fell below the level: lost, unless decided before. False when it was.
    bool Lose();

    void Dispose() override;

  private:
    // A win opens the next level on the map at once, so a game closed on the win popup keeps it.
    void StoreWin();
    // The win's stars, the best of a shipped level stored; a custom level's rated, never stored.
    void RateWin();

    State state_ = State::Playing;
    Subscription<> levelStarted_;
};
