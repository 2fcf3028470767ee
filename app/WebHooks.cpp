// What the page's scripts may ask the running game in the browser (the browser test finds where
// to click with it): where a button or a level object is on the screen, and which screens show.
#include <emscripten.h>

#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "game/PlayerPointer.h"

namespace {

std::string g_answer;

// A JSON object with the point in the engine's screen pixels (from the bottom left) and the
// screen's size, or {"missing": name}.
const char* Answer(bool found, glm::vec2 p, const std::string& name) {
    engine::Engine& e = engine::Engine::Current();
    if (!found)
        g_answer = fmt::format(R"({{"missing":"{}"}})", name);
    else
        g_answer = fmt::format(R"({{"x":{},"y":{},"width":{},"height":{}}})", p.x, p.y, e.screenWidth(), e.screenHeight());
    return g_answer.c_str();
}

}  // namespace

extern "C" {

// glibc's count of loaded catalogues, which the translations raise to have a new language read;
// Emscripten's C library (musl) keeps none and reads the catalogue per locale.
int _nl_msg_cat_cntr = 0;

// The centre of the active UI widget `name`, else of the active level object `name` as the main
// camera sees it.
EMSCRIPTEN_KEEPALIVE const char* ts_locate(const char* name) {
    const std::string n = name;
    for (engine::SceneObject* o : PlayerPointer::Named(n)) {
        if (!o->activeInHierarchy()) continue;
        if (auto* r = o->GetComponent<engine::RectTransform>()) return Answer(true, r->ScreenRect().center(), n);
    }
    for (engine::SceneObject* levels : PlayerPointer::Named("[LEVELS]")) {
        for (engine::SceneObject* o : PlayerPointer::Named(n, levels)) {
            if (!o->activeInHierarchy()) continue;
            if (engine::Camera* cam = engine::Camera::main()) {
                const glm::vec3 s = cam->WorldToScreenPoint(o->transform().position());
                if (s.z > 0) return Answer(true, glm::vec2(s), n);
            }
        }
    }
    return Answer(false, {}, n);
}

// {"screens": "menu ...", "maxOpenedLevel": N, "currentLevel": N}, the last two as stored.
EMSCRIPTEN_KEEPALIVE const char* ts_state() {
    engine::SettingsStore& store = engine::SettingsStore::Current();
    g_answer = fmt::format(R"({{"screens":"{}","maxOpenedLevel":{},"currentLevel":{}}})", engine::UiScreen::ShownList(),
                           store.GetInt("maxOpenedLevel", 0), store.GetInt("currentLevel", 0));
    return g_answer.c_str();
}

}  // extern "C"
