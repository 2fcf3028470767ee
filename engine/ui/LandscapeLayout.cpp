/*
 * Swaps a RectTransform between its own upright placement and the landscape one held in this
 * component's fields. Waking and enabling apply the fitting placement at once; after that each
 * update only compares the screen's orientation with the one last applied. A square screen counts
 * as upright.
 */
#include "engine/ui/LandscapeLayout.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LandscapeLayout::Fields(FieldList& f) {
    f.Add("anchorMin", &LandscapeLayout::anchorMin);
    f.Add("anchorMax", &LandscapeLayout::anchorMax);
    f.Add("pivot", &LandscapeLayout::pivot);
    f.Add("anchoredPosition", &LandscapeLayout::anchoredPosition);
    f.Add("sizeDelta", &LandscapeLayout::sizeDelta);
}

bool LandscapeLayout::IsLandscape() {
    const Engine& e = Engine::Current();
    return e.screenWidth() > e.screenHeight();
}

void LandscapeLayout::Awake() { Apply(); }

void LandscapeLayout::OnEnable() { Apply(); }

void LandscapeLayout::Update() {
    // Before the first successful apply, applied_ is -1 and equals neither 0 nor 1, so an object
    // without a RectTransform is tried again each update.
    if (applied_ != (IsLandscape() ? 1 : 0)) Apply();
}

void LandscapeLayout::Apply() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const int want = IsLandscape() ? 1 : 0;
    // The rectangle is saved before it is overwritten, and only while it holds upright values.
    // With applied_ at 1 it holds the landscape ones, and saving those would lose the upright
    // layout.
    if (!captured_) {
        upright_ = {rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition, rt->sizeDelta};
        captured_ = true;
    } else if (applied_ == 0) {
        // The upright values may have been changed by code (a slide, a tween) since: keep them.
        upright_ = {rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition, rt->sizeDelta};
    }
    const Placement p = want ? Placement{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta} : upright_;
    rt->anchorMin = p.anchorMin;
    rt->anchorMax = p.anchorMax;
    rt->pivot = p.pivot;
    rt->anchoredPosition = p.anchoredPosition;
    rt->sizeDelta = p.sizeDelta;
    applied_ = want;
}

}  // namespace engine
