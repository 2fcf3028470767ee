#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/services/SettingsStore.h"

namespace engine {
class SceneObject;
class MemorySettingsStore;
namespace di {
class ContainerRoot;
}
}  // namespace engine
class GameControlModel;
class LevelLoader;
class LevelSession;

// The game as a player starts it, without a window: its main scene on an engine of its own, the
// composition root's first frame run, over a settings store (a fresh in-memory one unless given).
// The level verifier, the level benchmark and the game tests drive the game through it.
class HeadlessGame {
  public:
    struct Options {
        std::filesystem::path assets{};  // empty: found beside the executable
        std::uint64_t seed = 1;
        int screenWidth = 1080;
        int screenHeight = 1920;
        double frameStep = 1.0 / 60.0;
        engine::SettingsStore* store = nullptr;  // made current for the game's lifetime
        // Runs on the fresh engine before the main scene loads (a haptics backend, say).
        std::function<void(engine::Engine&)> beforeStart{};
    };

    HeadlessGame();
    explicit HeadlessGame(Options options);
    // Clears the process-wide switches the game set.
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::Engine& engine() { return engine_; }
    engine::di::ContainerRoot& root() { return *root_; }
    GameControlModel& control() { return *control_; }
    LevelLoader& loader() { return *loader_; }
    LevelSession& session() { return *session_; }
    double frameStep() const { return options_.frameStep; }

    // Frames of frameStep seconds, each followed by the call given to AfterEachFrame, if any.
    void Frames(int count);
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / options_.frameStep + 0.5)); }
    // Called after every frame the harness runs (Frames, Seconds, Tap) from now on; none clears it.
    void AfterEachFrame(std::function<void()> f) { afterFrame_ = std::move(f); }
    // Presses the main menu's play button: the level map comes up. An error when it does not.
    void OpenMap();
    // Starts level n as a player does (the menu's play button, then the level-start command); the
    // clone is there at once.
    void StartLevel(int level);
    // Closes the win and the lose popup as their buttons do, without what the buttons start.
    void CloseResults();
    // The running level's clone, or none.
    engine::SceneObject* Level();
    // An object of the running level by name, anywhere in its clone; none when absent.
    engine::SceneObject* Item(std::string_view name);
    // Where the main camera shows an object's centre, in screen pixels.
    glm::vec2 ScreenPoint(const engine::SceneObject& o) const;
    // A player's tap on an object: the pointer goes down over its centre for one frame and is
    // lifted (seen by the next frame).
    void Tap(const engine::SceneObject& o);

  private:
    Options options_;
    std::unique_ptr<engine::MemorySettingsStore> ownStore_;
    std::unique_ptr<engine::SettingsStore::Scope> scope_;
    engine::Engine engine_;
    engine::di::ContainerRoot* root_ = nullptr;
    GameControlModel* control_ = nullptr;
    LevelLoader* loader_ = nullptr;
    LevelSession* session_ = nullptr;
    std::function<void()> afterFrame_;
};
