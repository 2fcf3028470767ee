#pragma once
#include "engine/assets/ComponentRegistry.h"
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Needs.h"
#include "engine/ui/Image.h"
#include "framework/Managers/Event/EventManager.h"
#include "framework/Managers/Event/IEventListener.h"

// Main-scene component that turns a lasting contact with the star into a win: a delay, then a
// countdown shown by a draining indicator placed over the touching body.
class WinCheck final : public engine::Behaviour, public Framework::Managers::Event::IEventListener {
public:
    Framework::Managers::Event::EventManager* eventManager = nullptr;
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
    static void Dependencies(engine::di::Needs<WinCheck>& n) { n.Field(&WinCheck::eventManager); }

    void HideIndicator();
    void StartCheck();
    void StopCheck();
    void OnEvent(Framework::Managers::Event::EVENT_TYPE type, engine::Component* sender, engine::Object* param) override;

protected:
    void Start() override;
    void Update() override;
};
