#pragma once
#include <cstdint>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Needs.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Common/SpriteChooser.h"

namespace engine::di {
// A forward declaration is enough here because the header only holds a pointer.
class CommandDispatcher;
}

// One button of the level map: starts its level through LoadLevelCommand and shows whether the
// level is locked, passed or the new one.
class LevelMapItem : public engine::Behaviour {
  public:
    // Name of the animator's bool parameter; it has to match the animator's data.
    static constexpr const char* kNextLevelIsOn = "NextLevelIsOn";

    engine::Ref<engine::Text> levelTxt;
    engine::Ref<engine::SceneObject> lockMask;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Button> chooseLevelBtn;
    engine::Ref<Framework::Common::SpriteChooser> spriteChooser;
    engine::Ref<engine::SceneObject> levelCompletedIndi;
    // The level's best rating: a row of three slots along the tile's foot, the earned ones gold.
    engine::Ref<engine::SceneObject> starRow;
    engine::Ref<engine::SceneObject> star1, star2, star3;
    // Not owned; filled by the injection in Start and null before that.
    engine::di::CommandDispatcher* commandDispatcher = nullptr;
    // Counted from 1 when the map sets it; the click sends the value held at that moment.
    std::int32_t level = 0;

    static void Fields(engine::FieldList& f);
    static void Dependencies(engine::di::Needs<LevelMapItem>& n) { n.Field(&LevelMapItem::commandDispatcher); }

    void SetLevel(int _level);
    void SetSprite(int spriteId);
    void SetLockedState();
    void SetUnlockedState();
    void SetNewLevelState();
    // 0 hides the row.
    void SetStars(int stars);
    int stars() const { return stars_; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    int stars_ = 0;
};
