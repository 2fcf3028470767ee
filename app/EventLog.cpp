/*
 * Collects game events in the order they arrive, stamped with frame and game time, and turns their
 * kinds into names and back. Listen subscribes the log to each kind in kAll, and from then on
 * OnEvent appends to entries. Recordings store these names, so a changed spelling makes older
 * recordings differ on replay.
 */
#include "app/EventLog.h"

#include "engine/core/Error.h"
#include "engine/core/Time.h"
#include "engine/scene/FindObjects.h"
#include "framework/Managers/Event/EventManager.h"

using Framework::Managers::Event::EVENT_TYPE;

namespace {
// Both Listen and FromName run over this list, so a kind left out is neither logged nor found by
// its name.
constexpr EVENT_TYPE kAll[] = {EVENT_TYPE::STAR_REACHED, EVENT_TYPE::STAR_EXIT, EVENT_TYPE::STYLE_CHANGED,
                               EVENT_TYPE::GAME_WIN,     EVENT_TYPE::GAME_END,  EVENT_TYPE::GAME_LOOSE};
}

void EventLog::Listen() {
    // Searches the loaded scene, so it must run after the main scene has been loaded.
    auto* events = engine::FindObjectOfType<Framework::Managers::Event::EventManager>();
    if (!events) throw engine::Error("the main scene has no event manager to listen to");
    Listen(*events);
}

void EventLog::Listen(Framework::Managers::Event::EventManager& events) {
    // Only spares early reallocations; the log can grow past 64.
    entries.reserve(64);
    for (EVENT_TYPE t : kAll) events.AddListener(t, this);
}

void EventLog::OnEvent(EVENT_TYPE type, engine::Component*, engine::Object*) {
    entries.push_back({engine::Time::frameCount(), type, engine::Time::time()});
}

std::string EventLog::Name(EVENT_TYPE type) {
    switch (type) {
        case EVENT_TYPE::STAR_REACHED: return "STAR_REACHED";
        case EVENT_TYPE::STAR_EXIT: return "STAR_EXIT";
        case EVENT_TYPE::STYLE_CHANGED: return "STYLE_CHANGED";
        case EVENT_TYPE::GAME_WIN: return "GAME_WIN";
        case EVENT_TYPE::GAME_END: return "GAME_END";
        case EVENT_TYPE::GAME_LOOSE: return "GAME_LOOSE";
    }
    // FromName does not read this fallback back.
    return "event " + std::to_string(static_cast<int>(type));
}

bool EventLog::FromName(const std::string& name, EVENT_TYPE& out) {
    // Compares with what Name returns, so the two directions cannot drift apart. On false, out is
    // left as it was.
    for (EVENT_TYPE t : kAll)
        if (Name(t) == name) {
            out = t;
            return true;
        }
    return false;
}
