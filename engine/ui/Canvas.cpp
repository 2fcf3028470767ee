#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Canvas::Fields(FieldList& f) {
    f.Add("renderMode", &Canvas::renderMode,
          {{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
           {"ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera},
           {"WorldSpace", CanvasRenderMode::WorldSpace}});
    f.Add("sortingOrder", &Canvas::sortingOrder);
    f.Add("scaleMode", &Canvas::scaleMode,
          {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
           {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
    f.Add("referenceResolution", &Canvas::referenceResolution);
    f.Add("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    f.Add("scaleFactor", &Canvas::scaleFactor);
    f.Add("screenMatchMode", &Canvas::screenMatchMode,
          {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
           {"Expand", ScreenMatchMode::Expand},
           {"Shrink", ScreenMatchMode::Shrink}});
}

float Canvas::ScaleFactor() const {
    Engine& e = Engine::Current();
    const auto* es = e.FindModule<EventSystem>();
    const float user = es ? es->uiScale() : 1.0f;
    if (scaleMode == CanvasScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return (scaleFactor > 0 ? scaleFactor : 1.0f) * user * (es ? es->pixelDensity() : 1.0f);
    // The screen is in drawable pixels already, so a high-DPI display needs nothing more here. The
    // player's scale works as a reference resolution that much smaller.
    const glm::vec2 reference = referenceResolution / user;
    const float logW = std::log2(static_cast<float>(e.screenWidth()) / reference.x);
    const float logH = std::log2(static_cast<float>(e.screenHeight()) / reference.y);
    if (screenMatchMode == ScreenMatchMode::Expand) {
        // A larger UI grows only while the reference width still fits: screens are laid out across
        // their whole width (a bar, a grid of levels), while their height has room to spare. So on a
        // portrait phone the player's scale cannot push the map's first column off the screen.
        // (At the player's scale 1 and below the width fits anyway.)
        const float fitWidth = static_cast<float>(e.screenWidth()) / referenceResolution.x;
        return std::min(std::exp2(std::min(logW, logH)), fitWidth);
    }
    if (screenMatchMode == ScreenMatchMode::Shrink) return std::exp2(std::max(logW, logH));
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logW + (logH - logW) * m);
}

bool Canvas::isRootCanvas() const {
    const SceneObject* p = gameObject().parent();
    return !p || !p->GetComponentInParent<Canvas>();
}

void Canvas::OnEnable() { Engine::Current().Module<EventSystem>().AddCanvas(*this); }

void Canvas::OnDisable() {
    if (Engine* e = Engine::TryCurrent())
        if (auto* es = e->FindModule<EventSystem>()) es->RemoveCanvas(*this);
}

}  // namespace engine
