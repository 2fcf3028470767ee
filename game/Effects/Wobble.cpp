/*
 * Keeps a list of running wobbles and, after each update, sets each look to its rest rotation
 * turned by a fading sine. Start wakes the module, and AfterUpdate idles it again once the list is
 * empty.
 */
#include "game/Effects/Wobble.h"

#include <cmath>

#include "engine/core/Time.h"

void Wobbles::Start(engine::Transform& look, float degrees) {
    for (Running& r : running_)
        if (r.look.get() == &look) {
            // The rest rotation stays as first taken: the look may be mid-swing, and reading it
            // now would leave it tilted for good.
            r.degrees = degrees;
            r.age = 0;
            return;
        }
    running_.push_back({engine::Ref<engine::Transform>(&look), look.localRotation(), degrees, 0});
    SetIdle(kAfterUpdatePhase, false);
}

bool Wobbles::Wobbling(const engine::Transform& look) const {
    for (const Running& r : running_)
        if (r.look.get() == &look) return true;
    return false;
}

void Wobbles::AfterUpdate() {
    const auto dt = static_cast<float>(engine::Time::deltaTime());
    for (size_t i = 0; i < running_.size();) {
        Running& r = running_[i];
        engine::Transform* t = r.look.get();
        r.age += dt;
        const bool done = r.age >= kSeconds;
        if (t) {
            // Three swings in the time, each smaller than the last.
            const float k = 1 - std::min(r.age / kSeconds, 1.0f);
            // With 10 degrees, a twelfth of the way in, the sine is 1 and k * k about 0.84: 8.4
            // degrees. The last step uses exactly 0.
            const float angle = done ? 0 : r.degrees * k * k * std::sin(r.age / kSeconds * 6.0f * 3.14159265f);
            t->SetLocalRotation(r.rest * glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1)));
        }
        if (done || !t) {
            // The last entry fills the gap, so `i` stays put to handle it next.
            running_[i] = running_.back();
            running_.pop_back();
            continue;
        }
        ++i;
    }
    if (running_.empty()) SetIdle(kAfterUpdatePhase, true);
}
