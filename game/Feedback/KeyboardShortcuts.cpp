/*
 * Polls the keyboard once a frame and turns Escape, R and M into button clicks by name. Update
 * picks the key's list and Press walks it until an entry settles the key. Escape and R are held
 * back while ModalUp finds a listed object; M is not. Only M has a fallback, which flips `muted_`
 * and calls the audio system.
 */
#include "game/Feedback/KeyboardShortcuts.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiScreen.h"

void KeyboardShortcuts::Fields(engine::FieldList& f) {
    f.Add("backButtons", &KeyboardShortcuts::backButtons);
    f.Add("restartButtons", &KeyboardShortcuts::restartButtons);
    f.Add("muteButtons", &KeyboardShortcuts::muteButtons);
    f.Add("modalObjects", &KeyboardShortcuts::modalObjects);
}

// Looks at root objects only, in the loaded scenes and then the persistent one. An object already
// asked to be destroyed no longer counts, even if still active.
bool KeyboardShortcuts::ModalUp() const {
    if (modalObjects.empty()) return false;
    engine::Engine& e = engine::Engine::Current();
    auto up = [&](const engine::Scene& s) {
        for (const auto& r : s.roots())
            if (r->activeInHierarchy() && !r->destroyRequested() &&
                std::find(modalObjects.begin(), modalObjects.end(), r->name()) != modalObjects.end())
                return true;
        return false;
    };
    for (const auto& s : e.scenes())
        if (up(*s)) return true;
    return up(e.persistentScene());
}

bool KeyboardShortcuts::Press(const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
        // Splits at the first colon: "map:Back" needs the map shown, "Back" is tried on any
        // screen, and "map:" uses up the key without a click.
        const size_t colon = entry.find(':');
        const std::string screen = colon == std::string::npos ? std::string() : entry.substr(0, colon);
        const std::string button = colon == std::string::npos ? entry : entry.substr(colon + 1);
        if (!screen.empty() && !engine::UiScreen::IsShown(screen)) continue;
        if (button.empty()) return true;
        try {
            engine::EventSystem::current().ClickButton(button);
            return true;
        } catch (const engine::Error&) {
            // Not active after all: try the next entry.
        }
    }
    return false;
}

void KeyboardShortcuts::Update() {
    // Most frames no key goes down: one question instead of five lookups by name.
    if (!engine::Input::anyKeyDown()) return;
    // Worked out once, before either press, so a click made for Escape cannot change the answer
    // for R. The key tests come first to spare the walk over the roots.
    const bool modal = (engine::Input::GetKeyDown("escape") || engine::Input::GetKeyDown("r")) && ModalUp();
    if (engine::Input::GetKeyDown("escape") && !modal) Press(backButtons);
    if (engine::Input::GetKeyDown("r") && !modal) Press(restartButtons);
    if (engine::Input::GetKeyDown("m") && !Press(muteButtons) && audioSystem) {
        muted_ = !muted_;
        if (muted_)
            audioSystem->Mute();
        else
            audioSystem->Unmute();
    }
}
