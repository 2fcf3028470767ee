#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "framework/Interfaces/IState.h"
#include "game/Ads/AdNotice.h"
#include "game/Views/LevelMapItem.h"

// The level map: a back button and one item per level, cloned from the item template the first
// time the map is shown and reused afterwards.
class LevelMapView : public engine::Behaviour, public Framework::Interfaces::IState {
  public:
    engine::Ref<engine::Button> backBtn;
    std::shared_ptr<engine::Template> levelMapItemTemplate;
    engine::Ref<engine::Transform> levelMapItemContainer;
    std::vector<engine::Ref<LevelMapItem>> levelMapItems;
    std::int32_t currentSpriteCount = 0;
    std::int32_t maxSpriteCount = 4;
    std::int32_t maxLevelIsCompleted = 0;
    // Scrolled, once the items are laid out, so that the highest opened level is in view.
    engine::Ref<engine::ScrollRect> scrollRect;
    // Each level's best star rating (index level - 1), set before the map is filled.
    std::vector<int> ratings;
    engine::Signal<> backBtnClicked;
    // Says what went wrong with a level the player asked for (it could not be opened).
    engine::Ref<AdNotice> notice;

    LevelMapView() {
        backBtnClicked.Connect([] {});
    }

    static void Fields(engine::FieldList& f);

    void Load() override { gameObject().SetActive(true); }
    void Unload() override { gameObject().SetActive(false); }
    void InitLevelMap(int maxLevel, int maxCompletedLevel, int _maxLevelIsCompleted);
    // `text` in the player's language, for a few seconds.
    void ShowNotice(const std::string& text);

    engine::Routine FillLevelMap(int maxLevel, int maxCompletedLevel);
    engine::Routine BuildLevelMap(int maxLevel);
    void SetupLevelMapItemsStates(int maxLevel, int maxCompletedLevel);
    // Moves the scroll view's content so that item `index` sits inside the view.
    void ScrollToItem(int index);

  protected:
    void Start() override;
    void OnDestroy() override;
};
