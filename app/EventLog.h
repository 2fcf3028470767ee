#pragma once
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/Level/EVENT_TYPE.h"
#include "game/Level/Subscription.h"

class LevelSession;
class StyleModel;

// Every game event raised, with the frame it came in; sessions wait on it, recordings keep it.
class EventLog final {
  public:
    struct Entry {
        long frame;
        EVENT_TYPE type;
        double time;  // game seconds
    };
    std::vector<Entry> entries;

    // Listens to the running game's level session and style model; an error when the main scene
    // has no composition root that holds them.
    void Listen();
    void Listen(LevelSession& session, StyleModel& styles);

    static std::string Name(EVENT_TYPE type);
    // The kind of a name as Name spells it; false when there is none.
    static bool FromName(const std::string& name, EVENT_TYPE& out);

  private:
    void Add(EVENT_TYPE type);

    Subscription<engine::Transform&> reached_;
    Subscription<> left_, won_, lost_, styleChanged_;
};
