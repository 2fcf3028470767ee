/*
 * Holds the process-wide pointer to the settings store in use, and the fallback for stores that do
 * not list their entries.
 */
#include "engine/services/SettingsStore.h"

#include "engine/core/Error.h"

namespace engine {

namespace {
// Not owned: the store has to outlive its time as current.
SettingsStore* g_current = nullptr;
}

SettingsStore& SettingsStore::Current() {
    if (!g_current) throw Error("no settings store is open (SettingsStore::SetCurrent)");
    return *g_current;
}

std::vector<SettingsStore::Entry> SettingsStore::Entries() const { throw Error("this settings store cannot list its entries"); }

SettingsStore* SettingsStore::TryCurrent() { return g_current; }

SettingsStore* SettingsStore::SetCurrent(SettingsStore* store) {
    SettingsStore* previous = g_current;
    g_current = store;
    return previous;
}

}  // namespace engine
