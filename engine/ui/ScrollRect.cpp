/*
 * Moves a content rectangle under a viewport and keeps it within bounds. Distances are measured in
 * screen pixels, then divided by the content's UnitScale before they are added to
 * anchoredPosition, which is in canvas units. Scroll ends with Clamp, and the EventSystem module,
 * where the component registers while enabled, clamps again after grids are laid out, since a
 * layout can resize the content.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void ScrollRect::Fields(FieldList& f) {
    f.Add("content", &ScrollRect::content);
    f.Add("viewport", &ScrollRect::viewport);
    f.Add("horizontal", &ScrollRect::horizontal);
    f.Add("vertical", &ScrollRect::vertical);
}

RectTransform* ScrollRect::View() const { return viewport ? viewport.get() : GetComponent<RectTransform>(); }

void ScrollRect::Scroll(glm::vec2 screenDelta) {
    RectTransform* c = content.get();
    if (!c) return;
    const glm::vec2 unit = c->UnitScale();
    // A zero unit would divide by zero, so that axis stays put.
    if (horizontal && unit.x != 0) c->anchoredPosition.x += screenDelta.x / unit.x;
    if (vertical && unit.y != 0) c->anchoredPosition.y += screenDelta.y / unit.y;
    Clamp();
}

void ScrollRect::Clamp() {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return;
    const UiRect cr = c->ScreenRect();
    const UiRect vr = v->ScreenRect();
    const glm::vec2 unit = c->UnitScale();
    glm::vec2 shift{0, 0};
    for (int a = 0; a < 2; ++a) {
        // An axis that does not scroll keeps its position, even out of bounds.
        if ((a == 0 && !horizontal) || (a == 1 && !vertical)) continue;
        if (cr.size[a] <= vr.size[a]) {
            // Smaller than the view: held at the top edge (vertical) or the left edge.
            shift[a] = a == 1 ? vr.max()[a] - cr.max()[a] : vr.min[a] - cr.min[a];
        } else if (cr.min[a] > vr.min[a]) {
            // Content larger than the view can leave a gap at one edge only, so one shift closes
            // it: view 0 to 300 and content 20 to 620 give -20, moving the content to 0 to 600.
            shift[a] = vr.min[a] - cr.min[a];
        } else if (cr.max()[a] < vr.max()[a]) {
            shift[a] = vr.max()[a] - cr.max()[a];
        }
        if (unit[a] != 0) c->anchoredPosition[a] += shift[a] / unit[a];
    }
}

void ScrollRect::OnEnable() { Engine::Current().Module<EventSystem>().AddScrollRect(*this); }

// Without a current engine or its EventSystem there is no list left to leave, so both are looked
// up without being required.
void ScrollRect::OnDisable() {
    if (Engine* e = Engine::TryCurrent())
        if (auto* es = e->FindModule<EventSystem>()) es->RemoveScrollRect(*this);
}

}  // namespace engine
