#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Interfaces/IState.h"
#include "game/Level/CustomLevels.h"

// The custom levels' page of the level map: one item a level file of the player's folder, built
// again each time the page is shown, so that a file dropped in shows up. A file that does not read
// is listed with its error and takes no click. The map's button to the page is wired here too.
class CustomLevelsView : public engine::Behaviour, public Framework::Interfaces::IState {
  public:
    engine::Ref<engine::Button> openBtn;  // on the level map
    engine::Ref<engine::Button> backBtn;
    engine::Ref<engine::Button> newBtn;      // a new level in the editor
    engine::Ref<engine::Button> mapEditBtn;  // on the level map, developer mode only: the editor on the map's level
    std::shared_ptr<engine::Template> itemTemplate;
    engine::Ref<engine::Transform> itemContainer;
    engine::Ref<engine::Text> emptyText;  // shown while the folder holds no level
    engine::Signal<> openBtnClicked;
    engine::Signal<> backBtnClicked;
    engine::Signal<const std::string&> levelClicked;  // the level's file
    engine::Signal<const std::string&> editClicked;   // the level's file
    engine::Signal<> newBtnClicked;
    engine::Signal<> mapEditBtnClicked;

    CustomLevelsView();
    static void Fields(engine::FieldList& f);

    void Load() override;
    void Unload() override { gameObject().SetActive(false); }
    const std::vector<CustomLevelEntry>& entries() const { return entries_; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    std::vector<CustomLevelEntry> entries_;
};
