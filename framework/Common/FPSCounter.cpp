/*
 * Counts Update calls until a second of delta time has built up, then publishes the count for
 * OnGUI to draw. The component is in the ImmediateGui list only while enabled.
 */
#include "framework/Common/FPSCounter.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/GUI.h"
#include "engine/ui/ImmediateGui.h"

namespace Framework::Common {

void FPSCounter::Start() {
    style.textColor = engine::Color{1, 1, 1, 1};
    style.fontSize = 40;
    style.fontStyle = engine::FontStyle::Bold;
}

void FPSCounter::Update() {
    accumulator += 1;
    timer += static_cast<float>(engine::Time::deltaTime());
    if (timer >= 1) {
        counter = accumulator;
        accumulator = 0;
        timer = 0;  // the time beyond the second is dropped
    }
}

void FPSCounter::OnEnable() { engine::Engine::Current().Module<engine::ImmediateGui>().Add(*this); }

void FPSCounter::OnDisable() {
    // Looked up without requiring it, as the module may be absent by now.
    if (auto* gui = engine::Engine::Current().FindModule<engine::ImmediateGui>()) gui->Remove(*this);
}

void FPSCounter::OnGUI() {
    char digits[16];
    // to_chars writes no terminator, so r.ptr marks the end of the digits.
    const auto r = std::to_chars(digits, digits + sizeof digits, counter);
    text_.assign("FPS: ");
    text_.append(digits, r.ptr);
    engine::GUI::Label(engine::UiRect{{10, 10}, {100, 50}}, text_, style);
}

}  // namespace Framework::Common
