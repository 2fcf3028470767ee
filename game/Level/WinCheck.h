#pragma once
#include "engine/assets/ComponentRegistry.h"
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Needs.h"
#include "engine/ui/Image.h"
#include "game/Level/Subscription.h"

class LevelSession;

// Main-scene component that turns a lasting contact with the star into a win: a delay, then a
// countdown shown by a draining indicator placed over the touching body; at its end it reports
// the win to the level session.
class WinCheck final : public engine::Behaviour {
  public:
    LevelSession* levelSession = nullptr;
    engine::Ref<engine::Image> indicator;
    engine::Ref<engine::SceneObject> bg;
    float defStartCheckDelay = 0;
    float timeCheckDelay = 0;
    float defStartCheckTime = 1;
    float timeCheck = 0;
    bool checkStarted = false;
    glm::vec3 indicatorPositionOffset{0, 0, 0};
    engine::Ref<engine::Transform> star;

    static void Fields(engine::FieldList& f);
    static void Dependencies(engine::di::Needs<WinCheck>& n) { n.Field(&WinCheck::levelSession); }

    void HideIndicator();
    void StartCheck();
    void StopCheck();
    // The session's STAR_REACHED: the delay and the countdown from their full values, the
    // indicator over the body.
    void OnStarReached(engine::Transform& body);

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    Subscription<engine::Transform&> reached_;
    Subscription<> left_;
};
