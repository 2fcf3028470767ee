/*
 * Draws one line of text while the settings store reports unsaved writes, asking it afresh at each
 * OnGUI call and staying registered with the immediate GUI from construction to destruction.
 */
#include "game/Common/StoreNotice.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Translation.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/GUI.h"
#include "engine/ui/ImmediateGui.h"

StoreNotice::StoreNotice() {
    style_.textColor = engine::Color{1, 0.85f, 0.3f, 1};
    style_.fontSize = 36;
    engine::Engine::Current().Module<engine::ImmediateGui>().Add(*this);
}

StoreNotice::~StoreNotice() {
    // The engine may be gone before this object; then there is nothing left to withdraw from.
    if (!engine::Engine::TryCurrent()) return;
    if (auto* gui = engine::Engine::Current().FindModule<engine::ImmediateGui>()) gui->Remove(*this);
}

void StoreNotice::OnGUI() {
    const engine::SettingsStore* store = engine::SettingsStore::TryCurrent();
    if (!store || !store->HasUnsavedWrites()) return;
    const engine::Engine& e = engine::Engine::Current();
    const float w = static_cast<float>(e.screenWidth()), h = static_cast<float>(e.screenHeight());
    // Sized to the screen, centred just under the in-game bar, clear of its buttons.
    const float size = std::clamp(w / 24, 12.0f, 40.0f);
    style_.fontSize = static_cast<int>(size);
    // An estimate from the font size: a screen width of 720 gives size 30, text width 621.6 and
    // left edge 49.2. A text wider than the screen starts at 0.
    const float textWidth = size * 0.56f * 37;
    engine::GUI::Label(engine::UiRect{{std::max(0.0f, (w - textWidth) / 2), h * 0.15f}, {textWidth, size * 1.5f}},
                       engine::Tr(kText), style_);
}
