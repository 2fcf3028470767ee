/*
 * Steps the stored language setting through the choices on each press and applies it. The settings
 * store holds the only copy of the choice, which Show reads back for the caption.
 */
#include "game/Views/LanguageSwitcherView.h"

#include "engine/core/Translation.h"
#include "engine/services/SettingsStore.h"

using engine::Language;

std::string LanguageSwitcherView::Next(const std::string& setting) {
    const auto& shipped = Language::Shipped();
    // A setting that names no shipped language starts the round at the first one.
    if (!Language::Find(setting)) return shipped.front().code;
    // Stopping one short keeps i + 1 inside the list: with three languages i is 0 or 1, and the
    // third falls through to the system's choice.
    for (size_t i = 0; i + 1 < shipped.size(); ++i)
        if (setting == shipped[i].code) return shipped[i + 1].code;
    return "";
}

std::string LanguageSwitcherView::Caption(const std::string& setting) {
    // The system's choice is a catalogue text (drawn translated); a language shows its own name.
    if (const engine::ShippedLanguage* l = Language::Find(setting)) return l->name;
    return engine::TrLater("SYSTEM");
}

void LanguageSwitcherView::Start() {
    Show();
    if (changeLanguageBtn)
        changeLanguageBtn->onClick.AddListener([this] {
            auto& store = engine::SettingsStore::Current();
            const std::string next = Next(store.GetString(Language::kSettingKey));
            // Stored before Show, which reads the caption's choice from the store.
            store.SetString(Language::kSettingKey, next);
            Language::Use(Language::Choose(next));
            Show();
        });
}

void LanguageSwitcherView::OnDestroy() {
    if (changeLanguageBtn) changeLanguageBtn->onClick.RemoveAllListeners();
}

void LanguageSwitcherView::Show() {
    if (valueText) valueText->text = Caption(engine::SettingsStore::Current().GetString(Language::kSettingKey));
}
