#pragma once
#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/di/ContainerRoot.h"
#include "game/Configs/GameConfig.h"
#include "game/Touch/AnimationEffectCreator.h"

// Stand-in composition root of the main scene with the level-play rows of the binding table
// (configuration, touch effects, event bus, tick relay, vibration, level loader, game control,
// level and hints models, hint controller), declared in table order. Its rows move into
// ContextMain when that root lands here.
class LevelPlayContext : public engine::di::ContainerRoot {
public:
    engine::Ref<AnimationEffectCreator> animationEffectCreator;
    std::shared_ptr<GameConfig> gameConfig;

    static void Fields(engine::FieldList& f) {
        f.Add("animationEffectCreator", &LevelPlayContext::animationEffectCreator);
        f.Add("gameConfig", &LevelPlayContext::gameConfig);
    }

protected:
    void SetupContainers() override;
};
