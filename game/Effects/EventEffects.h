#pragma once
#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/di/Needs.h"
#include "framework/Common/BaseBehavior.h"
#include "game/Level/Subscription.h"

class LevelSession;

// The effects of a level's turns, placed where they happen: sparkles where the hero lands on the
// star, a burst of stars there when the level is won. It also starts the buttons' springy press.
class EventEffects final : public Framework::Common::BaseBehavior {
  public:
    std::shared_ptr<engine::Template> starEffect;  // may be none
    std::shared_ptr<engine::Template> winEffect;   // may be none
    LevelSession* levelSession = nullptr;

    static void Fields(engine::FieldList& f);
    static void Dependencies(engine::di::Needs<EventEffects>& n) { n.Field(&EventEffects::levelSession); }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Place(const std::shared_ptr<engine::Template>& t, const glm::vec3& at);
    engine::Ref<engine::Transform> body_;  // the last body on the star
    Subscription<engine::Transform&> reached_;
    Subscription<> won_;
};
