#pragma once
#include "engine/core/Ref.h"
#include "framework/Common/BaseBehavior.h"

namespace engine {
class Button;
class FieldList;
namespace di {
template <class T>
class Needs;
}
}  // namespace engine
class StyleModel;
class GameControlModel;

// Two buttons that step to the previous or next style and restart the level, so the level's own
// objects are built again in the new style.
class TEMP_StyleChanger : public Framework::Common::BaseBehavior {
  public:
    engine::Ref<engine::Button> prevStyleBtn;
    engine::Ref<engine::Button> nextStyleBtn;

    StyleModel* styleModel = nullptr;
    GameControlModel* gameControlModel = nullptr;

    static void Fields(engine::FieldList& f);
    static void Dependencies(engine::di::Needs<TEMP_StyleChanger>& n);

  protected:
    void Start() override;

  private:
    void Step(bool next);
};
