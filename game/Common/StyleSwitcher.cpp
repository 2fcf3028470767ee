/*
 * Shows the one object of a list that stands for the current style. Start and RestartInPlace both
 * go through BeginPlay, which connects to the model's change signal if asked to and applies the
 * style at once; each later change applies it again. In Start the base call comes first because it
 * supplies the model that BeginPlay reads.
 */
#include "game/Common/StyleSwitcher.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Needs.h"
#include "game/Models/StyleModel.h"

void StyleSwitcher::Fields(engine::FieldList& f) {
    f.Add("eventListener", &StyleSwitcher::eventListener);
    f.Add("styleArray", &StyleSwitcher::styleArray);
}

void StyleSwitcher::Dependencies(engine::di::Needs<StyleSwitcher>& n) { n.Field(&StyleSwitcher::styleModel); }

void StyleSwitcher::Start() {
    BaseBehavior::Start();  // injection
    BeginPlay();
}

void StyleSwitcher::BeginPlay() {
    // Still listening after a restart in place; from its first start on when it listens.
    if (eventListener && styleModel && !styleChanged_.connected())
        styleChanged_.Connect(*styleModel, styleModel->styleChanged, [this] { ApplyStyle(); });
    ApplyStyle();
}

void StyleSwitcher::RestartInPlace() {
    BaseBehavior::RestartInPlace();
    BeginPlay();
}

void StyleSwitcher::ApplyStyle() {
    // All objects are switched off before the index is checked, so a style outside the list leaves
    // none of them on when the error is thrown.
    ClearStyles();
    const int style = styleModel ? styleModel->CurrentStyle() : 0;
    // Indexing outside the list would be undefined; say which object lacks the style instead.
    if (style < 0 || static_cast<size_t>(style) >= styleArray.size())
        throw engine::Error("StyleSwitcher on \"" + gameObject().Path() + "\" has no object for style " + std::to_string(style) +
                            " (" + std::to_string(styleArray.size()) + " in its styleArray)");
    // An empty slot within the list is accepted: that style shows nothing.
    if (auto* o = styleArray[static_cast<size_t>(style)].get()) o->SetActive(true);
}

void StyleSwitcher::ClearStyles() {
    for (size_t i = 0; i < styleArray.size(); ++i)
        if (auto* o = styleArray[i].get()) o->SetActive(false);
}
