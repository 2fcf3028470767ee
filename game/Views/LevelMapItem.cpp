/*
 * Shows one level's number, state and stars on a map tile and dispatches the load command when it
 * is tapped. The map's code picks the look through the setters; the tile does not work out its own
 * state.
 */
#include "game/Views/LevelMapItem.h"

#include <any>
#include <string>
#include <vector>

#include "engine/di/CommandDispatcher.h"
#include "framework/Utility/MonoInjectionExtension.h"
#include "game/Interfaces/ILoadLevelCommand.h"

void LevelMapItem::Fields(engine::FieldList& f) {
    f.Add("levelTxt", &LevelMapItem::levelTxt);
    f.Add("lockMask", &LevelMapItem::lockMask);
    f.Add("animator", &LevelMapItem::animator);
    f.Add("chooseLevelBtn", &LevelMapItem::chooseLevelBtn);
    f.Add("spriteChooser", &LevelMapItem::spriteChooser);
    f.Add("levelCompletedIndi", &LevelMapItem::levelCompletedIndi);
    f.Add("starRow", &LevelMapItem::starRow);
    f.Add("star1", &LevelMapItem::star1);
    f.Add("star2", &LevelMapItem::star2);
    f.Add("star3", &LevelMapItem::star3);
    f.Add("level", &LevelMapItem::level);
}

void LevelMapItem::Start() {
    // Comes before the listener, which uses the injected commandDispatcher.
    Framework::Utility::MonoInjectionExtension::Inject(*this);
    if (chooseLevelBtn)
        chooseLevelBtn->onClick.AddListener(
            [this] { commandDispatcher->Dispatch<ILoadLevelCommand>({std::any(std::int32_t{level})}); });
}

void LevelMapItem::OnDestroy() {
    if (chooseLevelBtn) chooseLevelBtn->onClick.RemoveAllListeners();
}

void LevelMapItem::SetLevel(int _level) {
    level = _level;
    if (levelTxt) levelTxt->text = std::to_string(_level);
}

void LevelMapItem::SetSprite(int spriteId) { spriteChooser->LoadSprite(spriteId); }

void LevelMapItem::SetLockedState() {
    if (levelCompletedIndi) levelCompletedIndi->SetActive(false);
    if (chooseLevelBtn) chooseLevelBtn->SetEnabled(false);
    if (lockMask) lockMask->SetActive(true);
}

void LevelMapItem::SetUnlockedState() {
    // The look of a passed level: the completed mark shows and the button works.
    if (levelCompletedIndi) levelCompletedIndi->SetActive(true);
    if (chooseLevelBtn) chooseLevelBtn->SetEnabled(true);
    if (lockMask) lockMask->SetActive(false);
}

void LevelMapItem::SetNewLevelState() {
    if (levelCompletedIndi) levelCompletedIndi->SetActive(false);
    if (chooseLevelBtn) chooseLevelBtn->SetEnabled(true);
    // Of the three states, only this one sets the animator's flag.
    if (animator) animator->SetBool(kNextLevelIsOn, true);
}

void LevelMapItem::SetStars(int stars) {
    stars_ = stars;
    if (starRow) starRow->SetActive(stars > 0);
    // With stars at 2 the row shows, star1 and star2 are on and star3 is off; above 3 all three
    // are on, while stars_ keeps the number as given.
    const engine::Ref<engine::SceneObject>* gold[] = {&star1, &star2, &star3};
    for (int i = 0; i < 3; ++i)
        if (*gold[i]) (*gold[i])->SetActive(i < stars);
}
