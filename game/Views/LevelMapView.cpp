#include "game/Views/LevelMapView.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

void LevelMapView::Fields(engine::FieldList& f) {
    f.Add("backBtn", &LevelMapView::backBtn);
    f.Add("levelMapItemTemplate", &LevelMapView::levelMapItemTemplate);
    f.Add("levelMapItemContainer", &LevelMapView::levelMapItemContainer);
    f.Add("levelMapItems", &LevelMapView::levelMapItems);
    f.Add("currentSpriteCount", &LevelMapView::currentSpriteCount);
    f.Add("maxSpriteCount", &LevelMapView::maxSpriteCount);
    f.Add("scrollRect", &LevelMapView::scrollRect);
    f.Add("notice", &LevelMapView::notice);
}

void LevelMapView::Start() {
    if (backBtn) backBtn->onClick.AddListener([this] { backBtnClicked.Raise(); });
}

void LevelMapView::OnDestroy() {
    if (backBtn) backBtn->onClick.RemoveAllListeners();
}

void LevelMapView::InitLevelMap(int maxLevel, int maxCompletedLevel, int _maxLevelIsCompleted) {
    // Stored before the coroutine starts, because SetupLevelMapItemsStates reads it from the
    // field.
    maxLevelIsCompleted = _maxLevelIsCompleted;
    StartCoroutine(FillLevelMap(maxLevel, maxCompletedLevel));
}

void LevelMapView::ShowNotice(const std::string& text) {
    if (notice) notice->ShowTranslated(text);
}

engine::Routine LevelMapView::FillLevelMap(int maxLevel, int maxCompletedLevel) {
    // The items are cloned within this call; their numbers and states, the grid's layout and the
    // scroll to the newest level follow at once, before the map is drawn or takes a tap: a map
    // that came to life a frame or two later would show unnumbered items and then jump, moving the
    // level a player is already pressing.
    engine::RoutineHandle build;
    if (levelMapItems.empty()) build = StartCoroutine(BuildLevelMap(maxLevel));
    SetupLevelMapItemsStates(maxLevel, maxCompletedLevel);
    if (levelMapItemContainer)
        if (auto* grid = levelMapItemContainer->gameObject().GetComponent<engine::GridLayoutGroup>()) grid->Layout();
    ScrollToItem(maxCompletedLevel - 1);
    if (build.valid()) co_await build;
    co_await engine::NextFrame();
}

engine::Routine LevelMapView::BuildLevelMap(int maxLevel) {
    // A negative count cast to size_t would ask for a huge reserve, hence the floor of 0.
    levelMapItems.reserve(static_cast<size_t>(std::max(0, maxLevel)));
    for (int i = 0; i < maxLevel; ++i) {
        engine::SceneObject& clone = engine::Instantiate(*levelMapItemTemplate, levelMapItemContainer.get());
        LevelMapItem* item = clone.GetComponent<LevelMapItem>();
        // Named for testers and scripts, who click levels by name.
        clone.SetName("Level " + std::to_string(i + 1));
        item->SetSprite(currentSpriteCount);
        levelMapItems.emplace_back(item);
        // Cycles through 0 to maxSpriteCount inclusive: from 0 with a maximum of 4 the ids run 0,
        // 1, 2, 3, 4, 0.
        currentSpriteCount = currentSpriteCount + 1 > maxSpriteCount ? 0 : currentSpriteCount + 1;
    }
    co_await engine::NextFrame();
}

void LevelMapView::SetupLevelMapItemsStates(int maxLevel, int maxCompletedLevel) {
    for (int i = 0; i < maxLevel && i < static_cast<int>(levelMapItems.size()); ++i) {
        LevelMapItem& item = *levelMapItems[static_cast<size_t>(i)];
        item.SetLevel(i + 1);
        if (i > maxCompletedLevel - 1)
            item.SetLockedState();
        else
            item.SetUnlockedState();
    }
    const int newIndex = maxCompletedLevel - 1;
    if (newIndex >= 0 && newIndex < static_cast<int>(levelMapItems.size())) {
        if (maxLevelIsCompleted == 0) levelMapItems[static_cast<size_t>(newIndex)]->SetNewLevelState();
        if (maxLevelIsCompleted == 1) levelMapItems[static_cast<size_t>(newIndex)]->SetUnlockedState();
    }
    // An opened level with a rated win shows its best.
    for (size_t i = 0; i < levelMapItems.size(); ++i)
        levelMapItems[i]->SetStars(i < ratings.size() && static_cast<int>(i) <= maxCompletedLevel - 1 ? ratings[i] : 0);
}

void LevelMapView::ScrollToItem(int index) {
    engine::ScrollRect* s = scrollRect.get();
    if (!s || !s->content || index < 0 || index >= static_cast<int>(levelMapItems.size())) return;
    auto* rt = levelMapItems[static_cast<size_t>(index)]->GetComponent<engine::RectTransform>();
    // Without a viewport the scroll view's own rectangle serves as the view.
    engine::RectTransform* view = s->viewport ? s->viewport.get() : s->GetComponent<engine::RectTransform>();
    if (!rt || !view) return;
    const engine::UiRect item = rt->ScreenRect();
    const engine::UiRect v = view->ScreenRect();
    // Centre the item in the view; the clamp keeps the content covering the view.
    s->Scroll({0, v.center().y - item.center().y});
}
