#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/di/IDisposable.h"
#include "engine/di/Needs.h"
#include "framework/Interfaces/ITick.h"
#include "engine/ui/GUIStyle.h"
#include "engine/ui/IGuiDrawer.h"

class LevelLoader;
class LevelSession;
namespace Framework::Managers {
class UpdateManager;
}  // namespace Framework::Managers

// Watches the file of the level in play (a shipped level's template, a custom level's file): a
// change starts the level again from what the file now holds. A file that does not read leaves the
// level as it is and shows why at the top of the screen until the file reads again. The images and
// sounds loaded so far are watched too, at every other look: a changed one is read again in
// place (the next frame draws it, the next play of a sound plays it); one that does not read keeps
// what it had, its reason shown the same way.
class LevelFileWatcher final : public Framework::Interfaces::ITick, public engine::IGuiDrawer, public engine::di::IDisposable {
  public:
    static constexpr double kInterval = 0.25;  // seconds between looks at the file

    LevelLoader* levelLoader = nullptr;
    LevelSession* levelSession = nullptr;
    Framework::Managers::UpdateManager* updateManager = nullptr;
    static void Dependencies(engine::di::Needs<LevelFileWatcher>& n) {
        n.Field(&LevelFileWatcher::levelLoader);
        n.Field(&LevelFileWatcher::levelSession);
        n.Field(&LevelFileWatcher::updateManager);
        n.Init(&LevelFileWatcher::Init);
    }
    void Init();
    void Tick() override;
    void Dispose() override;

    // Looks at the file now (the frame does every kInterval of real time); true when it reloaded.
    bool Check();
    const std::string& error() const { return error_; }
    // Reads again the images and sounds whose files were written since the last look.
    void CheckAssets();
    const std::string& assetError() const { return assetError_; }
    const std::filesystem::path& watched() const { return file_; }
    void OnGUI() override;

  private:
    static constexpr std::string_view kNotReloaded = "Not reloaded: ";
    struct Stamp {
        std::int64_t seconds = 0, nanoseconds = 0;  // of the last write
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const std::filesystem::path& file);
    void ShowError(std::string message);
    void Show();

    std::filesystem::path file_;   // of the level last seen in play
    const void* level_ = nullptr;  // that level's template
    Stamp stamp_;
    double next_ = 0;
    unsigned looks_ = 0;
    std::string error_;
    std::string assetError_;
    bool shown_ = false;
    engine::GUIStyle style_;
};
