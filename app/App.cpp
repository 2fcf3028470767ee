#include "app/App.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "app/AppConfig.h"
#include "app/Demo.h"
#include "app/EventLog.h"
#include "app/InputRecording.h"
#include "app/LevelVerifier.h"
#include "app/SessionRunner.h"
#include "app/SessionScript.h"
#include "app/WindowHost.h"
#include "engine/ads/AdMediation.h"
#include "engine/ads/DeviceIdentity.h"
#include "engine/backend/sdl/Frontend.h"
#include "engine/core/Engine.h"
#include "engine/core/FileWrite.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Translation.h"
#include "engine/di/ContainerRoots.h"
#include "engine/http/HttpClient.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/SqliteSettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiScreen.h"
#include "framework/Security/SecurityKeys.h"
#include "game/Configs/DeveloperMode.h"
#include "game/Editor/EditorTarget.h"
#include "game/Level/CustomLevels.h"
#include "game/GameComponents.h"

namespace {

// The configuration a recording keeps: every key but the protected-preference ones and the data
// folder (a replay keeps its store in memory; the path says nothing about the play).
std::string Replayable(AppConfig config) {
    std::string out;
    std::istringstream lines(config.Print());
    for (std::string line; std::getline(lines, line);)
        if (line.find(engine::ConfigFile::kMask) == std::string::npos && line.rfind("data_dir", 0) != 0) out += line + "\n";
    return out;
}

// The store a recording starts from, without the advertising identifier: a replay file is shared
// in bug reports, the identifier is the player's own (the recording carries a pseudonym of its
// own instead). The revenue reports waiting in the outbox carry it too, and a replay sends
// nothing anyway.
std::vector<engine::SettingsStore::Entry> RecordableStore(std::vector<engine::SettingsStore::Entry> entries) {
    std::erase_if(entries, [](const engine::SettingsStore::Entry& e) { return IsAdvertisingState(e.key); });
    return entries;
}

// --replay FILE: the recorded configuration over this machine's, then the recording played.
int RunReplay(const AppOptions& o, AppConfig config) {
    InputRecording rec;
    try {
        rec = InputRecording::Load(o.replayFile);
    } catch (const RecordingError& e) {
        std::cerr << "tumblestar: " << e.what() << "\n";
        return 2;
    }
    engine::ConfigFile file;
    config.Declare(file);
    file.LoadText(rec.configuration, o.replayFile + " (its recorded configuration)");
    Framework::Security::SecurityKeys::Set(config.protectedPreferences);
    DeveloperMode::enabled = config.developerMode;
    return PlayRecording(rec, o.assets, std::cout, [&](engine::Engine& e) {
        // A replay plays the game back without talking to anyone: the revenue reports it makes
        // again were sent when it was recorded.
        e.Module<engine::http::HttpClient>().SetOffline(true);
        e.Module<engine::ads::AdMediation>().Configure(config.ads);
        e.Module<engine::EventSystem>().SetUiScale(static_cast<float>(config.window.uiScale));
    });
}

// A script that does not parse, or a recording that could not be written, stops the start before
// anything runs (not after the session played); false when it does, the reason said.
bool ReadScriptAndCheckRecording(const AppOptions& o, std::optional<SessionScript>& script) {
    if (!o.scriptFile.empty()) {
        try {
            script = SessionScript::Load(o.scriptFile);
        } catch (const ScriptError& e) {
            std::cerr << "tumblestar: " << e.what() << "\n";
            return false;
        }
    }
    if (!o.recordFile.empty()) {
        try {
            engine::CheckOutputFile(o.recordFile, "recording");
        } catch (const engine::FileWriteError& e) {
            std::cerr << "tumblestar: " << e.what() << "\n";
            return false;
        }
    }
    return true;
}

// A recording starts before the main scene, from the store as it is now, under an identity of its own.
std::unique_ptr<InputRecorder> StartRecording(engine::Engine& engine, std::uint64_t seed, const AppConfig& config,
                                              engine::SettingsStore& settings, InputRecording& recording) {
    recording.seed = seed;
    recording.screenWidth = engine.screenWidth();
    recording.screenHeight = engine.screenHeight();
    recording.configuration = Replayable(config);
    recording.store = RecordableStore(settings.Entries());
    recording.identity = engine::ads::DeviceIdentity::NewUuidV4();
    return std::make_unique<InputRecorder>(engine, recording);
}

void SaveRecording(InputRecording& recording, const EventLog& events, const std::string& file) {
    recording.TakeEnd(events);
    recording.Save(file);
    std::cout << "recorded " << recording.frames.size() << " frames, " << recording.inputs.size() << " inputs and "
              << recording.events.size() << " events to " << file << "\n";
}

}  // namespace

