#include "app/App.h"

#include <iostream>

#include "app/AppConfig.h"
#include "app/LevelVerifier.h"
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
