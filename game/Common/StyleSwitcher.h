#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "framework/Common/BaseBehavior.h"
#include "game/Level/Subscription.h"

namespace engine {
class FieldList;
class SceneObject;
namespace di {
template <class T>
class Needs;
}
}  // namespace engine
class StyleModel;

// Keeps exactly the object of the current style active: styleArray[n] is shown for style n. With
// eventListener it follows style changes at once, otherwise it applies the style only at start.
class StyleSwitcher final : public Framework::Common::BaseBehavior {
  public:
    bool eventListener = false;
    std::vector<engine::Ref<engine::SceneObject>> styleArray;

    StyleModel* styleModel = nullptr;

    static void Fields(engine::FieldList& f);
    static void Dependencies(engine::di::Needs<StyleSwitcher>& n);
    // A pooled clone's switcher put back as new, keeping its list's memory (its fields are copied
    // again next).
    void Rewind() {
        RewindBaseBehavior();
        styleModel = nullptr;
    }

    // Restarted with its level in place: the style applied again, as at its start.
    void RestartInPlace() override;

    void ApplyStyle();
    void ClearStyles();

  protected:
    void Start() override;
    void OnDestroy() override { styleChanged_.Drop(); }

  private:
    // What its start sets up after injection, and its restart again.
    void BeginPlay();

    Subscription<> styleChanged_;
};
