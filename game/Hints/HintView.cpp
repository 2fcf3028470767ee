#include "game/Hints/HintView.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextMesh.h"
#include "framework/Utility/MonoInjectionExtension.h"
#include "game/Hints/HintController.h"

void HintView::Fields(engine::FieldList& f) {
    f.Add("visualSide", &HintView::visualSide);
    f.Add("numberOfHit", &HintView::numberOfHit);
    f.Add("hintNumberTemplate", &HintView::hintNumberTemplate);
}

void HintView::Start() {
    Framework::Utility::MonoInjectionExtension::Inject(*this);
    RestartInPlace();  // what a restart puts back too: the hint shown while hints are on
}

void HintView::RestartInPlace() {
    if (hintController && hintController->hintIsActive && numberOfHit > 0) ShowHint();
}

void HintView::ShowHint() {
    const glm::vec3 p = transform().position();
    engine::SceneObject& marker = engine::Instantiate(*hintNumberTemplate, glm::vec3(p.x, p.y, p.z - 1), glm::quat(1, 0, 0, 0));
    if (auto* text = marker.GetComponentInChildren<engine::TextMesh>(true)) text->text = std::to_string(numberOfHit);
    // Under the block: the marker follows it and goes away with the level.
    marker.transform().SetParent(&transform(), true);
    if (visualSide) visualSide->gameObject().SetActive(true);
}
