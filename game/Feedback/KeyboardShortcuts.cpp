#include "game/Feedback/KeyboardShortcuts.h"

#include "engine/core/Error.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

void KeyboardShortcuts::Fields(engine::FieldList& f) {
    f.Add("backButtons", &KeyboardShortcuts::backButtons);
    f.Add("restartButtons", &KeyboardShortcuts::restartButtons);
}

bool KeyboardShortcuts::ClickFirst(const std::vector<std::string>& names) {
    for (const std::string& n : names) {
        try {
            if (engine::EventSystem::current().ClickButton(n)) return true;
        } catch (const engine::Error&) {
            // Not on show: try the next one.
        }
    }
    return false;
}

void KeyboardShortcuts::Update() {
    if (engine::Input::GetKeyDown("escape")) ClickFirst(backButtons);
    if (engine::Input::GetKeyDown("r")) ClickFirst(restartButtons);
    if (engine::Input::GetKeyDown("m") && audioSystem) {
        muted_ = !muted_;
        if (muted_) audioSystem->Mute();
        else audioSystem->Unmute();
    }
}
