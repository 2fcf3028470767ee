#include "game/Common/StoreNotice.h"

#include "engine/core/Engine.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/GUI.h"
#include "engine/ui/ImmediateGui.h"

StoreNotice::StoreNotice() {
    style_.textColor = engine::Color{1, 0.85f, 0.3f, 1};
    style_.fontSize = 36;
    engine::Engine::Current().Module<engine::ImmediateGui>().Add(*this);
}

StoreNotice::~StoreNotice() {
    if (!engine::Engine::TryCurrent()) return;
    if (auto* gui = engine::Engine::Current().FindModule<engine::ImmediateGui>()) gui->Remove(*this);
}

void StoreNotice::OnGUI() {
    const engine::SettingsStore* store = engine::SettingsStore::TryCurrent();
    if (!store || !store->HasUnsavedWrites()) return;
    const engine::Engine& e = engine::Engine::Current();
    const float w = static_cast<float>(e.screenWidth());
    engine::GUI::Label(engine::UiRect{{w * 0.1f, 24}, {w * 0.8f, 60}}, kText, style_);
}
