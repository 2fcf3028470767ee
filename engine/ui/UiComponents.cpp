/*
 * Enters the UI component types in the ComponentRegistry, each under a text name. The single
 * function keeps no state of its own.
 */
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LandscapeLayout.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiScreen.h"

namespace engine {

void RegisterUiComponents() {
    // The name is a literal, not derived from the type, so renaming a class leaves its registered
    // name as it was. A new UI component needs its header above and a line here, or this function
    // does not register it.
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<InputField>("InputField");
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<TextMesh>("TextMesh");
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<RectMask2D>("RectMask2D");
    ComponentRegistry::Register<UiScreen>("UiScreen");
    ComponentRegistry::Register<LandscapeLayout>("LandscapeLayout");
}

}  // namespace engine
