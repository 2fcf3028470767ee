/*
 * Forwards static calls to the current engine's TweenModule, which holds the running movements.
 * Starting one requires the module, while IsMoving and Stop look it up and take its absence to
 * mean that nothing moves.
 */
#include "engine/ui/Tween.h"

#include "engine/core/Engine.h"
#include "engine/ui/TweenModule.h"

namespace engine {

void Tween::MoveAnchored(RectTransform& rect, glm::vec2 target, double duration, Ease ease) {
    Engine::Current().Module<TweenModule>().Start(rect, target, duration, ease);
}

void Tween::MoveAnchored(RectTransform& rect, glm::vec2 target, double duration, std::string_view ease) {
    MoveAnchored(rect, target, duration, EaseFromName(ease));
}

bool Tween::IsMoving(const RectTransform& rect) {
    const TweenModule* m = Engine::Current().FindModule<TweenModule>();
    return m && m->IsMoving(rect);
}

void Tween::Stop(const RectTransform& rect) {
    if (TweenModule* m = Engine::Current().FindModule<TweenModule>()) m->Stop(rect);
}

}  // namespace engine
