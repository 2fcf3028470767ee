#pragma once
#include "engine/assets/ComponentRegistry.h"
#include <cstdint>
#include <memory>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/di/Needs.h"

class HintController;

// On a block of a level template: its place in the tap order. While a hint is active the block
// shows its number on a marker one unit nearer the camera and switches its highlight on.
class HintView : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> visualSide;
    std::int32_t numberOfHit = 0;
    HintController* hintController = nullptr;
    std::shared_ptr<engine::Template> hintNumberTemplate;

    static void Fields(engine::FieldList& f);
    static void Dependencies(engine::di::Needs<HintView>& n) { n.Field(&HintView::hintController); }
    // Restarted with its level in place (its markers went with what was added to the level): shows
    // its hint again when hints are on, as its start does.
    void RestartInPlace() override;

    bool hintViewIsActive() const { return numberOfHit > 0; }
    void ShowHint();

  protected:
    void Start() override;
};
