#include "game/Effects/PopupMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/EffectWorld.h"

namespace {
float PopOutBack(float x) {
    const float c1 = 1.70158f, c3 = c1 + 1, u = x - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}
float PopOutBounce(float x) {
    const float n = 7.5625f, d = 2.75f;
    if (x < 1 / d) return n * x * x;
    const auto arc = [&](float at, float top) {
        const float u = x - at / d;
        return n * u * u + top;
    };
    if (x < 2 / d) return arc(1.5f, 0.75f);
    if (x < 2.5f / d) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}
float PopOutCubic(float x) {
    const float u = 1 - x;
    return 1 - u * u * u;
}
}  // namespace

void PopupMotion::Fields(engine::FieldList& f) {
    f.Add("motion", &PopupMotion::motion, {{"SpringIn", Motion::SpringIn}, {"DropIn", Motion::DropIn}});
    f.Add("panel", &PopupMotion::panel);
    f.Add("button", &PopupMotion::button);
    f.Add("dim", &PopupMotion::dim);
    f.Add("duration", &PopupMotion::duration);
}

void PopupMotion::Awake() {
    if (panel) panelRest_ = panel->anchoredPosition;
    if (dim) dimAlpha_ = dim->color.a;
}

void PopupMotion::OnEnable() {
    calm_ = engine::Engine::Current().Module<engine::EffectWorld>().reducedMotion();
    t_ = 0;
    moving_ = duration > 0;
    Pose(moving_ ? 0 : 1);
    SetHooksIdle(kUpdateHook, !moving_);
}

void PopupMotion::OnDisable() {
    // Laid out as made, for the next time it shows.
    Pose(1);
    moving_ = false;
}

void PopupMotion::Update() {
    if (!moving_) return;
    // The screen's own clock: a popup comes in at the same pace whatever the game's time scale.
    t_ += static_cast<float>(engine::Time::unscaledDeltaTime());
    const float x = std::clamp(t_ / duration, 0.0f, 1.0f);
    Pose(x);
    if (x >= 1) {
        moving_ = false;
        SetHooksIdle(kUpdateHook, true);
    }
}

void PopupMotion::Pose(float x) {
    if (dim) dim->color.a = dimAlpha_ * std::min(1.0f, x * 2.5f);
    // The button follows the panel by a fifth of the time.
    const float bx = std::clamp((x - 0.2f) / 0.8f, 0.0f, 1.0f);
    if (calm_) {
        const float k = PopOutCubic(x);
        if (panel) {
            panel->transform().SetLocalScale(glm::vec3(0.94f + 0.06f * k, 0.94f + 0.06f * k, 1));
            panel->anchoredPosition = panelRest_;
        }
        if (button)
            button->transform().SetLocalScale(glm::vec3(0.94f + 0.06f * PopOutCubic(bx), 0.94f + 0.06f * PopOutCubic(bx), 1));
        return;
    }
    if (panel) {
        if (motion == Motion::SpringIn) {
            const float s = x >= 1 ? 1 : 0.3f + 0.7f * PopOutBack(x);
            panel->transform().SetLocalScale(glm::vec3(s, s, 1));
            panel->anchoredPosition = panelRest_;
        } else {
            // From above the screen's top, bouncing as it lands.
            panel->transform().SetLocalScale(glm::vec3(1));
            panel->anchoredPosition = panelRest_ + glm::vec2(0, x >= 1 ? 0 : 1400 * (1 - PopOutBounce(x)));
        }
    }
    if (button) {
        // From six tenths: big enough to hit from the first frame it shows.
        const float s = bx >= 1 ? 1 : 0.6f + 0.4f * PopOutBack(bx);
        button->transform().SetLocalScale(glm::vec3(s, s, 1));
    }
}
