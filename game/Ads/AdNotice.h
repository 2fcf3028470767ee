#pragma once
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Translation.h"
#include "engine/ui/Text.h"

// A short line over a screen that goes by itself: what an advert button says when it is pressed
// with no video to show, what the map says of a level that could not be opened. Timed on real
// time, so it goes also while the game stands still.
class AdNotice final : public engine::Behaviour {
  public:
    static constexpr const char* kNoVideo = engine::TrLater("No video right now");

    engine::Ref<engine::Text> label;
    float seconds = 2.0f;

    static void Fields(engine::FieldList& f) {
        f.Add("label", &AdNotice::label);
        f.Add("seconds", &AdNotice::seconds);
    }

    // Shows `text` (English, looked up in the player's language) for `seconds` from now (again
    // from the start when it is up already).
    void Show(const std::string& text);
    // The same with a text in the player's language already.
    void ShowTranslated(const std::string& text);
    bool shown() const;

  protected:
    void Update() override;

  private:
    double left_ = 0;
};
