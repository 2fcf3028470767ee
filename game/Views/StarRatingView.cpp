/*
 * Plays the win rating as a small timeline driven by one clock, t_. Show resets the clock, hides
 * the stars, writes the caption and wakes Update; Update then reveals star after star and has Pose
 * scale them, until the last has settled and the hook goes idle again. Star i begins at delay +
 * spacing * i.
 */
#include "game/Views/StarRatingView.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Translation.h"
#include "engine/render/EffectWorld.h"
#include "framework/Utility/MonoInjectionExtension.h"

void StarRatingView::Fields(engine::FieldList& f) {
    f.Add("star1", &StarRatingView::star1);
    f.Add("star2", &StarRatingView::star2);
    f.Add("star3", &StarRatingView::star3);
    f.Add("caption", &StarRatingView::caption);
    f.Add("source", &StarRatingView::source);
    f.Add("pop1", &StarRatingView::pop1);
    f.Add("pop2", &StarRatingView::pop2);
    f.Add("pop3", &StarRatingView::pop3);
    f.Add("delay", &StarRatingView::delay);
    f.Add("spacing", &StarRatingView::spacing);
}

void StarRatingView::Start() { Framework::Utility::MonoInjectionExtension::Inject(*this); }

engine::SceneObject* StarRatingView::Star(int i) const {
    const engine::Ref<engine::SceneObject>& s = i == 0 ? star1 : i == 1 ? star2 : star3;
    return s.get();
}

void StarRatingView::Show(int stars, int taps, int parTaps, bool hintUsed, bool newBest) {
    // Clamped because stars_ bounds the reveal loop, and there are only three slots.
    stars_ = std::clamp(stars, 0, 3);
    shown_ = 0;
    t_ = 0;
    // Read once here, so a change of the setting during the animation waits for the next Show.
    calm_ = engine::Engine::Current().Module<engine::EffectWorld>().reducedMotion();
    for (int i = 0; i < 3; ++i)
        if (engine::SceneObject* s = Star(i)) s->SetActive(false);
    if (caption) {
        std::string line = engine::TrPlural("{0} tap", "{0} taps", static_cast<unsigned long>(std::max(0, taps))) + "  \u00b7  " +
                           engine::TrFormat("par {0}", parTaps);
        if (hintUsed)
            line += "  \u00b7  " + std::string(engine::Tr("hint shown"));
        else if (newBest && stars_ == 3)
            line += "  \u00b7  " + std::string(engine::Tr("perfect!"));
        caption->text = line;
    }
    // With no stars there is nothing to animate. Otherwise this wakes the hook that Update put to
    // sleep after an earlier rating.
    SetHooksIdle(kUpdateHook, stars_ == 0);
}

void StarRatingView::Pose(int i, float since) {
    engine::SceneObject* s = Star(i);
    if (!s) return;
    const float x = std::clamp(since / 0.3f, 0.0f, 1.0f);
    // Grows past its size and settles; calmly, only a little.
    float k;
    if (calm_)
        k = 0.9f + 0.1f * x;
    else {
        // An ease-out that overshoots: k is 0 at x = 0, peaks near 1.15 at about x = 0.54, and
        // returns to 1 at x = 1.
        const float c1 = 2.2f, c3 = c1 + 1, u = x - 1;
        k = x >= 1 ? 1 : std::max(0.0f, 1 + c3 * u * u * u + c1 * u * u);
    }
    s->transform().SetLocalScale(glm::vec3(k, k, 1));
}

void StarRatingView::Update() {
    // With the default delay and spacing this is 0.45 + 0.9 + 0.3 = 1.65 s, after the third star
    // settles at 1.35 s. The test precedes the clock's step, so the frame that crosses the limit
    // still poses the stars.
    if (shown_ >= stars_ && t_ > delay + spacing * 3 + 0.3f) {
        SetHooksIdle(kUpdateHook, true);
        return;
    }
    // The screen's clock, as the popup's own motion.
    t_ += static_cast<float>(engine::Time::unscaledDeltaTime());
    // A loop and not a single test: after a long frame several stars may be due at once.
    while (shown_ < stars_ && t_ >= delay + spacing * shown_) {
        if (engine::SceneObject* s = Star(shown_)) s->SetActive(true);
        const std::shared_ptr<engine::AudioClip>& clip = shown_ == 0 ? pop1 : shown_ == 1 ? pop2 : pop3;
        if (source && clip) source->PlayOneShot(clip);
        if (vibrationSystem) {
            if (shown_ == 2)
                vibrationSystem->MediumVibrate();
            else
                vibrationSystem->LightVibrate();
        }
        ++shown_;
    }
    for (int i = 0; i < shown_; ++i) Pose(i, t_ - (delay + spacing * i));
}
