#include "app/App.h"

#include <iostream>
#include <memory>

#include "app/AppConfig.h"
#include "app/LevelVerifier.h"
#include "engine/backend/sdl/Frontend.h"
#include "engine/ads/AdMediation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/di/ContainerRoots.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/SqliteSettingsStore.h"
#include "engine/ui/UiScreen.h"
#include "framework/Security/SecurityKeys.h"
#include "game/Configs/DeveloperMode.h"
#include "game/GameComponents.h"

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
    if (o.command == "verify-levels") return RunVerifyLevels(o.verify, o.assets, o.screenWidth, o.screenHeight);
    // Before anything loads: a data folder that cannot be used stops the start with its path.
    SqliteSettingsStore settings(Paths::DataFolder(config.dataDir));
    SettingsStore::Scope currentSettings(settings);
    Engine::Options eo;
    eo.assets = o.assets;
    if (o.seed) eo.seed = *o.seed;
    eo.screenWidth = o.screenWidth;
    eo.screenHeight = o.screenHeight;
    Engine engine(eo);
    engine.Module<ads::AdMediation>().Configure(config.ads);
    RegisterGameComponents();
    DeveloperMode::enabled = config.developerMode;
    Log::Infof("settings store {}", settings.file().string());
    if (!o.headless) {
        // The window sets the screen size from its drawable before anything is laid out.
        std::unique_ptr<sdl::Frontend> window;
        try {
            sdl::FrontendOptions fo;
            fo.dataDir = Paths::DataFolder(config.dataDir);
            fo.uiScale = static_cast<float>(config.window.uiScale);
            fo.vsync = config.window.vsync;
            fo.msaa = static_cast<int>(config.window.msaa);
            window = std::make_unique<sdl::Frontend>(engine, fo);
        } catch (const sdl::NoWindowError& e) {
            std::cerr << "tumblestar: cannot show a window (" << e.what() << "); run with --headless to play without one\n";
            return 1;
        }
        SceneManager::Get().LoadNow("Main", LoadSceneMode::Single);
        const long ran = window->Run(o.frames > 0 ? o.frames : 0);
        Log::Infof("window closed after {} frames", ran);
        engine.Quit();
        return 0;
    }
    Scene& main = SceneManager::Get().LoadNow("Main", LoadSceneMode::Single);
    // A game without its composition root has nothing wired: running on would only pile up errors.
    if (auto* roots = engine.FindModule<di::ContainerRoots>(); roots && !roots->failures().empty())
        throw Error("the composition root " + roots->failures().front());
    const int frames = o.frames > 0 ? o.frames : 1;
    engine.RunFrames(frames, 1.0 / 60.0);
    std::cout << "scene " << main.name() << ": " << main.ObjectCount() << " objects after " << frames << " frames\n";
    std::cout << "screens: " << UiScreen::ShownList() << "\n";
    engine.Quit();
    return 0;
}
