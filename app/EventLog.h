#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/Managers/Event/EVENT_TYPE.h"
#include "framework/Managers/Event/IEventListener.h"

namespace Framework::Managers::Event {
class EventManager;
}

// Every game event posted, with the frame it came in; sessions wait on it, recordings keep it.
// An engine object, so that the event manager's handle to it dies with it: a log that goes (a
// session run that ended) is no longer called.
class EventLog final : public engine::Object, public Framework::Managers::Event::IEventListener {
public:
    struct Entry {
        long frame;
        Framework::Managers::Event::EVENT_TYPE type;
        double time;  // game seconds
    };
    std::vector<Entry> entries;

    // Listens to every kind of event of the running game's event manager; an error when the main
    // scene has none.
    void Listen();
    void Listen(Framework::Managers::Event::EventManager& events);
    void OnEvent(Framework::Managers::Event::EVENT_TYPE type, engine::Component* sender, engine::Object* param) override;

    static std::string Name(Framework::Managers::Event::EVENT_TYPE type);
    // The kind of a name as Name spells it; false when there is none.
    static bool FromName(const std::string& name, Framework::Managers::Event::EVENT_TYPE& out);
};
