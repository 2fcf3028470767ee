#include "game/Effects/EventEffects.h"

#include "engine/assets/ClonePool.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/Effects/ButtonSpring.h"

using Framework::Managers::Event::EVENT_TYPE;

void EventEffects::Fields(engine::FieldList& f) {
    f.Add("starEffect", &EventEffects::starEffect);
    f.Add("winEffect", &EventEffects::winEffect);
}

void EventEffects::Awake() {
    if (starEffect) engine::ClonePool::For(starEffect).Reserve(2);
    if (winEffect) engine::ClonePool::For(winEffect).Reserve(1);
    engine::Engine::Current().Module<ButtonSpring>();
}

void EventEffects::Start() {
    BaseBehavior::Start();
    eventManager->AddListener(EVENT_TYPE::STAR_REACHED, this);
    eventManager->AddListener(EVENT_TYPE::GAME_WIN, this);
}

void EventEffects::Place(const std::shared_ptr<engine::Template>& t, const glm::vec3& at) {
    if (t) engine::ClonePool::For(t).Take(glm::vec3(at.x, at.y, at.z - 0.8f), glm::quat(1, 0, 0, 0));
}

void EventEffects::OnEvent(EVENT_TYPE type, engine::Component*, engine::Object* param) {
    if (type == EVENT_TYPE::STAR_REACHED) {
        body_ = dynamic_cast<engine::Transform*>(param);
        if (engine::Transform* b = body_.get()) Place(starEffect, b->position());
    } else if (type == EVENT_TYPE::GAME_WIN) {
        if (engine::Transform* b = body_.get()) Place(winEffect, b->position());
    }
}
