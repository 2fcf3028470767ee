/*
 * Works out a widget's screen rectangle on demand by recursing up through its parents. Compute and
 * ParentFrame call each other until they reach a root screen canvas or an object whose parent has
 * no rectangle, which start from the screen area. Nothing is cached, so a changed anchor, size or
 * scale shows in the next query, and each query costs a walk up the hierarchy. The public methods
 * pick their answer from the resulting Frame.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::Fields(FieldList& f) {
    f.Add("anchorMin", &RectTransform::anchorMin);
    f.Add("anchorMax", &RectTransform::anchorMax);
    f.Add("pivot", &RectTransform::pivot);
    f.Add("anchoredPosition", &RectTransform::anchoredPosition);
    f.Add("sizeDelta", &RectTransform::sizeDelta);
}

namespace {
UiRect ScreenArea() {
    const Engine& e = Engine::Current();
    return {{0, 0}, {static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight())}};
}

const Canvas* RootScreenCanvasOn(const SceneObject& o) {
    const Canvas* c = o.GetComponent<Canvas>();
    return c && c->renderMode != CanvasRenderMode::WorldSpace && c->isRootCanvas() ? c : nullptr;
}
}  // namespace

// Looks only at the direct parent: one without a RectTransform ends the walk, even if a rectangle
// exists higher up.
RectTransform::Frame RectTransform::ParentFrame(const SceneObject& o) {
    if (const SceneObject* p = o.parent())
        if (const auto* rt = p->GetComponent<RectTransform>()) return rt->Compute();
    // No rectangle above: the screen, in the units of the canvas above when there is one.
    const Canvas* c = o.GetComponentInParent<Canvas>();
    const float k = c ? c->ScaleFactor() : 1.0f;
    const UiRect s = ScreenArea();
    return {s, {k, k}, {k, k}, s.size};
}

RectTransform::Frame RectTransform::Compute() const {
    const SceneObject& o = gameObject();
    // A root screen canvas covers the screen whatever its own anchors, size and local scale say.
    if (const Canvas* c = RootScreenCanvasOn(o)) {
        const float k = c->ScaleFactor();
        const UiRect s = ScreenArea();
        return {s, {k, k}, {k, k}, s.size};
    }
    const Frame p = ParentFrame(o);
    const glm::vec2 u = p.unit;
    const glm::vec2 amin = p.rect.min + p.rect.size * anchorMin;
    const glm::vec2 amax = p.rect.min + p.rect.size * anchorMax;
    // Anchors are fractions of the parent in pixels, while sizeDelta and anchoredPosition are
    // units and need u. With a parent from 0 to 800, unit 2, anchors and pivot 0.5, sizeDelta 100
    // and position 10, the size is 200 and the pivot lies at 420, giving 320 to 520.
    const glm::vec2 size = (amax - amin) + sizeDelta * u;
    const glm::vec2 pivotAt = amin + (amax - amin) * pivot + anchoredPosition * u;
    const glm::vec3& ls = transform().localScale();
    const glm::vec2 s{ls.x, ls.y};
    const glm::vec2 scaled = size * s;
    // Local scale shrinks or grows the rectangle around the pivot and carries on to the children's
    // unit, but not to this rectangle's own unit: scale 0.5 turns 320 to 520 into 370 to 470.
    return {{pivotAt - scaled * pivot, scaled}, u * s, u, size};
}

UiRect RectTransform::ScreenRect() const { return Compute().rect; }

glm::vec2 RectTransform::UnitScale() const { return Compute().ownUnit; }

UiRect RectTransform::rect() const {
    const Frame f = Compute();
    // Uses the size before local scale, so scaling the object does not change the result.
    const glm::vec2 size = f.unscaledSize / f.ownUnit;
    return {-pivot * size, size};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    const Frame p = ParentFrame(gameObject());
    // Solves Compute's size formula for sizeDelta. A parent 800 pixels wide at unit 2 is 400
    // units; with anchors 0 and 1, a size of 300 needs a sizeDelta of -100.
    const float parentUnits = p.rect.size[a] / p.unit[a];
    sizeDelta[a] = size - parentUnits * (anchorMax[a] - anchorMin[a]);
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

}  // namespace engine
