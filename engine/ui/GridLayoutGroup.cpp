/*
 * Computes grid positions from the object's own width and writes them into its children's
 * rectangles. Enabling registers the grid with the event system, which then calls Layout after
 * each frame's late update.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::Fields(FieldList& f) {
    f.Add("padding", &GridLayoutGroup::padding);
    f.Add("cellSize", &GridLayoutGroup::cellSize);
    f.Add("spacing", &GridLayoutGroup::spacing);
    f.Add("constraintCount", &GridLayoutGroup::constraintCount);
    f.Add("fitHeight", &GridLayoutGroup::fitHeight);
}

// At least 1 in every case, since Layout divides by it. n cells need only n - 1 gaps, so one
// spacing is added to the width: 320 wide with cells of 100 and spacing 10 gives 330 / 110 = 3.
// The small addend keeps rounding from losing a column that just fits.
int GridLayoutGroup::columnCount() const {
    if (constraintCount > 0) return constraintCount;
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return 1;
    const float width = rt->rect().width() - padding.x - padding.y;
    const float step = cellSize.x + spacing.x;
    return step > 0 ? std::max(1, static_cast<int>(std::floor((width + spacing.x) / step + 1e-4f))) : 1;
}

void GridLayoutGroup::Layout() {
    RectTransform* own = GetComponent<RectTransform>();
    if (!own) return;
    const int columns = columnCount();
    int i = 0;
    const SceneObject& o = gameObject();
    for (int c = 0; c < o.childCount(); ++c) {
        const SceneObject& child = o.child(c);
        // Skipped children do not advance i, so they leave no hole.
        if (!child.activeSelf() || child.destroyRequested()) continue;
        RectTransform* rt = child.GetComponent<RectTransform>();
        if (!rt) continue;
        const int col = i % columns, row = i / columns;
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->sizeDelta = cellSize;
        // Y grows upwards from the top-left anchor, hence the minus. The pivot shifts the point
        // inside its cell: with those sizes, no padding and a centred pivot, i = 4 lands at (160,
        // -160).
        rt->anchoredPosition = {
            padding.x + static_cast<float>(col) * (cellSize.x + spacing.x) + cellSize.x * rt->pivot.x,
            -(padding.z + static_cast<float>(row) * (cellSize.y + spacing.y) + cellSize.y * (1 - rt->pivot.y))};
        ++i;
    }
    if (fitHeight) {
        // Rounds up: 7 children in 3 columns take 3 rows.
        const int rows = (i + columns - 1) / columns;
        const float h =
            padding.z + padding.w + static_cast<float>(rows) * cellSize.y + static_cast<float>(std::max(0, rows - 1)) * spacing.y;
        own->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, h);
    }
}

void GridLayoutGroup::OnEnable() { Engine::Current().Module<EventSystem>().AddGrid(*this); }

// Tolerates an engine or event system that is already gone.
void GridLayoutGroup::OnDisable() {
    if (Engine* e = Engine::TryCurrent())
        if (auto* es = e->FindModule<EventSystem>()) es->RemoveGrid(*this);
}

}  // namespace engine
