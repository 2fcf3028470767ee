#pragma once
#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Needs.h"
#include "engine/ui/Text.h"
#include "framework/Interfaces/IVibrationSystem.h"

// The win popup's rating: three star slots; the earned ones fill with gold one after another
// once the panel has sprung in, each with a rising chime and a tap of the phone, and a line under
// them says the taps against par (and a hint shown). Under reduced motion the stars come in
// without the overshoot.
class StarRatingView final : public engine::Behaviour {
  public:
    engine::Ref<engine::SceneObject> star1, star2, star3;  // the gold stars over their slots
    engine::Ref<engine::Text> caption;
    engine::Ref<engine::AudioSource> source;
    std::shared_ptr<engine::AudioClip> pop1, pop2, pop3;
    float delay = 0.45f;   // after the popup starts coming in
    float spacing = 0.3f;  // between two stars
    Framework::Interfaces::IVibrationSystem* vibrationSystem = nullptr;

    static void Fields(engine::FieldList& f);
    static void Dependencies(engine::di::Needs<StarRatingView>& n) { n.Field(&StarRatingView::vibrationSystem); }

    // Shows the rating from now on: the stars come in again.
    void Show(int stars, int taps, int parTaps, bool hintUsed, bool newBest);
    int shownStars() const { return shown_; }  // the gold stars in view so far
    int earnedStars() const { return stars_; }

  protected:
    void Start() override;
    void Update() override;

  private:
    engine::SceneObject* Star(int i) const;
    void Pose(int i, float since);
    int stars_ = 0;
    int shown_ = 0;
    float t_ = 0;
    bool calm_ = false;
};
