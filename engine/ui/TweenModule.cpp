/*
 * Steps the running movements of UI rectangles once a frame, after the update hooks. Starting one
 * wakes the module's phase, and the phase goes idle again when a step leaves the list empty. The
 * list holds at most one movement per rectangle, which lets lookup, stopping and replacing work by
 * the rectangle's address.
 */
#include "engine/ui/TweenModule.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Idle in its phase while nothing moves.
TweenModule::TweenModule(Engine& e) : engine_(e) {
    moves_.reserve(32);
    SetIdle(kAfterUpdatePhase, true);
}

int TweenModule::Find(const RectTransform& rect) const {
    for (size_t i = 0; i < moves_.size(); ++i)
        if (moves_[i].rect.raw() == &rect) return static_cast<int>(i);
    return -1;
}

void TweenModule::Start(RectTransform& rect, glm::vec2 target, double duration, Ease ease) {
    // The start point is the rectangle's present position, so replacing a running movement causes
    // no jump. The frame number is kept so that the first step waits for the next frame.
    Movement m{Ref<RectTransform>(&rect), glm::dvec2(rect.anchoredPosition), glm::dvec2(target), duration, 0.0, ease,
               engine_.time().frameCount};
    // One movement per rectangle: the newer one takes over from wherever the older left it.
    if (const int i = Find(rect); i >= 0)
        moves_[static_cast<size_t>(i)] = m;
    else
        moves_.push_back(m);
    SetIdle(kAfterUpdatePhase, false);
}

bool TweenModule::IsMoving(const RectTransform& rect) const { return Find(rect) >= 0; }

void TweenModule::Stop(const RectTransform& rect) {
    // The phase is not put to sleep here; the next step finds the list empty and does that.
    if (const int i = Find(rect); i >= 0) moves_.erase(moves_.begin() + i);
}

void TweenModule::AfterUpdate() {
    const double dt = engine_.time().deltaTime;
    const long frame = engine_.time().frameCount;
    // Going backwards makes the removal below sound: the last entry, moved into the freed slot,
    // has already been stepped this frame.
    for (size_t i = moves_.size(); i-- > 0;) {
        Movement& m = moves_[i];
        RectTransform* rect = m.rect.get();
        // A movement whose rectangle no longer resolves is dropped without a write.
        bool done = rect == nullptr;
        if (rect && m.startFrame != frame) {
            m.elapsed += dt;
            // With a duration of 0.5 and 0.2 elapsed, t is 0.4; a duration of zero or less
            // finishes on the first step.
            const double t = m.duration > 0 ? std::min(1.0, m.elapsed / m.duration) : 1.0;
            if (t >= 1.0) {
                // The target is written directly, so the end is exact whatever the ease curve or
                // rounding gives.
                rect->anchoredPosition = glm::vec2(m.to);
                done = true;
            } else {
                const double f = EaseValue(m.ease, static_cast<float>(t));
                rect->anchoredPosition = glm::vec2(m.from + (m.to - m.from) * f);
            }
        }
        if (done) {
            moves_[i] = moves_.back();
            moves_.pop_back();
        }
    }
    if (moves_.empty()) SetIdle(kAfterUpdatePhase, true);
}

}  // namespace engine
