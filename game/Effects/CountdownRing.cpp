/*
 * Turns the win check's remaining time into a number, a ring fill and one tick per second shown.
 * LateUpdate first places the canvas, then compares the rounded-up second with shown_; only a
 * change plays the sound, vibrates and restarts the pop. Without a running countdown shown_ goes
 * back to 0, so the next one ticks from its first number.
 */
#include "game/Effects/CountdownRing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectWorld.h"
#include "engine/ui/RectTransform.h"
#include "game/Level/LevelCamera.h"
#include "game/Level/WinCheck.h"

void CountdownRing::Fields(engine::FieldList& f) {
    f.Add("winCheck", &CountdownRing::winCheck);
    f.Add("number", &CountdownRing::number);
    f.Add("fill", &CountdownRing::fill);
    f.Add("source", &CountdownRing::source);
    f.Add("tick", &CountdownRing::tick);
    f.Add("popScale", &CountdownRing::popScale);
}

void CountdownRing::KeepClearOfTheBar(const WinCheck& w) {
    engine::Camera* cam = engine::Camera::main();
    const LevelCamera* frame = LevelCamera::Main();
    engine::Transform* canvas = w.bg->transform().parent();
    auto* disc = w.bg->GetComponent<engine::RectTransform>();
    if (!cam || !frame || !canvas || !disc) return;
    // The win check stands at the hero plus its offset; the ring's canvas goes back there or, when
    // the ring's top would be past the play area's, as far under the hero.
    const float half = disc->sizeDelta.y * 0.5f * canvas->lossyScale().y;
    // Measured from the win check and not from the canvas moved below, so the choice does not flip
    // from frame to frame.
    const glm::vec3 over = w.transform().position();
    const float top = cam->WorldToScreenPoint(over + glm::vec3(0, half, 0)).y;
    // Twice the offset mirrors the ring about the hero: with an offset of 1.5 it moves down 3 and
    // ends 1.5 below.
    const float under = top > frame->SafeRect().max().y ? -2 * w.indicatorPositionOffset.y : 0.0f;
    // The distance is in world units, so it is divided by the parent's scale; the lower bound
    // prevents a division by zero.
    canvas->SetLocalPosition({0, under / std::max(1e-6f, w.transform().lossyScale().y), 0});
}

void CountdownRing::LateUpdate() {
    WinCheck* w = winCheck.get();
    const bool running = w && w->checkStarted && w->bg && w->bg->activeInHierarchy() && w->defStartCheckTime > 0;
    if (!running) {
        shown_ = 0;
        return;
    }
    KeepClearOfTheBar(*w);
    const float left = std::max(0.0f, w->timeCheck);
    // 2.3 seconds left shows 3. The small subtraction keeps 2.00005 at 2, and the floor of 1 keeps
    // 0 for "no countdown".
    const int second = std::max(1, static_cast<int>(std::ceil(left - 1e-4f)));
    if (second != shown_) {
        shown_ = second;
        pop_ = 0;
        ++ticks_;
        if (number) number->text = std::to_string(second);
        if (source && tick) source->PlayOneShot(tick);
        if (vibrationSystem) vibrationSystem->LightVibrate();
    }
    if (fill) fill->SetFillAmount(1 - left / w->defStartCheckTime);
    if (number) {
        // The number comes in large and settles; calmly under reduced motion.
        const bool calm = engine::Engine::Current().Module<engine::EffectWorld>().reducedMotion();
        pop_ += static_cast<float>(engine::Time::deltaTime());
        // The extra size fades with the square of k over a quarter second: at 0.125 s, k is 0.5
        // and a popScale of 1.6 gives 1.15.
        const float k = std::max(0.0f, 1 - pop_ / 0.25f);
        const float s = 1 + ((calm ? 1.15f : popScale) - 1) * k * k;
        number->transform().SetLocalScale(glm::vec3(s, s, 1));
    }
}