int RunApp(const AppOptions& o) {
    using namespace engine;
    AppConfig config = AppConfig::Load(o);
    if (o.printConfig) {
        std::cout << config.Print();
        return 0;
    }
    Log::SetLevel(Log::ParseLevel(config.logLevel));
    Framework::Security::SecurityKeys::Set(config.protectedPreferences);
    if (!config.source.empty()) Log::Infof("configuration from {}", config.source.string());
    if (o.command == "verify-levels")
        return RunVerifyLevels(o.verify, o.assets, o.screenWidth, o.screenHeight, config.developerMode);
    if (o.command == "demo") return RunDemo(o.demoLevel, o.assets, o.screenWidth, o.screenHeight, std::cout);
    if (!o.replayFile.empty()) return RunReplay(o, config);
    std::optional<SessionScript> script;
    if (!ReadScriptAndCheckRecording(o, script)) return 2;
    // Before anything loads: a data folder that cannot be used stops the start with its path.
    // Owned on the heap: in the browser the game runs on after this returns (see below).
    auto settingsOwned = std::make_unique<SqliteSettingsStore>(Paths::DataFolder(config.dataDir));
    SqliteSettingsStore& settings = *settingsOwned;
    auto currentSettings = std::make_unique<SettingsStore::Scope>(settings);
    Language::Use(Language::Choose(settings.GetString(Language::kSettingKey)));
    Engine::Options eo;
    eo.assets = o.assets;
    if (o.seed) eo.seed = *o.seed;
    eo.screenWidth = o.screenWidth;
    eo.screenHeight = o.screenHeight;
    auto engineOwned = std::make_unique<Engine>(eo);
    Engine& engine = *engineOwned;
    engine.Module<ads::AdMediation>().Configure(config.ads);
    // Headless too: a recording made in the window replays on the same layout.
    engine.Module<EventSystem>().SetUiScale(static_cast<float>(config.window.uiScale));
    RegisterGameComponents();
    DeveloperMode::enabled = config.developerMode;
    CustomLevels::folder = Paths::DataFolder(config.dataDir) / "levels";
    SetUpEditorChecks(engine.assetsDir());
    std::unique_ptr<sdl::Frontend> window;
    if (!o.headless) {
        // The window sets the screen size from its drawable before anything is laid out.
        try {
            sdl::FrontendOptions fo;
            fo.dataDir = Paths::DataFolder(config.dataDir);
            fo.uiScale = static_cast<float>(config.window.uiScale);
            fo.vsync = config.window.vsync;
            fo.msaa = static_cast<int>(config.window.msaa);
            window = std::make_unique<sdl::Frontend>(engine, fo);
        } catch (const sdl::NoWindowError& e) {
            Log::Debug(std::string("no window: ") + e.what());
            std::cerr << Tr("There is no display to show the game's window on; run it with --headless to play without one.")
                      << "\n";
            return 1;
        }
    }
    Log::Infof("settings store {}", settings.file().string());
    // A recording starts before the main scene, from the store as it is now.
    InputRecording recording;
    std::unique_ptr<InputRecorder> recorder;
    if (!o.recordFile.empty()) recorder = StartRecording(engine, eo.seed, config, settings, recording);
    Scene& main = SceneManager::Get().LoadNow("Main", LoadSceneMode::Single);
    // A game without its composition root has nothing wired: running on would only pile up errors.
    if (auto* roots = engine.FindModule<di::ContainerRoots>(); roots && !roots->failures().empty())
        throw Error("the composition root " + roots->failures().front());
    if (o.edit) OpenEditor(o.editTarget, o.editShipped, LevelEditorMode::From::CommandLine);
    EventLog recordedEvents;
    if (recorder) recordedEvents.Listen();
    int code = 0;
    if (script) {
        HeadlessHost headless(engine);
        std::unique_ptr<WindowHost> shown;
        if (window) shown = std::make_unique<WindowHost>(engine, *window);
        SessionRunner runner(shown ? static_cast<SessionHost&>(*shown) : headless, std::cout, std::cerr);
        code = runner.Run(*script);
    } else if (window) {
        const long ran = window->Run(o.frames > 0 ? o.frames : 0);
        if (ran == sdl::Frontend::kRunsInPage) {
            // The page's animation frames run the game from here on: what they use stays.
            (void)window.release();
            (void)engineOwned.release();
            (void)currentSettings.release();
            (void)settingsOwned.release();
            return 0;
        }
        Log::Infof("window closed after {} frames", ran);
    } else {
        const int frames = o.frames > 0 ? o.frames : 1;
        engine.RunFrames(frames, 1.0 / 60.0);
        std::cout << "scene " << main.name() << ": " << main.ObjectCount() << " objects after " << frames << " frames\n";
        std::cout << "screens: " << UiScreen::ShownList() << "\n";
    }
    if (recorder) {
        recorder.reset();
        SaveRecording(recording, recordedEvents, o.recordFile);
    }
    engine.Quit();
    return code;
}
