/*
 * Wires two optional buttons to one step handler, which moves the style model forward or back and
 * then restarts the level. The base Start injects both models, and the handler reads them only on
 * a click.
 */
#include "game/Common/TEMP_StyleChanger.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/di/Needs.h"
#include "engine/ui/Button.h"
#include "game/Level/GameControlModel.h"
#include "game/Models/StyleModel.h"

void TEMP_StyleChanger::Fields(engine::FieldList& f) {
    f.Add("prevStyleBtn", &TEMP_StyleChanger::prevStyleBtn);
    f.Add("nextStyleBtn", &TEMP_StyleChanger::nextStyleBtn);
}

void TEMP_StyleChanger::Dependencies(engine::di::Needs<TEMP_StyleChanger>& n) {
    n.Field(&TEMP_StyleChanger::styleModel);
    n.Field(&TEMP_StyleChanger::gameControlModel);
}

void TEMP_StyleChanger::Start() {
    BaseBehavior::Start();  // injection
    if (auto* b = prevStyleBtn.get()) b->onClick.AddListener([this] { Step(false); });
    if (auto* b = nextStyleBtn.get()) b->onClick.AddListener([this] { Step(true); });
}

void TEMP_StyleChanger::Step(bool next) {
    // Outside a composition root (nothing injected) the buttons do nothing.
    if (!styleModel || !gameControlModel) return;
    if (next)
        styleModel->loadNextStyle();
    else
        styleModel->loadPrevStyle();
    // The style must be stepped first: the restart builds the level's objects again in the style
    // that is current at that moment.
    gameControlModel->Restart();
}
