/*
 * Shrinks the pressed button and lets it swing back after release, working on unscaled time.
 * AfterUpdate compares the event system's pressed button with held_; on a change the old transform
 * moves to springs_ with the scale it had reached, and the new one leaves springs_. A transform is
 * thus held or springing, not both, and its scale is set from one place.
 */
#include "game/Effects/ButtonSpring.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

ButtonSpring::ButtonSpring(engine::Engine& e) : engine_(e) { springs_.reserve(8); }
ButtonSpring::~ButtonSpring() = default;

bool ButtonSpring::Springing(const engine::Transform& t) const {
    if (held_.get() == &t) return true;
    for (const Spring& s : springs_)
        if (s.target.get() == &t) return true;
    return false;
}

void ButtonSpring::AfterUpdate() {
    const auto dt = static_cast<float>(engine::Time::unscaledDeltaTime());
    auto* es = engine_.FindModule<engine::EventSystem>();
    engine::Button* pressed = es ? es->pressed() : nullptr;
    engine::Transform* now = pressed ? &pressed->transform() : nullptr;
    if (now != held_.get()) {
        if (engine::Transform* was = held_.get()) {
            std::erase_if(springs_, [&](const Spring& s) { return s.target.get() == was; });
            springs_.push_back({engine::Ref<engine::Transform>(was), heldScale_, 0});
        }
        held_ = now;
        heldScale_ = 1;
        if (now) std::erase_if(springs_, [&](const Spring& s) { return s.target.get() == now; });
    }
    // Closes dt * 30 of the gap to kPressed, capped at 1 so a long frame cannot overshoot. At 60
    // frames a second that is half the gap: 1, 0.95, 0.925.
    if (engine::Transform* t = held_.get()) {
        // Down in a few frames, not at once: it reads as a press.
        heldScale_ += (kPressed - heldScale_) * std::min(1.0f, dt * 30);
        t->SetLocalScale(glm::vec3(heldScale_, heldScale_, 1));
    }
    for (size_t i = 0; i < springs_.size();) {
        Spring& s = springs_[i];
        s.age += dt;
        engine::Transform* t = s.target.get();
        const bool done = s.age >= kSpringSeconds || !t;
        if (t) {
            // A damped swing about 1 that starts where the press left it.
            const float k = done ? 0 : std::exp(-9 * s.age) * std::cos(s.age * 26);
            // From 0.9, at age 0.12, k is about -0.34 and the scale about 1.034, past full size.
            // The last step has k = 0, which leaves exactly 1.
            const float scale = 1 + (s.from - 1) * k;
            t->SetLocalScale(glm::vec3(scale, scale, 1));
        }
        if (done) {
            // The last spring fills the gap, and i stays put so that it too is stepped this frame.
            springs_[i] = springs_.back();
            springs_.pop_back();
            continue;
        }
        ++i;
    }
}
