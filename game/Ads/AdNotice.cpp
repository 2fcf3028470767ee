/*
 * Counts down from `seconds` in Update and deactivates the notice's own scene object at zero; each
 * showing refills the countdown before activating the object.
 */
#include "game/Ads/AdNotice.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

void AdNotice::Show(const std::string& text) { ShowTranslated(engine::Tr(text)); }

void AdNotice::ShowTranslated(const std::string& text) {
    if (label) label->text = text;
    left_ = seconds;
    gameObject().SetActive(true);
}

bool AdNotice::shown() const { return gameObject().activeInHierarchy(); }

void AdNotice::Update() {
    left_ -= engine::Time::unscaledDeltaTime();
    if (left_ <= 0) gameObject().SetActive(false);
}
