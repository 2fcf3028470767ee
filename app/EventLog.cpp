/*
 * Turns the signals of the level session and the style model into a flat list of entries, each
 * stamped with the frame count and game time at which it came in. The Listen without arguments
 * finds both objects through the composition root, so the main scene has to be loaded first. Name
 * and FromName convert between the kinds and their spelling, which replay files also use.
 */
#include "app/EventLog.h"

#include "engine/core/Error.h"
#include "engine/core/Time.h"
#include "engine/di/ContainerRoot.h"
#include "engine/scene/FindObjects.h"
#include "game/Level/LevelSession.h"
#include "game/Models/StyleModel.h"

namespace {
// FromName searches this list alone, so a kind missing here could be named but not read back.
constexpr EVENT_TYPE kAll[] = {EVENT_TYPE::STAR_REACHED, EVENT_TYPE::STAR_EXIT, EVENT_TYPE::STYLE_CHANGED,
                               EVENT_TYPE::GAME_WIN,     EVENT_TYPE::GAME_END,  EVENT_TYPE::GAME_LOOSE};
}

void EventLog::Listen() {
    auto* root = engine::FindObjectOfType<engine::di::ContainerRoot>();
    LevelSession* session = root ? root->Resolve<LevelSession>() : nullptr;
    StyleModel* styles = root ? root->Resolve<StyleModel>() : nullptr;
    if (!session || !styles) throw engine::Error("the main scene has no level session to listen to");
    Listen(*session, *styles);
}

void EventLog::Listen(LevelSession& session, StyleModel& styles) {
    entries.reserve(64);
    reached_.Connect(session, session.starReached, [this](engine::Transform&) { Add(EVENT_TYPE::STAR_REACHED); });
    left_.Connect(session, session.starLeft, [this] { Add(EVENT_TYPE::STAR_EXIT); });
    won_.Connect(session, session.won, [this] { Add(EVENT_TYPE::GAME_WIN); });
    lost_.Connect(session, session.lost, [this] { Add(EVENT_TYPE::GAME_LOOSE); });
    styleChanged_.Connect(styles, styles.styleChanged, [this] { Add(EVENT_TYPE::STYLE_CHANGED); });
}

void EventLog::Add(EVENT_TYPE type) { entries.push_back({engine::Time::frameCount(), type, engine::Time::time()}); }

std::string EventLog::Name(EVENT_TYPE type) {
    switch (type) {
        case EVENT_TYPE::STAR_REACHED:
            return "STAR_REACHED";
        case EVENT_TYPE::STAR_EXIT:
            return "STAR_EXIT";
        case EVENT_TYPE::STYLE_CHANGED:
            return "STYLE_CHANGED";
        case EVENT_TYPE::GAME_WIN:
            return "GAME_WIN";
        case EVENT_TYPE::GAME_END:
            return "GAME_END";
        case EVENT_TYPE::GAME_LOOSE:
            return "GAME_LOOSE";
    }
    // A value outside the cases gets its number, as in "event 42", which FromName does not
    // recognise.
    return "event " + std::to_string(static_cast<int>(type));
}

bool EventLog::FromName(const std::string& name, EVENT_TYPE& out) {
    for (EVENT_TYPE t : kAll)
        if (Name(t) == name) {
            out = t;
            return true;
        }
    return false;
}
