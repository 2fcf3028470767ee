/*
 * Answers which named screens are visible by walking the scene trees afresh on each query. Collect
 * gathers names through shown(), Shown runs it over the loaded scenes and then the persistent one,
 * and IsShown and ShownList build on that result. No result is cached, and a name carried by two
 * shown objects appears twice.
 */
#include "engine/ui/UiScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UiScreen::Fields(FieldList& f) {
    f.Add("screenName", &UiScreen::screenName);
    f.Add("onScreenOnly", &UiScreen::onScreenOnly);
}

bool UiScreen::shown() const {
    if (!gameObject().activeInHierarchy() || gameObject().destroyRequested()) return false;
    if (!onScreenOnly) return true;
    const RectTransform* rt = GetComponent<RectTransform>();
    // Without a rectangle there is no centre to test, so being active is enough.
    if (!rt) return true;
    const Engine& e = Engine::Current();
    const UiRect screen{{0, 0}, {static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight())}};
    // On an 800 by 600 screen, a centre at x -200 hides the panel, while one at x 800 still
    // counts, as edges are inside.
    return screen.Contains(rt->ScreenRect().center());
}

namespace {
void Collect(const SceneObject& o, std::vector<std::string>& out) {
    // Skips the whole subtree.
    if (!o.activeInHierarchy() || o.destroyRequested()) return;
    for (const auto& c : o.components())
        if (const auto* s = dynamic_cast<const UiScreen*>(c.get()); s && s->shown()) out.push_back(s->screenName);
    for (int i = 0; i < o.childCount(); ++i) Collect(o.child(i), out);
}
}  // namespace

std::vector<std::string> UiScreen::Shown() {
    std::vector<std::string> out;
    Engine& e = Engine::Current();
    for (const auto& s : e.scenes())
        for (const auto& r : s->roots()) Collect(*r, out);
    for (const auto& r : e.persistentScene().roots()) Collect(*r, out);
    return out;
}

bool UiScreen::IsShown(std::string_view name) {
    for (const std::string& s : Shown())
        if (s == name) return true;
    return false;
}

std::string UiScreen::ShownList() {
    std::string out;
    for (const std::string& s : Shown()) {
        if (!out.empty()) out += ' ';
        out += s;
    }
    return out;
}

}  // namespace engine
