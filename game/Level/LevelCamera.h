#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Bounds.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"

// Frames the running level: on the main camera, it places the camera so that the whole level
// (every object of it, and the room its platforms and beams sweep and its bodies fly through)
// fills the screen's play area, the room the in-game bar, the bottom controls and the advert
// banner leave free, on any screen. It frames each new level clone once, and again when the
// screen changes size or the controls over the play area change; within a level it holds still.
class LevelCamera final : public engine::Behaviour {
  public:
    // The room on the screen for the level (laid out by the UI for upright and landscape screens).
    engine::Ref<engine::RectTransform> playArea;
    // Controls that may reach into the play area while shown (the developer's panel): the level
    // is framed clear of them.
    std::vector<engine::Ref<engine::RectTransform>> keepClear;
    // Pixels of the play area kept free around the level, per pixel of the area's shorter side.
    float margin = 0.025f;
    // Room above the level's objects for a ball thrown up, in world units.
    float headroom = 0;
    std::string levelFolderName = "[LEVELS]";
    // The level's ground: not framed, but stretched to cover the whole view.
    std::string backdropName = "Backdrop";

    static void Fields(engine::FieldList& f);

    // The main camera's LevelCamera, or null.
    static LevelCamera* Main();
    // The screen rectangle the level is framed into: the play area less the controls shown in it.
    engine::UiRect SafeRect() const;
    // The world box a level is framed around, as it stands now: its objects but the backdrop,
    // with the room its movers sweep.
    engine::Bounds LevelBounds(const engine::SceneObject& level) const;
    // Frames the running level now, around its box as it stands now.
    void Refresh();

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    engine::SceneObject* RunningLevel();
    void FrameLevel(engine::SceneObject& level);
    void CoverWithBackdrop(engine::SceneObject& level);

    engine::Ref<engine::SceneObject> folder_;
    engine::Ref<engine::SceneObject> framed_;
    engine::UiRect framedRect_{};
    engine::Bounds bounds_{};  // of the framed level, as it started
    // The framed level's backdrop, found by name once, and what it was last stretched for: while
    // no transform, screen or lens changed since, it still covers the view.
    engine::Ref<engine::SceneObject> backdrop_;
    std::uint64_t coveredChanges_ = 0;
    glm::vec4 coveredView_{-1};
    glm::vec4 coveredRect_{-1};
};
