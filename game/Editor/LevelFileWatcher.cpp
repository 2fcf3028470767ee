/*
 * Polls files from the update loop and, when one has changed, loads it and hands the result to the
 * running level. Tick drives both looks: Check compares a stored stamp with a new one and calls
 * Reload only once the file has loaded, while CheckAssets leaves the finding and reading of
 * changes to the resources. Each keeps its failure in a string of its own, and OnGUI draws the
 * level's before the assets'. Dispose clears the injected pointers, after which Check and
 * CheckAssets return at once.
 */
#include "game/Editor/LevelFileWatcher.h"

#include <sys/stat.h>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsBudget.h"
#include "engine/ui/GUI.h"
#include "engine/ui/ImmediateGui.h"
#include "framework/Managers/UpdateManager.h"
#include "game/Level/CustomLevels.h"
#include "game/Level/LevelLoader.h"
#include "game/Level/LevelSession.h"

LevelFileWatcher::Stamp LevelFileWatcher::StampOf(const std::filesystem::path& file) {
    // One stat for both (the filesystem library takes one each): it runs every few frames.
    struct stat st {};
    // A file that cannot be looked up gets the all-zero stamp, so its disappearance counts as a
    // change, and so does its coming back.
    if (::stat(file.c_str(), &st) != 0) return {};
    return {static_cast<std::int64_t>(st.st_mtim.tv_sec), static_cast<std::int64_t>(st.st_mtim.tv_nsec),
            static_cast<std::uintmax_t>(st.st_size)};
}

void LevelFileWatcher::Init() { updateManager->AddTo(this); }

void LevelFileWatcher::Tick() {
    const double now = engine::Time::unscaledTime();
    if (now < next_) return;
    // Counted from now, not from the time that was due, so a long frame is followed by one look
    // and not by a burst of them.
    next_ = now + kInterval;
    Check();
    // Every other look: within half a second, at half the cost of a frame at rest.
    if ((looks_++ & 1) == 0) CheckAssets();
}

void LevelFileWatcher::CheckAssets() {
    if (!levelLoader || !levelLoader->levelInPlay()) return;
    auto& resources = engine::CurrentResources();
    resources.ReloadChanged();
    const std::string& error = resources.reloadError();
    if (error.empty()) {
        assetError_.clear();
        return;
    }
    // Length and ending together tell that this error is already on show, without building the
    // prefixed string at each look.
    if (assetError_.size() == kNotReloaded.size() + error.size() && assetError_.ends_with(error)) return;
    assetError_ = std::string(kNotReloaded) + error;
    Show();
}

bool LevelFileWatcher::Check() {
    if (!levelLoader) return false;
    const auto level = levelLoader->levelInPlay();
    if (!level) return false;
    // Another level came into play: its file is watched from how it is now.
    if (level.get() != level_) {
        // Kept only to tell one template from another; it is compared and not read through.
        level_ = level.get();
        error_.clear();
        // A custom file goes before the level number. Number 12 gives Levels/12.json under the
        // assets directory; with neither, the path stays empty and later looks stop early.
        if (!levelLoader->customFile().empty())
            file_ = levelLoader->customFile();
        else if (levelLoader->levelNumber() > 0)
            file_ = engine::CurrentResources().assetsDir() / "Levels" / (std::to_string(levelLoader->levelNumber()) + ".json");
        else
            file_.clear();
        stamp_ = file_.empty() ? Stamp{} : StampOf(file_);
        return false;
    }
    if (file_.empty()) return false;
    const Stamp now = StampOf(file_);
    if (now == stamp_) return false;
    // Stored before the load, so a file that fails is tried once per write and not again at every
    // look.
    stamp_ = now;
    std::shared_ptr<engine::Template> fresh;
    try {
        if (!levelLoader->customFile().empty())
            fresh = CustomLevels::Load(file_);
        else {
            const std::string path = "Levels/" + std::to_string(levelLoader->levelNumber());
            fresh = engine::Template::LoadAsset(engine::AssetSource{path, engine::CurrentResources().assetsDir()});
            // Inside the try, so an engine::Error from here also leaves the level in play
            // untouched.
            engine::PhysicsBudget::Check(fresh->prototype(), path + ".json");
        }
    } catch (const engine::Error& e) {
        ShowError(e.what());
        return false;
    }
    error_.clear();
    engine::Log::Infof("{} changed: the level starts again from it", file_.string());
    // As the restart button does: a countdown on the star stops with the level it counted for.
    if (levelSession) levelSession->StarLeft();
    levelLoader->Reload(fresh);
    // Takes the new template as the known one, so a look that finds it in play goes on comparing
    // stamps instead of starting the watch over.
    level_ = fresh.get();
    return true;
}

void LevelFileWatcher::ShowError(std::string message) {
    engine::Log::Warningf("the level in play stays as it was: {}", message);
    error_ = std::string(kNotReloaded) + std::move(message);
    Show();
}

void LevelFileWatcher::Show() {
    // Joins the GUI at the first message and stays until Dispose; OnGUI draws nothing while both
    // strings are empty.
    if (!shown_) {
        style_.textColor = engine::Color{1, 0.35f, 0.3f, 1};
        style_.fontSize = 30;
        style_.fontStyle = engine::FontStyle::Bold;
        engine::Engine::Current().Module<engine::ImmediateGui>().Add(*this);
        shown_ = true;
    }
}

void LevelFileWatcher::OnGUI() {
    const std::string& shown = error_.empty() ? assetError_ : error_;
    if (shown.empty()) return;
    engine::GUI::Label(engine::UiRect{{20, 20}, {1040, 120}}, shown, style_);
}

void LevelFileWatcher::Dispose() {
    // Tear-down: the update manager's object may be gone already, and its list with it.
    if (shown_)
        if (auto* gui = engine::Engine::Current().FindModule<engine::ImmediateGui>()) gui->Remove(*this);
    shown_ = false;
    updateManager = nullptr;
    levelLoader = nullptr;
    levelSession = nullptr;
}
